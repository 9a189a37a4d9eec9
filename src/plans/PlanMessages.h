#pragma once

namespace kolpex {

// Messages of the plan dialogs, exactly as the user sees them ("\r" breaks a line in a message box).

inline constexpr const char* kBadRepetitions = "Número de repetições inválido";
inline constexpr const char* kRepetitionsNotPositive = "Número de repetições deve ser maior que 0";
inline constexpr const char* kBadFactorCounts = "Número dos fatores (da parcela ou da sub) inválidos";
inline constexpr const char* kFactorTotalOutOfRange = "Número total de fatores deve estar entre 1 e 7";
inline constexpr const char* kNoWholePlotFactor = "Erro: Número de fatores da parcela menor que 1";
inline constexpr const char* kRepeatedFactorNames = "Nomes repetidos dos fatores";
inline constexpr const char* kFactorsConfirm = "Esta tudo certo com as definições dos fatores?";
inline constexpr const char* kPlanFileCancelled = "Tabela já existente";

// A plan beyond the most plots one plan may have (a mistyped count, usually).
inline constexpr const char* kPlanTooLarge =
    "O plano teria mais de 1000000 parcelas; reduza o número de repetições, de blocos ou de níveis.";

inline constexpr const char* kBadBlocksOrSize = "Número de blocs (s) ou tamanho de blocos (k) inválidos";
inline constexpr const char* kNotSquareLattice = "Aviso: isso não é látice quadrado - v=k*k";
inline constexpr const char* kBlockSizeTooSmall = "Erro: k deve ser maior igual a 2";
inline constexpr const char* kBlocksTooFew = "Erro: s deve ser maior igual a 2";
// Blocks larger than their number per replicate: no lattice of this kind is built, so none is drawn.
inline constexpr const char* kBlocksLargerThanTheirCount =
    "Erro: o tamanho dos blocos (k) não pode ser maior que o número de blocos (s); use k = s (látice "
    "quadrado) ou k menor que s (látice retangular)";
inline constexpr const char* kArrangementsRepeated =
    "Aviso: arranjos básicos originais podem estar sendo repetidos";

inline constexpr const char* kLatticeNotPrimePowerWarning =
    "Aviso: Devido as dificuldades dos Campos de Galois, os\ralgoritmos para obter mais de 3 repetições "
    "ortogonais em números não primos-produtos de primos\rou de potências de primos - não foram ainda "
    "implementados. Assim, o plano experimental é ótimo com as 3\rprimeiras repetições e sub-ótimo se forem "
    "consideras as demais repetições!";
inline constexpr const char* kLattice6x6Warning =
    "Aviso: Devido as propriedade dos Campos de Galois, a\robtenção de mais de 3 repetições ortogonais em "
    "látice 6x6 é impossível\rUse as primeiras 3 repetições para plano ótimo e sub-ótimo se forem "
    "consideras as demais repetições!";
inline constexpr const char* kLatticePrimePowerWarning =
    "Aviso: Devido as dificuldades dos Campos de Galois, os\ralgoritmos para obter mais de 3 repetições "
    "ortogonais em potências de primo\rnão foram ainda implementados. Assim, o plano experimental é ótimo "
    "com as 3\rprimeiras repetições e sub-ótimo se forem consideras as demais repetições!";
inline constexpr const char* kLattice10x10Warning =
    "Aviso: Devido as propriedade dos Campos de Galois, a\robtenção de mais de 3 repetições ortogonais em "
    "látice 10x10 é impossível\rUse as primeiras 3 repetições para plano ótimo e sub-ótimo se forem "
    "consideras as demais repetições!";

} // namespace kolpex
