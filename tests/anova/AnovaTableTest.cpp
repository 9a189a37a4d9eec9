#include "anova/AnovaTable.h"

#include "AnovaTestSupport.h"
#include "IsolatedFolder.h"
#include "MemoryTable.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace kolpex;
using namespace kolpex::test;

namespace {

using AnovaTable = kolpex::test::InOwnFolder;

const std::string R = std::string(80, '-');

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const auto end = text.find("\r\n", start);
        if (end == std::string::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, end - start));
        start = end + 2;
    }
}

TEST_F(AnovaTable, OneFactorTableByteForByte) {
    // Written from the layout rules; the numbers are the hand-computed ones of the one-factor case
    // (SS_A 16, residual 1.5, F 16, Pr = (35/3)^-1.5 = 0.02509, CV = 100·sqrt(0.5)/3.5 = 20.203).
    const auto table = numericTable({"A", "Y"}, {{1, 1}, {1, 2}, {2, 3}, {2, 4}, {3, 5}, {3, 6}});
    const AnovaRun run = runModel(table, {"A"}, {{"Y", {}}});
    const std::string expected =
        R +
        "\r\n\r\n"
        " Variável analisada: Y\r\n\r\n"
        " Opção de transformação: Variável sem transformação ( Y )\r\n\r\n" +
        R +
        "\r\n\r\n\r\n"
        "                     TABELA DE ANÁLISE DE VARIÂNCIA\r\n\r\n\r\n" +
        R +
        "\r\n"
        "FV                     GL                 SQ                QM         Fc  Pr>Fc\r\n" +
        R +
        "\r\n"
        "A                       2          16.000000          8.000000     16.000 0.0251\r\n"
        "erro                    3           1.500000          0.500000\r\n" +
        R +
        "\r\n"
        "Total corrigido         5          17.500000\r\n" +
        R +
        "\r\n"
        "CV  (%) =              20.20\r\n"
        "Média geral:          3.5000000      Número de observações:            6\r\n" +
        R +
        "\r\n\r\n"
        "\r\n\r\n\r\n";
    EXPECT_EQ(run.report.text(), expected);
    EXPECT_TRUE(run.ui.log().empty());
    EXPECT_EQ(linesOf(expected)[13].size(), 80u) << "the heading row is 80 characters";
}

// A state with results set by hand, to check the layout rules one by one.
AnalysisState handState(const std::vector<std::string>& lines) {
    AnalysisState s;
    s.resetModel();
    for (const auto& l : lines)
        s.addLine(l);
    s.finishModel();
    s.assignLineTypes();
    return s;
}

TEST_F(AnovaTable, ErrorStrataLabelsAndTheirCoefficientsOfVariation) {
    AnalysisState s = handState({"BLOCO", "A", "erro=BLOCO*A", "B", "A*B"});
    s.totals.cv = {12.346L, 6.5L};
    s.totals.mean = 10;
    s.totals.observations = 24;
    const auto lines = linesOf(anovaTableText(s, "PROD", Transformation::Sqrt));
    EXPECT_EQ(lines[4], " Opção de transformação: Raiz quadrada - SQRT ( Y )");
    EXPECT_EQ(lines[17].substr(0, 21), "erro 1               ");
    EXPECT_EQ(lines[20].substr(0, 21), "erro 2               ");
    EXPECT_EQ(lines[17].size(), 20 + 1 + 4 + 1 + 18 + 1 + 17u) << "error lines show no F and no Pr";
    EXPECT_EQ(lines[24], "CV 1 (%) =              12.35");
    EXPECT_EQ(lines[25], "CV 2 (%) =               6.50");
}

TEST_F(AnovaTable, NumberFormatSwitches) {
    AnalysisState s = handState({"A", "B", "C"});
    auto& a = s.lines[0].result;
    a = {1, 0.0L, 0.0L, 0.0L, 1.0L}; // SS 0 and MS 0 in scientific form
    auto& b = s.lines[1].result;
    b = {3, 1234567890123.0L, 411522630041.0L, 999999999.0L, 1e-6L};
    auto& c = s.lines[2].result;
    c = {2, 1e-7L, -0.5L, 10000000.0L, 0.5L};
    s.totals = {6, 2e9L, 0, 1.5L, 7, {0}};
    const auto lines = linesOf(anovaTableText(s, "Y", Transformation::None));
    EXPECT_EQ(lines[15], "A                       1  0.000000000E+0000  0.00000000E+0000      0.000 1.0000");
    EXPECT_EQ(lines[16], "B                       3  1.234567890E+0012  4.11522630E+0011  1.0E+0009 0.0000");
    EXPECT_EQ(lines[17],
              "C                       2  1.000000000E-0007 -5.00000000E-0001 10000000.000 0.5000");
    EXPECT_EQ(lines[20], "Total corrigido         6  2.000000000E+0009");
}

TEST_F(AnovaTable, LongLabelsAreCutAndExplainedInALegend) {
    AnalysisState s = handState({"ADUBACAO*IRRIGACAO*CV", "Espécie"});
    const std::string text = anovaTableText(s, "PROD", Transformation::None);
    const auto lines = linesOf(text);
    EXPECT_EQ(lines[15].substr(0, 21), "ADUBACAO*IRRIGACAO*C ");
    EXPECT_EQ(lines[16].substr(0, 27), "Espécie" + std::string(17, ' ') + "0 ") << "padded by characters";
    const std::string legend = "Obs. Codificações usadas para as FV do quadro de ANAVA\r\n" + R +
                               "\r\n1: ADUBACAO*IRRIGACAO*CV\r\n2: Espécie\r\n3: Fim\r\n" + R +
                               "\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
    ASSERT_GE(text.size(), legend.size());
    EXPECT_EQ(text.substr(text.size() - legend.size()), legend);

    AnalysisState shortLabels = handState({"ADUBACAO*IRRIGACAO*C"}); // exactly 20 characters
    EXPECT_EQ(anovaTableText(shortLabels, "PROD", Transformation::None).find("Obs."), std::string::npos);
}

} // namespace
