// Contrasts: the dialog's checks, the rescaled estimate and its tests against hand values and
// Boost.Math, and the flow of coefficient lists given ahead of the run.
#include "anova_followup/Contrasts.h"
#include "anova_followup/FollowUpMessages.h"

#include "core/ScriptedInteraction.h"

#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace kolpex;

namespace {

MeansTable threeLevels() {
    // Means 2, 4, 9 with r = 2.
    MeansTable t;
    t.levels = {{2, 2, 1, 0}, {2, 4, 2, 0}, {2, 9, 3, 0}};
    t.harmonicReplication = 2;
    return t;
}

TEST(ContrastCheck, DialogRules) {
    struct Case {
        std::vector<std::string> texts;
        bool ok;
        std::optional<std::string> message;
    };
    const std::vector<Case> cases = {
        {{"1", "1", "-2"}, true, std::nullopt},
        {{"1.0000005", "-1"}, true, std::nullopt}, // within 1e-6 of zero
        {{"1"}, false, std::nullopt},              // too short: an error without its own message
        {{"1", "x", "-1"}, false, "Erro no coeficiente 2"},
        {{"1,5", "-1.5"}, true, std::nullopt}, // a decimal comma or point, as typed
        {{"-0,5", "0,5"}, true, std::nullopt},
        {{"1,5", "-1.5.0"}, false, "Erro no coeficiente 2"},
        {{"1.000,5", "-1000.5"}, false, "Erro no coeficiente 1"}, // both marks: refused, not guessed
        {{"0.01", "0"}, false, "Esse não é um contraste, pois não soma zero!"},
        // Sums within 1e-6 of zero without both signs: nothing to rescale by, so no estimate.
        {{"0.0000005", "0"},
         false,
         "Esse não é um contraste, pois não tem coeficientes positivos e negativos!"},
        {{"0", "0", "0"}, false, "Esse não é um contraste, pois não tem coeficientes positivos e negativos!"},
    };
    for (const Case& c : cases) {
        const ContrastCheck check = CheckContrast(c.texts);
        EXPECT_EQ(check.ok, c.ok) << c.texts.front();
        EXPECT_EQ(check.message, c.message) << c.texts.front();
    }
}

TEST(ContrastComputation, RescaledCoefficientsAndTheirTests) {
    // 1, 1, -2 works as 0.5, 0.5, -1: Y = (2 + 4)/2 - 9 = -6, w = 0.25 + 0.25 + 1 = 1.5,
    // Var = 1.5·3/2 = 2.25, SE = 1.5, t = -4, F = 16; Scheffé J = 36/(2·2.25) = 8.
    const ErrorTerm error{10, 30, 3};
    const ContrastResult r = ComputeContrast({1, 1, -2}, threeLevels(), 3, error, 0.05L);
    EXPECT_DOUBLE_EQ(static_cast<double>(r.estimate), -6);
    EXPECT_DOUBLE_EQ(static_cast<double>(r.variance), 2.25);
    EXPECT_DOUBLE_EQ(static_cast<double>(r.standardError), 1.5);
    EXPECT_DOUBLE_EQ(static_cast<double>(r.t), -4);
    EXPECT_DOUBLE_EQ(static_cast<double>(r.f), 16);
    EXPECT_DOUBLE_EQ(static_cast<double>(r.positiveSum), 2);
    namespace bm = boost::math;
    const double pt = 2 * bm::cdf(bm::students_t(10), -4.0);
    EXPECT_NEAR(static_cast<double>(r.prT), pt, 1e-6); // the t distribution is a 2e-7 approximation
    EXPECT_NEAR(static_cast<double>(r.prF), pt, 1e-6); // F = t² with one df: the same probability
    EXPECT_NEAR(static_cast<double>(r.prScheffe), bm::cdf(bm::complement(bm::fisher_f(2, 10), 8.0)), 1e-6);
    const double fq = bm::quantile(bm::fisher_f(2, 10), 0.95);
    EXPECT_NEAR(static_cast<double>(r.scheffeDifference), std::sqrt(fq * 2 * 2.25), 1e-3);

    // 1, -1 on three levels compares the first two, but Scheffé keeps k - 1 = 2 df.
    const ContrastResult pair = ComputeContrast({1, -1}, threeLevels(), 3, error, 0.05L);
    EXPECT_DOUBLE_EQ(static_cast<double>(pair.estimate), -2);
    EXPECT_DOUBLE_EQ(static_cast<double>(pair.variance), 3); // w = 2
    EXPECT_NEAR(static_cast<double>(pair.scheffeDifference), std::sqrt(fq * 2 * 3), 1e-3);

    // No error variance: the substitute standard error, large but finite statistics.
    const ContrastResult flat = ComputeContrast({1, -1}, threeLevels(), 3, ErrorTerm{10, 0, 0}, 0.05L);
    EXPECT_EQ(flat.standardError, 1e-8L);
    EXPECT_TRUE(std::isfinite(static_cast<double>(flat.t)));
    EXPECT_TRUE(std::isfinite(static_cast<double>(flat.prScheffe)));
}

// The note on the rescaling names each side's own divisor: with 1 and -0.9999995 (accepted, the sum
// is within 1e-6 of zero) the negative coefficient is divided by 0.9999995, not by S+ = 1.
TEST(ContrastReport, EachSideIsDividedByItsOwnSum) {
    const std::vector<Extended> coefficients = {1, -0.9999995L};
    const ErrorTerm error{10, 30, 3};
    const ContrastResult r = ComputeContrast(coefficients, threeLevels(), 3, error, 0.05L);
    EXPECT_EQ(r.positiveSum, 1);
    EXPECT_EQ(r.negativeSum, 0.9999995L);
    EXPECT_DOUBLE_EQ(static_cast<double>(r.estimate), -2); // 2/1 - 0.9999995·4/0.9999995
    const std::string text =
        ContrastReport(1, "T", {"A", "B", "C"}, coefficients, r, threeLevels(), error, 0.05L);
    EXPECT_NE(text.find("Obs. Valores dos coeficientes positivos foram divididos por \r\n"
                        "     1 e os negativos por 0.9999995\r\n"),
              std::string::npos)
        << text;
}

// An error term without degrees of freedom (a saturated model) leaves the t and F tests without a
// distribution: the probabilities print the substitute of the analysis-of-variance table (zeros)
// and the Scheffé difference 0, as the other tests' critical differences do; never "NAN".
TEST(ContrastRun, NoErrorDegreesOfFreedom) {
    ScriptedInteraction ui;
    ReportDocument report;
    RunContrasts({{"1", "1", "-2"}}, ContrastPrompt{"T", "Y", 0, {"A", "B", "C"}}, threeLevels(), "T",
                 ErrorTerm{0, 0, 0}, 0.05L, report, ui);
    const std::string& text = report.text();
    EXPECT_EQ(text.find("NAN"), std::string::npos) << text;
    // Var = 0, so SE takes its substitute 1e-8: t = -6/1e-8, F = t².
    EXPECT_NE(text.find("DMS Scheffé      :          0.00000000\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Erro padrão      :          0.00000001\r\n"
                        "t para H0: Y = 0 :      -600000000.000\r\n"
                        "Pr>|t|           :               0.000\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Pr>F             :               0.000\r\n"
                        "Pr exata Scheffé :               0.000\r\n"),
              std::string::npos)
        << text;
    // The table line: SQ = F·QMe = 0, F about 3.6e17 (its last digits are rounding), Pr>Fc zeros.
    const std::size_t line = text.find("\r\nContraste      1        1           0.000000          0.000000 ");
    ASSERT_NE(line, std::string::npos) << text;
    EXPECT_NE(
        text.find(" 0.0000\r\nErro                    0           0.000000          0.000000 \r\n", line),
        std::string::npos)
        << text;
    EXPECT_TRUE(ui.log().empty());
}

TEST(ContrastRun, RefusedListsShowTheDialogMessagesAndNumberingSkipsThem) {
    ScriptedInteraction ui;
    ReportDocument report;
    const ContrastPrompt prompt{"T", "Y", 0, {"A", "B", "C"}};
    // Lists given ahead (an analysis file) that are not contrasts fail the run.
    EXPECT_FALSE(RunContrasts({{"1"}, {"1", "x"}, {"1", " ", "-1"}, {}}, prompt, threeLevels(), "T",
                              ErrorTerm{10, 30, 3}, 0.05L, report, ui));
    auto shown = [](std::string m) {
        std::replace(m.begin(), m.end(), '\r', ' ');
        return "warning: " + m;
    };
    EXPECT_EQ(ui.log(), (std::vector<std::string>{
                            shown(followup_msg::kErrorsFound), shown("Erro no coeficiente 2"),
                            shown(followup_msg::kErrorsFound), shown(followup_msg::kContrastDropped)}));
    const std::string& text = report.text();
    EXPECT_NE(text.find("CONTRASTE NÚMERO 1\r\n"), std::string::npos);
    EXPECT_EQ(text.find("CONTRASTE NÚMERO 2"), std::string::npos);
    // The blank entry is skipped: 1 and -1 go to A and B.
    EXPECT_NE(text.find("A                                     1.0000\r\nB                                   "
                        " -1.0000\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("Contraste      1        1  "), std::string::npos);

    ReportDocument none;
    EXPECT_FALSE(RunContrasts({{}}, prompt, threeLevels(), "T", ErrorTerm{10, 30, 3}, 0.05L, none, ui));
    EXPECT_TRUE(none.text().empty()) << "no contrast computed, no table";
    EXPECT_TRUE(RunContrasts({{"1", "-0,5", "-0.5"}}, prompt, threeLevels(), "T", ErrorTerm{10, 30, 3}, 0.05L,
                             none, ui));
}

TEST(ContrastRun, TheWindowIsShownUntilFinalizar) {
    // Without lists given ahead, the contrast window answers: a contrast with "Novo contraste", a
    // refused one, then one more with "Finalizar"; it is not asked again after that.
    ScriptedInteraction ui;
    ui.queueContrast({{"1", "1", "-2"}, false});
    ui.queueContrast({{"1", "0.01"}, false});
    ui.queueContrast({{"0", "1", "-1"}, true});
    ui.queueContrast({{"1", "-1"}, true});
    ReportDocument report;
    // What the window lets through is the person's choice: the run has not failed.
    EXPECT_TRUE(RunContrasts({}, ContrastPrompt{"T", "Y", 0, {"A", "B", "C"}}, threeLevels(), "T",
                             ErrorTerm{10, 30, 3}, 0.05L, report, ui));
    const std::string& text = report.text();
    EXPECT_NE(text.find("CONTRASTE NÚMERO 2\r\n"), std::string::npos);
    EXPECT_EQ(text.find("CONTRASTE NÚMERO 3"), std::string::npos);
    // The second contrast is 0, 1, -1: Y = 4 - 9 = -5.
    EXPECT_NE(text.find("Estimativa       :         -5.00000000\r\n"), std::string::npos);
    EXPECT_NE(text.find("Contraste      2        1  "), std::string::npos);
    EXPECT_EQ(ui.log().size(), 2u); // the refused list: its message and "Erros foram encontrados!"
    EXPECT_EQ(ui.contrastDialog({}).coefficients, (std::vector<std::string>{"1", "-1"}))
        << "left in the queue";
}

} // namespace
