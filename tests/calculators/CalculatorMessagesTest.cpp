// Every refusal of the calculators: the exact messages, all that apply, and nothing written.

#include "calculators/BinomialCalculator.h"
#include "calculators/ChiSquareCalculator.h"
#include "calculators/FCalculator.h"
#include "calculators/NormalCalculator.h"
#include "calculators/PoissonCalculator.h"
#include "calculators/StudentTCalculator.h"
#include "core/ScriptedInteraction.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace kolpex;

namespace {

using Click = std::function<bool(Interaction&, ReportDocument&)>;

// Turns a calculator function and its filled-in boxes into one Click, so calculators with
// different request types fit the same table. The request is captured by value because the rows
// pass temporaries that are gone when the loop runs. Only whether a result came back is kept: an
// empty optional becomes false, which is what a refusal looks like here.
template <typename Request, typename Fn> Click calc(Fn fn, Request r) {
    return [fn, r](Interaction& ui, ReportDocument& d) { return fn(r, ui, d).has_value(); };
}

// The mode decides how the last box of a request is read: as a point on the axis with P, as a
// probability with Q. So "1" in that box is refused as a p in the row "normal p one".
const CalculatorMode P = CalculatorMode::Probability;
const CalculatorMode Q = CalculatorMode::Quantile;
const DiscreteEvent E = DiscreteEvent::Equal;

// One refusal: `what` labels a failure, and `log` holds the complete expected log in order, so a
// missing, extra or swapped message fails the row.
struct Case {
    const char* what;
    Click click;
    std::vector<std::string> log;
};

} // namespace

