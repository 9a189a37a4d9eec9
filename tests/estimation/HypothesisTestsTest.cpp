// Hypothesis tests: the worked cases and the report blocks byte for byte. The t probabilities are
// those of Hill's normal approximation (CACM 395) that the system's t distribution function uses,
// evaluated independently from the published formula at 40 digits; the others come from
// Boost.Math.

#include "core/ScriptedInteraction.h"
#include "estimation/HypothesisBlocks.h"
#include "estimation/HypothesisTest.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace kolpex;

namespace {

const std::string kUnder = std::string(80, '_') + "\r\n";
const std::string kLine = std::string(80, '-') + "\r\n";
const std::string kNote = "Obs. Esse teste é bilateral!\r\n"
                          "Para obter a significância do correspondente unilateral,\r\n"
                          "divida o valor calculado do nível de significância por 2\r\n";
const std::string kKept = "Não existe evidências para rejeitar Ho ao nível de 5.00% de probabilidade\r\n";
const std::string kRejected = "Rejeita-se Ho ao nível de 5.00%  de probabilidade\r\n";

std::string test(HypothesisParameter p, const HypothesisBoxes& boxes, const std::string& h0) {
    ScriptedInteraction ui;
    ReportDocument startup;
    beginHypothesisTest(p, startup);
    EXPECT_TRUE(calculateHypothesisTest(p, boxes, h0, ui, startup));
    EXPECT_TRUE(ui.log().empty());
    return startup.text();
}

} // namespace

TEST(HypothesisTests, MeanWorkedCase) {
    // tc = (12 - 10)/sqrt(16/16) = 2; p = 2 (1 - F(15, 2)) = 0.0639450074 with Hill's F; not
    // rejected at 5%.
    EXPECT_EQ(test(HypothesisParameter::Mean, {"12", "16", "0.05", "16"}, "10"),
              "Hipóteses sobre médias\r\n" + kUnder + kNote + kUnder +
                  "Tamanho da amostra:                         16\r\n"
                  "Média da amostra:                    12.000000\r\n"
                  "Variância da amostra:                16.000000\r\n"
                  "Teste da  hipótese: Ho: m =          10.000000\r\n"
                  "t calculado: tc =                     2.000000\r\n"
                  "Probabilidade:    P(t>|tc|)=          0.063945\r\n" +
                  kKept + kUnder);
}

TEST(HypothesisTests, ProportionWorkedCases) {
    // zc = (0.3 - 0.2)/sqrt(0.2 * 0.8/100) = 2.5; p = 2 (1 - Phi(2.5)) = 0.012419330651552.
    EXPECT_EQ(test(HypothesisParameter::Proportion, {"30", "100", "0.05"}, "0.2"),
              "Hipóteses sobre proporções\r\n" + kUnder + kNote + kUnder +
                  "Tamanho da amostra:                        100\r\n"
                  "Obs. Hipóteses testadas via aproximação normal\r\n"
                  "Proporção amostral:                   0.300000\r\n"
                  "Número de sucessos:                         30\r\n"
                  "Teste da  hipótese: Ho: p =           0.200000\r\n"
                  "z calculado. zc =                     2.500000\r\n"
                  "Probabilidade:    P(z>|zc|)=          0.012419\r\n" +
                  kRejected + kUnder);
    // A hypothesised 0 or 1: zc is 0 when the sample agrees (p = 1) and 999 otherwise (p = 0).
    const TwoSidedTest agree = proportionTest(0, 10, 0);
    EXPECT_EQ(agree.statistic, 0);
    EXPECT_EQ(agree.p, 1);
    const TwoSidedTest differ = proportionTest(1, 10, 0);
    EXPECT_EQ(differ.statistic, 999);
    EXPECT_EQ(differ.p, 0);
    EXPECT_EQ(proportionTest(10, 10, 1).statistic, 0);
}

TEST(HypothesisTests, VarianceWorkedCases) {
    // X2c = 10 * 2/1 = 20; chi2(10, 0.025) = 3.246972780, chi2(10, 0.975) = 20.483177351 (Boost).
    EXPECT_EQ(test(HypothesisParameter::Variance, {"2", "11", "0.05"}, "1"),
              "Hipóteses sobre variâncias\r\n" + kUnder +
                  "Tamanho da amostra:                         11\r\n"
                  "Variância amostral:                   2.000000\r\n"
                  "Teste da  hipótese: Ho: V =           1.000000\r\n"
                  "Contra   Ha: V diferente de           1.000000\r\n"
                  "Qui-quadrado calculado: X2c=         20.000000\r\n"
                  "Limite da região inferior de rejeição:          3.246973\r\n"
                  "Limite da região superior de rejeição:         20.483177\r\n" +
                  kKept + kUnder);
    // s2 = 2.1 gives X2c = 21 beyond the upper limit; a small variance falls below the lower one.
    EXPECT_TRUE(varianceTest(2.1L, 11, 1, 0.05L).rejected);
    EXPECT_TRUE(varianceTest(0.3L, 11, 1, 0.05L).rejected);
    EXPECT_FALSE(varianceTest(1, 11, 1, 0.05L).rejected);
    const boost::math::chi_squared_distribution<long double> C(10);
    EXPECT_NEAR(varianceTest(2, 11, 1, 0.01L).upper, boost::math::quantile(C, 0.995L), 1e-5L);
}

