// Report blocks of the calculators, byte for byte. The inputs are chosen so that every printed digit
// is fixed by the exact value (noted beside each case), not by the last bits of an approximation.

#include "calculators/BinomialCalculator.h"
#include "calculators/ChiSquareCalculator.h"
#include "calculators/FCalculator.h"
#include "calculators/NormalCalculator.h"
#include "calculators/PoissonCalculator.h"
#include "calculators/StudentTCalculator.h"
#include "core/ScriptedInteraction.h"
#include "core/StartupReport.h"

#include <gtest/gtest.h>

using namespace kolpex;

namespace {

const std::string kLine = std::string(80, '-') + "\r\n";

struct Windows {
    ScriptedInteraction ui;
    ReportDocument startup;
    ReportDocument current;
};

} // namespace

TEST(CalculatorReports, ChooserTitleThenBlocksThenTheReportButtonMovesThem) {
    Windows r;
    r.startup.append("antigo");
    beginCalculator(Distribution::Binomial, r.startup);
    // P(Y <= 10) with n = 10 is 1 exactly.
    ASSERT_EQ(calculateBinomial({"10", "10", "0.3", DiscreteEvent::AtMost}, r.ui, r.startup), "1");
    EXPECT_EQ(r.startup.text(), "Cálculo de probabilidade para a Binomial\r\n" + kLine +
                                    "Tamanho da amostra (n) : 10\r\n"
                                    "Probabilidade de sucesso (P):             0.30000000\r\n"
                                    "P ( Y <= 10 ) = 1\r\n" +
                                    kLine);
    r.current.append("antes\r\n");
    const std::string moved = r.startup.text();
    moveStartupReport(r.startup, r.current);
    EXPECT_EQ(r.current.text(), "antes\r\n" + moved);
    EXPECT_EQ(r.startup.text(), "");
}

TEST(CalculatorReports, ChooserTitles) {
    const std::pair<Distribution, const char*> titles[] = {
        {Distribution::Binomial, "Cálculo de probabilidade para a Binomial"},
        {Distribution::Poisson, "Cálculo de probabilidade para a Poisson"},
        {Distribution::Normal, "Cálculo de probabilidade para a Normal"},
        {Distribution::StudentT, "Cálculo de probabilidade para a distribuição de t"},
        {Distribution::ChiSquare, "Cálculo de probabilidade para qui-quadrado"},
        {Distribution::F, "Cálculo de probabilidade para a distribuição F"}};
    for (const auto& [d, title] : titles) {
        ReportDocument startup;
        beginCalculator(d, startup);
        EXPECT_EQ(startup.text(), std::string(title) + "\r\n");
    }
}

