#pragma once

// The texts the analysis of variance shows, exactly as the user sees them. Dialogs, the driver and
// the batch runner all take them from here so that a test can compare them byte for byte.
namespace kolpex::anova_msg {

// Model dialog.
inline constexpr const char* kNoLines = "Erro: Arquivo não tem FV's' definidas!";
inline constexpr const char* kMissingParenthesisPrefix = "Erro: Faltando parênteses em, \r";
inline constexpr const char* kDoubleStarPrefix = "Erro: duplo * em, \r";
inline constexpr const char* kDuplicatePrefix = "Erro: Fontes de variação duplicadas em, \r";
inline constexpr const char* kTableClosedWarning = "Cuidado arquivo esta desativado!!";
inline constexpr const char* kFinishQuestion = "Quer encerrar o quadro de análise de variância?";
inline constexpr const char* kAbandonAnavaQuestion = " Deseja realmente abandonar a ANAVA?";
inline constexpr const char* kAbandonAnalysisQuestion = "Abandonar a análise?";
inline constexpr const char* kAbandonQuestion = "Abandonar?";
inline constexpr const char* kAlreadyClosed = "O arquivo já está fechado!";
inline constexpr const char* kAnalysedFile = "Arquivo analisado:";
inline constexpr const char* kBadTerms =
    "Fontes de variação com digitação errada, \rou faltando * ou parenteses!";
// Our own limits (the model holds at most 200 lines with the residual, 12 factors per line).
inline constexpr const char* kTooManyLines =
    "O quadro de análise de variância admite no máximo 199 fontes de variação além do resíduo!";
inline constexpr const char* kTooManyFactorsPrefix = "Erro: mais de 12 fatores em, \r";
// A line is judged when it is added; each message names the line (and the name at fault).
inline constexpr const char* kMissingNamePrefix = "Erro: falta um nome de coluna em, \r";
inline constexpr const char* kRepeatedFactorPrefix = "Erro: fator repetido (";
inline constexpr const char* kRepeatedFactorMiddle = ") em, \r";
inline constexpr const char* kUnknownColumnPrefix = "Erro: a tabela não tem a coluna ";
inline constexpr const char* kUnknownColumnMiddle = ", em \r";

// Options dialogs.
inline constexpr const char* kSlotLimit = "Limite de opções para essa FV foi ultrapassado!";
inline constexpr const char* kErrorLineNoTest = "Essa fonte de variação é erro e não se pode fazer teste!";
inline constexpr const char* kComplexVarianceQuestion = "Voce vai usar variância complexa?";
// "Nível de significância:" holding the text shown between the two parts.
inline constexpr const char* kBadAlphaPrefix = "nível de significância errado!\rNível de significância: \"";
inline constexpr const char* kBadAlphaSuffix =
    "\" não é um número maior que 0 e menor que 1.\rDigite, por exemplo, 0,05 ou 0.05.";
inline constexpr const char* kNoBreakdownFactor =
    "Você não escolheu nenhuma variável na listagem apresentada!\rEscolha uma para ser dedobrada em "
    "relação a todos os níveis das demais";
inline constexpr const char* kBadComplexVariance = "Favor alterar valores pois esses possuem erros";
// What follows kBadComplexVariance after "\r", naming the box at fault.
inline constexpr const char* kNotWholeNumberSuffix = "\" não é um número inteiro";
inline constexpr const char* kOrderOutOfRange = ": a ordem deve ser de 1 até o número de erros";
inline constexpr const char* kEqualOrders = "QMEa e QMEb: as ordens devem ser diferentes";
inline constexpr const char* kZeroK = "k: não pode ser zero";
inline constexpr const char* kBadRegressionModel = "Modelo com mais de 10 parâmetros, ou sem parâmetro!";

// Response and transformation dialogs.
inline constexpr const char* kResponseIsFactor = "Esta variável já foi usada como fonte de variação";
inline constexpr const char* kResponseChosen = "Esta variável já foi selecionada";
inline constexpr const char* kResponseNotNumeric =
    "Esta variável não é numérica, e \rnão pode ser analisada!";
inline constexpr const char* kNoResponseQuestion =
    "Nenhuma variável foi selecionada! Vai finalizar assim mesmo?";

// Working file and computation.
inline constexpr const char* kTooManyColumns =
    "KolPex não suporta arquivos com mais de 60 colunas\rPara fins de análise de variância!\rQuebre seu "
    "arquivo em dois, ou mais arquivos com parte das variáveis!";
inline constexpr const char* kIllegalTransformation =
    "Operação ilegal na variável resposta\rEscolha uma opção de "
    "transformação adequada para os seus dados";
inline constexpr const char* kNoData =
    "A variável em questão não possuí\rdados digitados no arquivo de dados!";
inline constexpr const char* kProbableBlankFields = "Arquivo com prováveis campos em branco!";

} // namespace kolpex::anova_msg