TEST(HypothesisTests, DecisionAtTheLevelItself) {
    // p exactly equal to alpha rejects.
    EXPECT_TRUE(rejects(0.05L, 0.05L));
    EXPECT_FALSE(rejects(0.0500001L, 0.05L));
    EXPECT_EQ(decisionLine(true, 0.1L), "Rejeita-se Ho ao nível de 10.00%  de probabilidade\r\n");
    EXPECT_EQ(decisionLine(false, 0.001L),
              "Não existe evidências para rejeitar Ho ao nível de 0.10% de probabilidade\r\n");
}

TEST(HypothesisTests, DifferenceOfMeans) {
    // s2p = (11*4 + 14*9)/25 = 6.8; tc = 1/sqrt((1/12 + 1/15) 6.8) = 0.990147543, p = 0.331589280;
    // Welch df = 24.3223 (printed 24, and 24 used), tc* = 1.035098339, p* = 0.310940783;
    // P(F(14, 11) > 2.25) = 0.091265 (Boost).
    const std::string expected =
        "Hipóteses sobre diferenças de médias\r\n" + kLine + "Estatísticas amostrais\r\n" + kLine +
        "Pop.            Média        Variância  Tamanho da amostra\r\n" + kLine +
        "  1         10.000000         4.000000                  12\r\n" +
        "  2          9.000000         9.000000                  15\r\n" + kLine + kLine +
        "Teste da hipótese de igualdade das variâncias populacionais (1 e 2)\r\n" + kLine +
        "Fc=           2.250 V1=          14 V2=          11\r\n" +
        "P(F* >           2.250)=      0.0913\r\n" +
        "Ao nível de 5% de significância as variâncias podem ser consideradas iguais\r\n" + kLine +
        "Situação em que as variâncias são consideradas homogêneas\r\n" + kLine +
        "Estimativa por ponto de m1-m2:        1.00000\r\n" +
        "Variância combinada (pooled):       6.800000\r\n" + "Graus de liberdade:                25\r\n" +
        "Nível de significância:      5.00000%\r\n" +
        "Teste da  hipótese: Ho: m1-m2 =           0.000000\r\n" +
        "t calculado: tc =                     0.990148\r\n" +
        "Probabilidade:    P(t>|tc|)=          0.331589\r\n" + kKept + kLine +
        "Situação em que as variâncias não são consideradas homogêneas\r\n" + kLine +
        "Estimativa por ponto de m1-m2:        1.00000\r\n" + "Graus de liberdade:                24\r\n" +
        "Nível de significância:     5.00000\r\n" + "Teste da  hipótese: Ho: m1-m2 =           0.000000\r\n" +
        "t calculado: tc =                     1.035098\r\n" +
        "Probabilidade:    P(t>|tc|)=          0.310941\r\n" + kKept + kLine;
    EXPECT_EQ(test(HypothesisParameter::DifferenceOfMeans, {"10", "12", "9", "15", "4", "9", "0.05"}, "0"),
              expected);
}

TEST(HypothesisTests, WelchWithTheFewestDegreesOfFreedom) {
    // Two samples of two with variances 1e6 and 1: Welch's df tends to its floor min(n1, n2) - 1 = 1,
    // and the probability is the Cauchy one, 2 (1 - (atan(t)/pi + 1/2)).
    const TwoSamples s{10, 2, 0, 2, 1e6L, 1};
    const WelchTest w = welchDifferenceTest(s, 0);
    EXPECT_GE(w.df, 1);
    EXPECT_LT(w.df, 1.00001L);
    const long double t = 10 / std::sqrt(1e6L / 2 + 0.5L);
    EXPECT_NEAR(w.test.statistic, t, 1e-15L);
    EXPECT_NEAR(w.test.p, 2 * (1 - (std::atan(t) / std::numbers::pi_v<long double> + 0.5L)), 1e-15L);
}