TEST(CalculatorReports, BlocksOfEachCalculator) {
    struct Case {
        const char* what;
        std::function<std::optional<std::string>(Interaction&, ReportDocument&)> click;
        std::string field; // empty: the field is checked as a number against `value`
        std::string block;
        long double value = 0;
    };
    const std::vector<Case> cases = {
        // P(Y <= 200) for mean 3 is 1 - 1e-300 or so: 1 to every printed digit.
        {"Poisson",
         [](Interaction& ui, ReportDocument& d) {
             return calculatePoisson({"3", "200", DiscreteEvent::AtMost}, ui, d);
         },
         "          1.00000000000000000E+0000",
         kLine +
             "Número de sucessos:                  200\r\n"
             "Parâmetro da Poisson (K):             3.00000000\r\n"
             "P ( Y <=                  200 ) =           1.00000000000000000E+0000\r\n" +
             kLine},
        // z(0.975) = 1.959963984540054 (Boost); p is the typed 0.025.
        {"normal quantile",
         [](Interaction& ui, ReportDocument& d) {
             return calculateNormal({"0", "1", CalculatorMode::Quantile, "0.025"}, ui, d);
         },
         "        1.95996398",
         kLine +
             "Média:                    0.00000\r\n"
             "Variância:                1.00000\r\n"
             "P ( X >=         1.959964 ) =           2.50000000000000000E-0002\r\n" +
             kLine},
        // xc 45 standard deviations above the mean: p is 0 exactly, shown in scientific form.
        {"normal probability",
         [](Interaction& ui, ReportDocument& d) {
             return calculateNormal({"-2", "0.25", CalculatorMode::Probability, "20.5"}, ui, d);
         },
         " 0.000000000E+0000",
         kLine +
             "Média:                   -2.00000\r\n"
             "Variância:                0.25000\r\n"
             "P ( X >=        20.500000 ) =           0.00000000000000000E+0000\r\n" +
             kLine},
        // t(10, 0.975) = 2.228138851986275 (Boost).
        {"t quantile",
         [](Interaction& ui, ReportDocument& d) {
             return calculateStudentT({"10", "0", CalculatorMode::Quantile, "0.025"}, ui, d);
         },
         "",
         kLine +
             "Graus de Liberdade (GL = v ):       10.00000000\r\n"
             "Parâmetro de não centralidade:       0.00000000\r\n"
             "P ( T >=                   2.228139 ) =           2.50000000000000000E-0002\r\n" +
             kLine,
         2.228138851986275L},
        // The non-centrality decides the result, so the block shows it. P(T >= 2) for 10 df and
        // delta = 1 is 0.192388437469624738 (mpmath, integrating 1 - Phi(2 sqrt(V/10) - 1) over the
        // chi-square density of V), so that p gives back tc = 2.
        {"non-central t quantile",
         [](Interaction& ui, ReportDocument& d) {
             return calculateStudentT({"10", "1", CalculatorMode::Quantile, "0.192388437469624738"}, ui, d);
         },
         "",
         kLine +
             "Graus de Liberdade (GL = v ):       10.00000000\r\n"
             "Parâmetro de não centralidade:       1.00000000\r\n"
             "P ( T >=                   2.000000 ) =           1.92388437469624738E-0001\r\n" +
             kLine,
         2.0L},
        // A tc of 1e300 in fixed form would be 300 digits across the block: its field takes the
        // scientific form of the same width instead.
        {"huge tc",
         [](Interaction& ui, ReportDocument& d) {
             return calculateStudentT({"10", "0", CalculatorMode::Probability, "1e300"}, ui, d);
         },
         "          0.00000000000000000E+0000",
         kLine +
             "Graus de Liberdade (GL = v ):       10.00000000\r\n"
             "Parâmetro de não centralidade:       0.00000000\r\n"
             "P ( T >=  1.00000000000000000E+0300 ) =           0.00000000000000000E+0000\r\n" +
             kLine},
        // Every typed box of the normal calculator keeps its width.
        {"huge normal values",
         [](Interaction& ui, ReportDocument& d) {
             return calculateNormal({"-1e300", "1e300", CalculatorMode::Probability, "1e299"}, ui, d);
         },
         " 0.000000000E+0000",
         kLine +
             "Média:     -1.0000000000000E+0300\r\n"
             "Variância:  1.0000000000000E+0300\r\n"
             "P ( X >=  1.0000000E+0299 ) =           0.00000000000000000E+0000\r\n" +
             kLine},
        // chi-square with 4 df beyond 10000 has P(X <= x) = 1 to every digit; the non-centrality is
        // printed as typed, blanks included.
        {"chi-square probability",
         [](Interaction& ui, ReportDocument& d) {
             return calculateChiSquare({"4", " 0", CalculatorMode::Probability, "10000"}, ui, d);
         },
         "          0.00000000000000000E+0000",
         kLine +
             "Graus de Liberdade (GL = v ):            4.000000\r\n"
             "Parâmetro de não centralidade =  0\r\n"
             "P ( X2 >=         10000.000000000000000000 ) =             0.000000000000000000\r\n" +
             kLine},
        // F(1, 2): P(F > 2) = 1 - 1/sqrt(2) = 0.2928932188.
        {"F probability",
         [](Interaction& ui, ReportDocument& d) {
             return calculateF({"1", "2", CalculatorMode::Probability, "2"}, ui, d);
         },
         "        0.29289322",
         kLine +
             "Graus de Liberdade numerador   ( v1 ):               1\r\n"
             "Graus de Liberdade denominador ( v2 ):               2\r\n"
             "P ( F >=         2.000000 ) =         0.29289322\r\n" +
             kLine},
        // F(1, 2, 0.95) = t(2, 0.975)^2 = 18.512820512820513 (Boost).
        {"F quantile",
         [](Interaction& ui, ReportDocument& d) {
             return calculateF({"1", "2", CalculatorMode::Quantile, "0.05"}, ui, d);
         },
         "       18.51282051",
         kLine +
             "Graus de Liberdade numerador   ( v1 ):               1\r\n"
             "Graus de Liberdade denominador ( v2 ):               2\r\n"
             "P ( F >=        18.512821 ) =         0.05000000\r\n" +
             kLine},
    };
    for (const auto& c : cases) {
        ScriptedInteraction ui;
        ReportDocument startup;
        const auto field = c.click(ui, startup);
        ASSERT_TRUE(field.has_value()) << c.what;
        if (c.field.empty()) {
            EXPECT_EQ(field->size(), 35u) << c.what;
            EXPECT_NEAR(std::stold(*field), c.value, 1e-12L * c.value) << c.what;
        } else {
            EXPECT_EQ(*field, c.field) << c.what;
        }
        EXPECT_EQ(startup.text(), c.block) << c.what;
    }
}

TEST(CalculatorReports, ChiSquareQuantileBlockHasNoNonCentralityLine) {
    ScriptedInteraction ui;
    ReportDocument startup;
    ASSERT_TRUE(calculateChiSquare({"4", "7", CalculatorMode::Quantile, "0.05"}, ui, startup));
    const std::string& t = startup.text();
    EXPECT_EQ(t.find("não centralidade"), std::string::npos);
    // chi-square(4, 0.95) = 9.487729036781154 (Boost); the 18-decimal field is checked to its accuracy.
    const std::string head = kLine + "Graus de Liberdade (GL = v ):            4.000000\r\nP ( X2 >= ";
    ASSERT_EQ(t.substr(0, head.size()), head);
    const std::string x = t.substr(head.size(), 32);
    EXPECT_NEAR(std::stold(x), 9.487729036781154L, 1e-12L);
    EXPECT_EQ(t.substr(head.size() + 32), " ) =             0.050000000000000000\r\n" + kLine);
}
