#include "anova/ModelLanguage.h"
#include "anova/AnalysisState.h"
#include "anova/AnovaMessages.h"

#include <gtest/gtest.h>

using namespace kolpex;

namespace {

using Names = std::vector<std::string>;

TEST(ModelLanguage, TypesAndFactorLists) {
    const struct {
        const char* line;
        LineType type;
        LineType shape;
        Names factors;
    } cases[] = {
        {"TRAT", LineType::MainEffect, LineType::MainEffect, {"TRAT"}},
        {"A*B", LineType::Interaction, LineType::Interaction, {"A", "B"}},
        {"A*B(C)", LineType::Nested, LineType::Nested, {"A", "B", "C"}},
        {"erro=BLOCO*A", LineType::Error, LineType::Interaction, {"BLOCO", "A"}},
        {"erro=A(BLOCO)", LineType::Error, LineType::Nested, {"A", "BLOCO"}},
        {"erro=BLOCO", LineType::Error, LineType::MainEffect, {"BLOCO"}},
        {"A*B*A", LineType::Interaction, LineType::Interaction, {"A", "B"}}, // a name twice is listed once
    };
    for (const auto& c : cases) {
        const LineType t = lineType(c.line);
        EXPECT_EQ(t, c.type) << c.line;
        EXPECT_EQ(lineShape(c.line, t), c.shape) << c.line;
        EXPECT_EQ(factorList(c.line, t), c.factors) << c.line;
    }
    const auto nf = nestedFactors("A*B(C)", LineType::Nested);
    EXPECT_EQ(nf.nested, (Names{"A", "B"}));
    EXPECT_EQ(nf.nesting, (Names{"C"}));
    const auto ef = nestedFactors("erro=A(BLOCO)", LineType::Error);
    EXPECT_EQ(ef.nested, (Names{"A"}));
    EXPECT_EQ(ef.nesting, (Names{"BLOCO"}));
}

// A line is judged when it is added, after the lines before it, and the message names it.
TEST(ModelLanguage, AddedLineFaultNamesTheLine) {
    const Names vars = {"BLOCO", "A", "B", "TRAT", "PROD"};
    const struct {
        const char* line;
        Names earlier;
        std::optional<std::string> fault;
    } cases[] = {
        {"A", {}, std::nullopt},
        {"A*B(BLOCO)", {"A", "B"}, std::nullopt},
        {"erro=BLOCO*A", {"BLOCO", "A"}, std::nullopt},
        {"B*A", {"A*B"}, std::nullopt}, // the same term written otherwise is not a duplicate
        {"A(B", {}, "Erro: Faltando parênteses em, \rA(B!"},
        {"A)B", {}, "Erro: Faltando parênteses em, \rA)B!"},
        {"A**B", {}, "Erro: duplo * em, \rA**B!"},
        {"A**B(C", {}, "Erro: Faltando parênteses em, \rA**B(C!"},
        {")A(", {}, "Erro: falta um nome de coluna em, \r)A(!"},
        {"A*", {}, "Erro: falta um nome de coluna em, \rA*!"},
        {"A()", {}, "Erro: falta um nome de coluna em, \rA()!"},
        {"erro=", {}, "Erro: falta um nome de coluna em, \rerro=!"},
        {"TRAT*TRAT", {}, "Erro: fator repetido (TRAT) em, \rTRAT*TRAT!"},
        {"A*B*A", {}, "Erro: fator repetido (A) em, \rA*B*A!"},
        {"A(A)", {}, "Erro: fator repetido (A) em, \rA(A)!"},
        {"erro=BLOCO*BLOCO", {}, "Erro: fator repetido (BLOCO) em, \rerro=BLOCO*BLOCO!"},
        {"TRATAMENTO", {}, "Erro: a tabela não tem a coluna TRATAMENTO, em \rTRATAMENTO!"},
        {"bloco*A", {}, "Erro: a tabela não tem a coluna bloco, em \rbloco*A!"}, // case counts
        {"A *B", {}, "Erro: a tabela não tem a coluna A , em \rA *B!"},          // blanks too
        {"A", {"B", "A"}, "Erro: Fontes de variação duplicadas em, \rA\rA!"},
        {"erro=A", {"erro=A"}, "Erro: Fontes de variação duplicadas em, \rerro=A\rerro=A!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(addedLineFault(c.line, c.earlier, vars), c.fault) << c.line;
    // No table open: the names cannot be judged yet, the rest is.
    EXPECT_FALSE(addedLineFault("X*Y", {}, {}).has_value());
    EXPECT_EQ(addedLineFault("X*X", {}, {}), "Erro: fator repetido (X) em, \rX*X!");
    EXPECT_FALSE(addedLineFault("A*B*C*D*E*F*G*H*I*J*K*L", {}, {}).has_value());
    EXPECT_EQ(addedLineFault("A*B*C*D*E*F*G*H*I*J*K*L*M", {}, {}),
              "Erro: mais de 12 fatores em, \rA*B*C*D*E*F*G*H*I*J*K*L*M!");
}

// "Fim" judges every line again, against the table open then.
TEST(ModelLanguage, ModelCheckMessagesJudgeEveryLine) {
    EXPECT_EQ(modelCheckMessages({}, {"A"}), (Names{"Erro: Arquivo não tem FV's' definidas!"}));
    EXPECT_TRUE(modelCheckMessages({"A", "B", "A*B"}, {"A", "B"}).empty());
    EXPECT_EQ(
        modelCheckMessages({"A", "C", "A*C", "A"}, {"A", "B"}),
        (Names{"Erro: a tabela não tem a coluna C, em \rC!", "Erro: a tabela não tem a coluna C, em \rA*C!",
               "Erro: Fontes de variação duplicadas em, \rA\rA!"}));
}

TEST(ModelLanguage, TermValidationAgainstColumnNames) {
    const Names vars = {"BLOCO", "A", "B", "TRATAMENTO", "PROD"};
    const struct {
        Names lines;
        bool valid;
    } cases[] = {
        {{"BLOCO", "A", "erro=BLOCO*A", "B", "A*B", "A(B)", "A*B(BLOCO)"}, true},
        {{"TRAT"}, false},  // TRATAMENTO is not TRAT
        {{"bloco"}, false}, // case counts
        {{"A*"}, false},    // an empty name after a cut
        {{"*A"}, false},    // a cut at the start
        {{"A()"}, false},   // two cuts in a row
        {{"A(B))"}, false}, // two cuts in a row
        {{"erro="}, false}, // nothing after the prefix
        {{"A *B"}, false},  // blanks are part of a name
    };
    for (const auto& c : cases)
        EXPECT_EQ(termsAreValid(c.lines, vars), c.valid) << c.lines.front();
}

TEST(ModelLanguage, AtMostTwelveFactorsPerLine) {
    EXPECT_FALSE(factorLimitMessage({"A*B*C*D*E*F*G*H*I*J*K*L"}).has_value());
    EXPECT_EQ(factorLimitMessage({"A", "A*B*C*D*E*F*G*H*I*J*K*L*M"}),
              "Erro: mais de 12 fatores em, \rA*B*C*D*E*F*G*H*I*J*K*L*M!");
}

TEST(AnalysisStateModel, ErrorCountFollowsAddRemoveAndClear) {
    AnalysisState s;
    s.resetModel();
    s.addLine("BLOCO");
    s.addLine("erro=BLOCO*A");
    EXPECT_EQ(s.errorCount, 2);
    s.removeLine(1);
    EXPECT_EQ(s.errorCount, 1);
    s.addLine("erro=BLOCO*A");
    s.clearLines();
    EXPECT_EQ(s.errorCount, 1) << "Limpar leaves the error count at 1";
    EXPECT_EQ(s.lineCount(), 0);
    EXPECT_FALSE(s.addLine("").has_value());
    EXPECT_EQ(s.lineCount(), 0) << "an empty entry adds nothing";
}

TEST(AnalysisStateModel, FinishAppendsTheResidualAndTypesTheLines) {
    AnalysisState s;
    s.resetModel();
    for (const char* l : {"BLOCO", "A", "erro=BLOCO*A", "B", "A*B", "A(B)"})
        s.addLine(l);
    s.finishModel();
    s.assignLineTypes();
    ASSERT_EQ(s.lineCount(), 7);
    EXPECT_EQ(s.lines.back().text, "Fim");
    const LineType expected[] = {LineType::MainEffect, LineType::MainEffect,  LineType::Error,
                                 LineType::MainEffect, LineType::Interaction, LineType::Nested,
                                 LineType::Error};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(s.lines[static_cast<std::size_t>(i)].type, expected[i]) << i;
    EXPECT_EQ(s.typedLines().size(), 6u);
}

TEST(AnalysisStateModel, TwoHundredLinesWithTheResidual) {
    AnalysisState s;
    s.resetModel();
    for (int i = 0; i < 199; ++i)
        ASSERT_FALSE(s.addLine("L" + std::to_string(i)).has_value());
    EXPECT_EQ(s.addLine("L199"), anova_msg::kTooManyLines);
    EXPECT_EQ(s.lineCount(), 199);
}

TEST(AnalysisStateResponses, ChoiceChecksInOrder) {
    AnalysisState s;
    s.resetModel();
    s.addLine("A*B");
    s.addLine("erro=BLOCO*A");
    s.finishModel();
    EXPECT_EQ(s.chooseResponse("A", true), anova_msg::kResponseIsFactor);
    // A factor that appears only in an error line is a factor too.
    EXPECT_EQ(s.chooseResponse("BLOCO", true), anova_msg::kResponseIsFactor);
    EXPECT_FALSE(s.chooseResponse("AB", true).has_value());
    EXPECT_FALSE(s.chooseResponse("TRATX", true).has_value());
    EXPECT_FALSE(s.chooseResponse("TRAT", true).has_value());
    EXPECT_EQ(s.chooseResponse("TRAT", true), anova_msg::kResponseChosen);
    EXPECT_EQ(s.chooseResponse("NOME", false), anova_msg::kResponseNotNumeric);
    ASSERT_EQ(s.responses.size(), 3u);
    s.removeResponse(0);
    EXPECT_EQ(s.responses.front().name, "TRATX");
}

} // namespace
