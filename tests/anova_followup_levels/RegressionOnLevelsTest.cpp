#include "anova_followup/RegressionOnLevels.h"
#include "anova_followup/LevelTerms.h"
#include "core/ReportFormat.h"
#include "core/ScriptedInteraction.h"
#include "numeric/Distributions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kolpex {
namespace {

const std::string kLine = std::string(80, '-');

// One parameter of a reference fit: the estimate and the diagonal element of (X'X)^-1.
struct Parameter {
    Extended b;
    Extended c;
};

// A sequential model as a person computes it: its parameters, its residual sum of squares on the
// scale of single observations and the fitted mean of each level.
struct Model {
    std::vector<Parameter> parameters;
    Extended deviation;
    std::vector<Extended> fitted;
};

struct RegressionRun {
    std::string report;
    std::vector<std::string> log;
};

RegressionRun Regress(const LevelRegressionInput& in) {
    ReportDocument report;
    ScriptedInteraction ui;
    RunLevelRegression(in, report, ui);
    return {report.text(), ui.log()};
}

// The section as the report layout describes it, built from independently computed numbers. The
// p-values are those of the system's t and F distribution functions at the hand-computed statistics.
std::string ExpectedSection(const LevelRegressionInput& in, Extended d0, const std::vector<Model>& models,
                            const std::vector<std::string>& collinearLines = {}) {
    const Extended r = in.harmonicReplication;
    std::string s = kLine + "\r\nRegressão para a FV " + in.factorName + "\r\n" + kLine + "\r\n";
    s += "Média harmonica do número de repetições (r): " + General(r) + "\r\n";
    s +=
        "Erro padrão de cada média dessa FV: " + General(std::sqrt(in.errorMs / r)) + "\r\n" + kLine + "\r\n";
    for (std::size_t j = 0; j < in.termCodes.size(); ++j) {
        s += "b" + std::to_string(j + 1) + " : " + LevelTermLabel(in.termCodes[j]) + "\r\n";
    }
    s += kLine + "\r\n               Modelos reduzidos sequenciais\r\n" + kLine + "\r\n\r\n";
    for (std::size_t i = 0; i < models.size(); ++i) {
        const Model& m = models[i];
        s += collinearLines.size() > i ? collinearLines[i] : "";
        s += kLine + "\r\n                                              t para\r\n";
        s += "Parâmetro     Estimativa         SE          H0: Par=0        Pr>|t|\r\n" + kLine + "\r\n";
        for (std::size_t j = 0; j < m.parameters.size(); ++j) {
            const Extended se = std::sqrt(m.parameters[j].c * in.errorMs / r);
            const Extended t = m.parameters[j].b / se;
            s += "b" + std::to_string(j) + Fixed(m.parameters[j].b, 22, 6) + " " + Fixed(se, 15, 8) + " " +
                 Fixed(t, 12, 3) + " " + Fixed(2 * (1 - StudentTCdf(in.errorDf, std::fabs(t))), 14, 4) +
                 " \r\n";
        }
        s += kLine + "\r\nR^2 = " + Fixed(100 * (d0 - m.deviation) / d0, 4, 2) + "% \r\n" + kLine +
             "\r\n\r\n\r\n";
        s += kLine +
             "\r\nValores da variável\r\n independente        Médias observadas      Médias estimadas\r\n";
        s += kLine + "\r\n";
        for (std::size_t l = 0; l < in.levelMeans.size(); ++l) {
            s += Fixed(in.levelValues[l], 16, 6) + "  " + Fixed(in.levelMeans[l], 19, 6) + "   " +
                 Fixed(m.fitted[l], 19, 6) + "\r\n";
        }
        s += kLine + "\r\n\r\n\r\n";
    }
    return s;
}

std::string TypeOneHeading() {
    return " Somas de quadrados seqüenciais  - Tipo I (Type I)\r\n" + kLine +
           "\r\nCausas de Variação  G.L.            S.Q.              Q.M.         Fc      Pr>F\r\n" + kLine +
           "\r\n";
}

std::string Pr(std::int32_t df1, std::int32_t df2, Extended f) {
    return Fixed(1 - FCdf(df1, df2, f), 8, 3);
}

// Four equally spaced levels X = 0, 50, 100, 150 with means 10, 16, 20, 23, each mean from 4
// observations; error: 12 df, SQe 24, QMe 2.
LevelRegressionInput FourDoses() {
    LevelRegressionInput in;
    in.factorName = "Dose";
    in.levelValues = {0, 50, 100, 150};
    in.levelMeans = {10, 16, 20, 23};
    in.harmonicReplication = 4;
    in.errorDf = 12;
    in.errorSs = 24;
    in.errorMs = 2;
    return in;
}

// By hand, with u = (X - 75)/25 = -3, -1, 1, 3 and the orthogonal polynomials of four levels:
//   mean 17.25; deviations -7.25, -1.25, 2.75, 5.75, sum of squares 94.75 (means scale), D0 = 4*94.75 = 379.
//   linear contrast (-3,-1,1,3): 43, SS 43^2/20 = 92.45; quadratic (1,-1,-1,1): -3, SS 9/4 = 2.25;
//   cubic (-1,3,-3,1): 1, SS 1/20 = 0.05 (92.45 + 2.25 + 0.05 = 94.75).
// Degree 1: Sxx = 12500, Sxy = 25*43 = 1075, b1 = 0.086, b0 = 17.25 - 75*0.086 = 10.8;
//   (X'X)^-1 diagonal: 1/4 + 75^2/12500 = 0.7 and 1/12500; fitted 10.8, 15.1, 19.4, 23.7;
//   residual SS 0.05 + 2.25 = 2.3, D1 = 9.2, SQ1 = 369.8, R^2 = 100*369.8/379 = 97.5726.
// Degree 2: y = 17.25 + 2.15u - 0.1875(u^2 - 5) = 10.05 + 0.131X - 0.0003X^2; fitted 10.05, 15.85,
//   20.15, 22.95; residual SS 0.05, D2 = 0.2, SQ2 = 9, R^2 = 99.9472; (X'X)^-1 diagonal (exact
//   inverse of [[4,300,35000],[300,35000,4500000],[35000,4500000,597500000]]): 19/20, 49/50000,
//   1/25000000.
TEST(RegressionOnLevels, PolynomialOfDegreeOneAndTwo) {
    LevelRegressionInput in = FourDoses();
    in.termCodes = {1, 2};
    const RegressionRun run = Regress(in);
    EXPECT_TRUE(run.log.empty());

    const std::vector<Model> models = {
        {{{10.8L, 0.7L}, {0.086L, 1 / 12500.0L}}, 9.2L, {10.8L, 15.1L, 19.4L, 23.7L}},
        {{{10.05L, 0.95L}, {0.131L, 49 / 50000.0L}, {-0.0003L, 1 / 25000000.0L}},
         0.2L,
         {10.05L, 15.85L, 20.15L, 22.95L}},
    };
    std::string expected = ExpectedSection(in, 379, models) + TypeOneHeading();
    expected += "b1                    1         369.800000         369.800000  184.900 " +
                Pr(1, 12, 184.9L) + "\r\n";
    expected +=
        "b2                    1           9.000000           9.000000    4.500 " + Pr(1, 12, 4.5L) + "\r\n";
    expected +=
        "Desvio                1           0.200000           0.200000    0.100 " + Pr(1, 12, 0.1L) + "\r\n";
    expected += "Erro                 12          24.000000           2.000000\r\n" + kLine + "\r\n\r\n\r\n";
    EXPECT_EQ(run.report, expected);

    // A few lines written out in full, so that a slip shared by the builder above cannot hide.
    EXPECT_NE(run.report.find("Média harmonica do número de repetições (r): 4\r\n"
                              "Erro padrão de cada média dessa FV: 0.707106781186548\r\n"),
              std::string::npos);
    EXPECT_NE(run.report.find("b0             10.800000      0.59160798       18.255 "), std::string::npos);
    EXPECT_NE(run.report.find("b2             -0.000300      0.00014142       -2.121 "), std::string::npos);
    EXPECT_NE(run.report.find("R^2 = 97.57% \r\n"), std::string::npos);
    EXPECT_NE(run.report.find("R^2 = 99.95% \r\n"), std::string::npos);
    EXPECT_NE(run.report.find("      150.000000            23.000000             22.950000\r\n"),
              std::string::npos);
}

// The report is appended after whatever the window already holds.
TEST(RegressionOnLevels, AppendsToTheReport) {
    LevelRegressionInput in = FourDoses();
    in.termCodes = {1};
    ReportDocument report;
    report.append("anterior\r\n");
    ScriptedInteraction ui;
    RunLevelRegression(in, report, ui);
    EXPECT_EQ(report.text().rfind("anterior\r\n" + kLine + "\r\nRegressão para a FV Dose\r\n", 0), 0u);
}

// Three polynomial terms on four levels fit the means exactly: nothing is left for "Desvio", which
// gets no degrees of freedom, a zero mean square and the substitute probability (printed 0.000).
TEST(RegressionOnLevels, SaturatedPolynomialLeavesNoDeviation) {
    LevelRegressionInput in = FourDoses();
    in.termCodes = {1, 2, 3};
    const RegressionRun run = Regress(in);
    EXPECT_NE(run.report.find("R^2 = 100.00% \r\n"), std::string::npos);
    // SQ3 = 4 * 0.05 = 0.2 (the cubic contrast above).
    EXPECT_NE(run.report.find("b3                    1           0.200000           0.200000    0.100 "),
              std::string::npos);
    EXPECT_NE(run.report.find(
                  "Desvio                0           0.000000           0.000000    0.000    0.000\r\n"),
              std::string::npos);
    // Fitted means equal the observed ones.
    EXPECT_NE(run.report.find("       50.000000            16.000000             16.000000\r\n"),
              std::string::npos);
}

// Log10(X) = Ln(X)/ln 10: the second term adds nothing and is reported collinear in its model.
// X = 1, 2, 4, 8, so log2 X = u = 0, 1, 2, 3. Means 5, 7, 8, 12 (mean 8, Syy = 26), r = 3:
//   Suu = 5, Suy = 11, slope on u 2.2, so b1 = 2.2/log10(2) on Log10(X) and b0 = 8 - 1.5*2.2 = 4.7;
//   residual SS 26 - 121/5 = 1.8, D0 = 78, D1 = 5.4, SQ1 = 72.6; (X'X)^-1 diagonal on u: 1/4 + 1.5^2/5
//   = 0.7 and 1/5, so c11 = 0.2*log2(10)^2 on Log10(X).
// Error 9 df, SQe 13.5, QMe 1.5. Desvio: 4 levels - 2 independent columns = 2 df, SQ 5.4, QM 2.7, Fc 1.8.
TEST(RegressionOnLevels, CollinearPairLog10AndLn) {
    LevelRegressionInput in;
    in.factorName = "Conc";
    in.levelValues = {1, 2, 4, 8};
    in.levelMeans = {5, 7, 8, 12};
    in.harmonicReplication = 3;
    in.errorDf = 9;
    in.errorSs = 13.5L;
    in.errorMs = 1.5L;
    in.termCodes = {10, 11};
    const RegressionRun run = Regress(in);
    EXPECT_TRUE(run.log.empty());

    const Extended log2of10 = 3.32192809488736234787L;
    const Extended b1 = 2.2L * log2of10;
    const std::vector<Extended> fitted = {4.7L, 6.9L, 9.1L, 11.3L};
    const Model first{{{4.7L, 0.7L}, {b1, 0.2L * log2of10 * log2of10}}, 5.4L, fitted};
    const std::string collinear = "Parâmetro(s) 2 colinear(es) - XX é singular\r\n";
    const std::string firstModel = ExpectedSection(in, 78, {first});
    ASSERT_EQ(run.report.substr(0, firstModel.size()), firstModel);

    // The second model starts with the collinearity line, keeps b0 and b1 and the fit of the first.
    std::string rest = run.report.substr(firstModel.size());
    const std::string opening = collinear + kLine + "\r\n";
    ASSERT_EQ(rest.substr(0, opening.size()), opening);
    EXPECT_EQ(run.report.find(collinear), run.report.rfind(collinear)); // once: only model 2 has it
    const std::size_t b0 = firstModel.find("\r\nb0 ");
    const std::size_t b1Line = firstModel.find("\r\nb1 ", b0);
    const std::string firstLines = firstModel.substr(b0, firstModel.find("\r\n", b1Line + 2) - b0);
    EXPECT_NE(rest.find(firstLines), std::string::npos);
    EXPECT_NE(rest.find("R^2 = 93.08% \r\n"), std::string::npos); // 100*72.6/78 = 93.0769
    EXPECT_NE(rest.find("        8.000000            12.000000             11.300000\r\n"),
              std::string::npos);

    // Type I: the collinear term has no degree of freedom and no sum of squares.
    EXPECT_NE(rest.find(TypeOneHeading() +
                        "b1                    1          72.600000          72.600000   48.400 " +
                        Pr(1, 9, 48.4L) +
                        "\r\nb2                    0           0.000000           0.000000    0.000 "),
              std::string::npos);
    EXPECT_NE(rest.find("\r\nDesvio                2           5.400000           2.700000    1.800 " +
                        Pr(2, 9, 1.8L) +
                        "\r\nErro                  9          13.500000           1.500000\r\n"),
              std::string::npos);
}

// A collinear row stays unswept for good: every later model repeats its line, and the terms after it
// still enter. With X^2 third, the quadratic in X joins the logarithm: 3 independent columns, Desvio 1 df.
TEST(RegressionOnLevels, CollinearRowIsReportedInEveryLaterModel) {
    LevelRegressionInput in;
    in.factorName = "Conc";
    in.levelValues = {1, 2, 4, 8};
    in.levelMeans = {5, 7, 8, 12};
    in.harmonicReplication = 3;
    in.errorDf = 9;
    in.errorSs = 13.5L;
    in.errorMs = 1.5L;
    in.termCodes = {10, 11, 2};
    const std::string report = Regress(in).report;
    const std::string collinear = "Parâmetro(s) 2 colinear(es) - XX é singular\r\n";
    std::size_t count = 0;
    for (auto at = report.find(collinear); at != std::string::npos; at = report.find(collinear, at + 1)) {
        ++count;
    }
    EXPECT_EQ(count, 2u);
    EXPECT_NE(report.find("\r\nb2                    0 "), std::string::npos);
    EXPECT_NE(report.find("\r\nb3                    1 "), std::string::npos);
    EXPECT_NE(report.find("\r\nDesvio                1 "), std::string::npos);
}

// An error term without degrees of freedom (a saturated model, one observation per level) leaves
// the t and F tests without a distribution: every probability prints the substitute of the
// analysis-of-variance table (zeros), never "NAN". QMe = 0 gives SE its substitute 1e-8 and Fc its
// substitute 1e-5. The fit itself is that of the first test (D0 = 94.75 with r = 1).
TEST(RegressionOnLevels, NoErrorDegreesOfFreedom) {
    LevelRegressionInput in = FourDoses();
    in.harmonicReplication = 1;
    in.errorDf = 0;
    in.errorSs = 0;
    in.errorMs = 0;
    in.termCodes = {1, 2};
    const RegressionRun run = Regress(in);
    EXPECT_EQ(run.report.find("NAN"), std::string::npos) << run.report;
    EXPECT_NE(run.report.find("\r\nb0             10.800000      0.00000001  1.080E+0009         0.0000 \r\n"
                              "b1              0.086000      0.00000001  8600000.000         0.0000 \r\n"),
              std::string::npos)
        << run.report;
    EXPECT_NE(
        run.report.find(TypeOneHeading() +
                        "b1                    1          92.450000          92.450000    0.000    0.000\r\n"
                        "b2                    1           2.250000           2.250000    0.000    0.000\r\n"
                        "Desvio                1           0.050000           0.050000    0.000    0.000\r\n"
                        "Erro                  0           0.000000           0.000000\r\n"),
        std::string::npos)
        << run.report;
    EXPECT_TRUE(run.log.empty());
}

TEST(RegressionOnLevels, QualitativeFactorShowsOnlyTheMessage) {
    LevelRegressionInput in = FourDoses();
    in.termCodes = {1};
    in.quantitative = false;
    const RegressionRun run = Regress(in);
    EXPECT_TRUE(run.report.empty());
    EXPECT_EQ(run.log, (std::vector<std::string>{
                           "warning: Tentativa de aplicar regressão a X qualitativo! Nada foi feito!"}));
}

// X = 0, 1, 2, 3: ln 0 and 1/0 have no value. Fitting with 0 in their place would print a model
// of made-up numbers, so nothing is written; one message names the first such term and level.
TEST(RegressionOnLevels, ATermWithoutAValueAtALevelStopsTheRegression) {
    LevelRegressionInput in;
    in.factorName = "N";
    in.levelValues = {0, 1, 2, 3};
    in.levelMeans = {2, 4, 6, 9};
    in.harmonicReplication = 2;
    in.errorDf = 8;
    in.errorSs = 8;
    in.errorMs = 1;
    const struct {
        std::vector<int> terms;
        const char* named;
    } cases[] = {
        {{11, 9}, "Ln(X)"},
        {{1, 9}, "1/X"},
        {{2, 10}, "Log10(X)"},
    };
    for (const auto& c : cases) {
        in.termCodes = c.terms;
        ReportDocument report;
        ScriptedInteraction ui;
        std::optional<LevelRegressionResult> record;
        EXPECT_FALSE(RunLevelRegression(in, report, ui, &record));
        EXPECT_EQ(ui.log(), (std::vector<std::string>{
                                std::string("warning: Tentativa de aplicar o termo de regressão ") + c.named +
                                " ao nível 0 de N - operação ilegal A regressão não foi feita. Certifique-se "
                                "dos valores de X e do modelo que está tentando ajustar"}));
        EXPECT_EQ(report.text(), "");
        EXPECT_FALSE(record.has_value());
    }
    // Without the level 0 every term has a value: the regression is fitted.
    in.levelValues = {1, 2, 3, 4};
    in.termCodes = {11, 9};
    ReportDocument report;
    ScriptedInteraction ui;
    EXPECT_TRUE(RunLevelRegression(in, report, ui));
    EXPECT_TRUE(ui.log().empty());
    EXPECT_NE(report.text().find("\r\nb2 "), std::string::npos);
}

// Equal means leave nothing to explain: R^2 divides by the substitute 1e-5 instead of 0. In a
// breakdown the section opens with a rule only.
TEST(RegressionOnLevels, EqualMeansAndTheBreakdownHeading) {
    LevelRegressionInput in = FourDoses();
    in.levelMeans = {7, 7, 7, 7};
    in.termCodes = {1};
    in.breakdown = true;
    const RegressionRun run = Regress(in);
    EXPECT_EQ(run.report.rfind(kLine + "\r\nMédia harmonica do número de repetições (r): 4\r\n", 0), 0u);
    EXPECT_NE(run.report.find("R^2 = 0.00% \r\n"), std::string::npos);
    EXPECT_NE(run.report.find("\r\nDesvio                2           0.000000           0.000000    0.000 "),
              std::string::npos);
}

TEST(RegressionOnLevels, LevelValuesAndMeansMustPair) {
    LevelRegressionInput in = FourDoses();
    in.levelValues.pop_back();
    in.termCodes = {1};
    ReportDocument report;
    ScriptedInteraction ui;
    EXPECT_THROW(RunLevelRegression(in, report, ui), std::invalid_argument);
    EXPECT_TRUE(report.text().empty());
}

} // namespace
} // namespace kolpex