// Runs each row against its own log and document. The checks are EXPECT, so one bad row does not
// hide the ones after it.
TEST(CalculatorMessages, EveryRefusalSaysWhyAndWritesNothing) {
    const std::string nBelowY = "error: n deve ser maior que y!";
    // The blank at the end belongs to the expected text, here and in the next constant; trimming
    // it breaks the exact comparison.
    const std::string nyConditions = "error: Respeite as condições: n >= 0 e y > 0 ";
    const std::string pConditions = "error: Condições: P > 0 e P < 1 ";
    const std::string kCondition = "error: Condição: K > 0";
    // Shared by a zero, a text that is not a number and a value too small for the series.
    const std::string badDf = "error: Valor inválido dos graus de liberdade (v)!";
    // A wrong non-centrality has no message of its own in the t calculator. It is reported with
    // the last box of the mode in use: "x" with P gives this text, and an empty box with Q gives
    // the next one.
    const std::string badTc = "error: Valor inválido de tc ou do pârametro de não-centralidade!";
    const std::string badTp = "error: Valor inválido de p ou do parâmetro de centralidade!";
    const std::string badChi =
        "error: Valor inválido de Graus de Liberdade (v) ou do parâmetro de não-centralidade!";
    // Covers zero, a fraction such as 2.5 and a v2 above 3500000.
    const std::string badFdf = "error: Valores inválidos dos Graus de Liberdade!";
    const std::string badP = "error: Valor inválido de p!";
    // For a P that cannot be read as a number. One that reads well but lies outside the open
    // interval from 0 to 1 gets pConditions instead.
    const std::string badBinomialP = "error: Valor incorreto de P!";
    // Differs from badP: 1e-30 does lie between 0 and 1, so it passes the range check and is
    // refused only because the quantile cannot be computed there.
    const std::string outOfReach =
        "error: Valor de p fora do alcance do cálculo do quantil (muito próximo de 0 ou de 1)!";

    // Values are given as typed text, so unreadable input takes the same path as numbers out of
    // range. In "binomial all three", n = 0 is below y = 1, n = 0 also breaks the n and y
    // conditions, and P = 1 is not below 1, hence three messages in that order. The table
    // functions take their boxes directly instead of a request, so their rows are written as
    // lambdas.
    const std::vector<Case> cases = {
        {"binomial y above n", calc(calculateBinomial, BinomialRequest{"5", "6", "0.5", E}), {nBelowY}},
        {"binomial all three",
         calc(calculateBinomial, BinomialRequest{"0", "1", "1", E}),
         {nBelowY, nyConditions, pConditions}},
        {"binomial y negative",
         calc(calculateBinomial, BinomialRequest{"5", "-1", "0.5", E}),
         {nyConditions}},
        {"binomial P zero", calc(calculateBinomial, BinomialRequest{"5", "1", "0", E}), {pConditions}},
        {"binomial n not an integer",
         calc(calculateBinomial, BinomialRequest{"5.5", "1", "0.5", E}),
         {"error: Valores incorretos de n e/ou y!"}},
        // A P that is not a number names P, not n and y; both boxes wrong name both.
        {"binomial P not a number",
         calc(calculateBinomial, BinomialRequest{"5", "1", "x", E}),
         {badBinomialP}},
        {"binomial P with both marks",
         calc(calculateBinomial, BinomialRequest{"5", "1", "0.0,5", E}),
         {badBinomialP}},
        {"binomial y and P not numbers",
         calc(calculateBinomial, BinomialRequest{"5", "", "", E}),
         {"error: Valores incorretos de n e/ou y!", badBinomialP}},
        {"binomial table n zero and P one",
         [](Interaction& ui, ReportDocument& d) { return tabulateBinomial("0", "1", ui, d); },
         {nyConditions, pConditions}},
        {"binomial table bad text",
         [](Interaction& ui, ReportDocument& d) { return tabulateBinomial("a", "0.5", ui, d); },
         {"error: Valores incorretos de n e/ou p!"}},
        {"binomial table declined",
         [](Interaction& ui, ReportDocument& d) {
             // The cast holds because the loop below passes a ScriptedInteraction to every row.
             // The answer has to be set before the call that asks the question.
             static_cast<ScriptedInteraction&>(ui).setAnswer(
                 "Tamanho de amostra muito grande. Continua assim mesmo?", Answer::No);
             // Both boxes are valid here, so the log holds the question and its answer but no
             // error; declining alone makes the call return false.
             return tabulateBinomial("2000", "0.5", ui, d);
         },
         {"question: Tamanho de amostra muito grande. Continua assim mesmo? -> no"}},
        {"Poisson both",
         calc(calculatePoisson, PoissonRequest{"0", "-1", E}),
         {"error: Respeite a condição: y > 0 ", kCondition}},
        {"Poisson bad text",
         calc(calculatePoisson, PoissonRequest{"3", "2.5", E}),
         {"error: Valores incorretos de k e/ou y!"}},
        {"Poisson table k negative",
         [](Interaction& ui, ReportDocument& d) { return tabulatePoisson("-1", ui, d); },
         {kCondition}},
        {"Poisson table bad text",
         [](Interaction& ui, ReportDocument& d) { return tabulatePoisson("", ui, d); },
         {"error: Valor incorreto de k!"}},
        {"Poisson table k too large",
         [](Interaction& ui, ReportDocument& d) { return tabulatePoisson("1e12", ui, d); },
         {"error: Valor de k muito grande para a tabela (k deve ser no máximo 1E9)!"}},
        {"normal variance zero",
         calc(calculateNormal, NormalRequest{"0", "0", P, "1"}),
         {"error: Valores inválidos de média e variância!"}},
        {"normal bad mean",
         calc(calculateNormal, NormalRequest{"a", "1", P, "1"}),
         {"error: Valores inválidos de média e variância!"}},
        {"normal bad xc",
         calc(calculateNormal, NormalRequest{"0", "1", P, ""}),
         {"error: Valor inválido de xc!"}},
        {"normal p one", calc(calculateNormal, NormalRequest{"0", "1", Q, "1"}), {badP}},
        {"t df zero", calc(calculateStudentT, StudentTRequest{"0", "0", P, "1"}), {badDf}},
        {"t bad df", calc(calculateStudentT, StudentTRequest{"v", "0", P, "1"}), {badDf}},
        {"t bad ncp", calc(calculateStudentT, StudentTRequest{"5", "x", P, "1"}), {badTc}},
        {"t bad tc", calc(calculateStudentT, StudentTRequest{"5", "0", P, "1.000,5"}), {badTc}},
        {"t p zero", calc(calculateStudentT, StudentTRequest{"5", "0", Q, "0"}), {badTp}},
        {"t quantile bad ncp", calc(calculateStudentT, StudentTRequest{"5", "", Q, "0.5"}), {badTp}},
        {"chi df zero", calc(calculateChiSquare, ChiSquareRequest{"0", "0", P, "1"}), {badChi}},
        {"chi ncp negative", calc(calculateChiSquare, ChiSquareRequest{"3", "-1", Q, "0.5"}), {badChi}},
        {"chi x2c zero",
         calc(calculateChiSquare, ChiSquareRequest{"3", "0", P, "0"}),
         {"error: Valor inválido de x2c!"}},
        {"chi p one", calc(calculateChiSquare, ChiSquareRequest{"3", "0", Q, "1"}), {badP}},
        {"F v1 zero", calc(calculateF, FRequest{"0", "5", P, "1"}), {badFdf}},
        {"F v2 above the limit", calc(calculateF, FRequest{"3", "3500001", P, "1"}), {badFdf}},
        {"F v1 not an integer", calc(calculateF, FRequest{"2.5", "5", P, "1"}), {badFdf}},
        {"F fc negative", calc(calculateF, FRequest{"3", "5", P, "-2"}), {"error: Valor inválido de fc!"}},
        {"F p zero", calc(calculateF, FRequest{"3", "5", Q, "0"}), {badP}},
        // A p so small that 1 - p is 1 used to give x = 0 (or any point) as its quantile.
        {"normal p below reach", calc(calculateNormal, NormalRequest{"0", "1", Q, "1e-30"}), {outOfReach}},
        {"t p below reach", calc(calculateStudentT, StudentTRequest{"10", "3", Q, "1e-30"}), {outOfReach}},
        {"chi p below reach", calc(calculateChiSquare, ChiSquareRequest{"3", "0", Q, "1e-30"}), {outOfReach}},
        {"F p below reach", calc(calculateF, FRequest{"3", "10", Q, "1e-30"}), {outOfReach}},
        // Numbers a double cannot hold came back as null results.
        {"normal xc beyond doubles",
         calc(calculateNormal, NormalRequest{"0", "1", P, "1e4000"}),
         {"error: Valor inválido de xc!"}},
        {"t tc beyond doubles", calc(calculateStudentT, StudentTRequest{"10", "2", P, "1e4000"}), {badTc}},
        // Where the non-central t's series does not reach its value: P(T >= 2) was 0 for v = 1e-20,
        // and a quantile for delta = 1e6 never ended.
        {"t df too small", calc(calculateStudentT, StudentTRequest{"1e-20", "1", P, "2"}), {badDf}},
        {"t ncp too large", calc(calculateStudentT, StudentTRequest{"10", "1e6", P, "2"}), {badTc}},
        {"t quantile ncp too large",
         calc(calculateStudentT, StudentTRequest{"10", "-1e6", Q, "0.05"}),
         {badTp}},
    };
    for (const auto& c : cases) {
        ScriptedInteraction ui;
        ReportDocument startup;
        // Text already in the document lets the last check catch a refusal that clears the report
        // as well as one that appends to it.
        startup.append("título\r\n");
        EXPECT_FALSE(c.click(ui, startup)) << c.what;
        EXPECT_EQ(ui.log(), c.log) << c.what;
        EXPECT_EQ(startup.text(), "título\r\n") << c.what;
    }
}

// Accepted values at or near the limits, several of them paired with a refused one in the table
// above. All calls share one log, which is checked once at the end.
TEST(CalculatorMessages, LimitsThatAreStillAccepted) {
    ScriptedInteraction ui;
    ReportDocument d;
    EXPECT_TRUE(calculateBinomial({"5", "5", "0.5", E}, ui, d)) << "n equal to y";
    // The decimal comma is a decimal mark in every box.
    EXPECT_TRUE(calculateBinomial({"20", "1", "0,05", E}, ui, d)) << "P with a comma";
    // A comma alone is a decimal mark, while "1.000,5", with both marks, is refused above.
    EXPECT_TRUE(calculateStudentT({"5", "0,5", P, "1,5"}, ui, d)) << "tc and the non-centrality with a comma";
    // One more, 3500001, is refused.
    EXPECT_TRUE(calculateF({"1", "3500000", P, "2"}, ui, d)) << "largest denominator";
    // x2c only has to be above zero: 1e-300 passes where "0" does not.
    EXPECT_TRUE(calculateChiSquare({"3", "0", P, "1e-300"}, ui, d)) << "tiny x2c";
    EXPECT_TRUE(tabulatePoisson("1e9", ui, d)) << "largest table mean";
    EXPECT_TRUE(calculateStudentT({"10", "1000", Q, "0.5"}, ui, d)) << "largest non-centrality";
    EXPECT_TRUE(calculateStudentT({"1e-10", "1", P, "2"}, ui, d)) << "smallest degrees of freedom";
    // 1 - 1e-15 still differs from 1 in a double, whereas 1 - 1e-30 rounds to 1.
    EXPECT_TRUE(calculateNormal({"0", "1", Q, "1e-15"}, ui, d)) << "small p within reach";
    // Acceptance must also be silent: a question or warning from any call above would show up
    // here.
    EXPECT_TRUE(ui.log().empty());
}
