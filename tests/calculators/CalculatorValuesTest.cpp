// The calculators' results against independent values: Boost.Math for the exact distributions, and
// the worked cases the calculators are known by.

#include "calculators/BinomialCalculator.h"
#include "calculators/ChiSquareCalculator.h"
#include "calculators/FCalculator.h"
#include "calculators/NormalCalculator.h"
#include "calculators/PoissonCalculator.h"
#include "calculators/StudentTCalculator.h"
#include "core/ScriptedInteraction.h"

#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/non_central_chi_squared.hpp>
#include <boost/math/distributions/non_central_t.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/poisson.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

using namespace kolpex;
namespace bm = boost::math;

namespace {

// Reads a calculator's result field back as a number; strtold skips the blanks that right-align
// it. An empty result records a failure and gives -1, which no probability can be, so the
// comparison that follows fails as well.
long double number(const std::optional<std::string>& field) {
    // EXPECT rather than ASSERT, because the fatal form can only be used in functions returning
    // void. The next line therefore has to cope with an empty field itself.
    EXPECT_TRUE(field.has_value());
    return field ? std::strtold(field->c_str(), nullptr) : -1.0L;
}

// The allowed error scales with the expected value: 0.0009765625 at 1e-15 leaves about 1e-18.
// Multiplying instead of dividing keeps an expected 0 meaningful (it then demands equality), and a
// NaN result fails because the comparison is false.
void expectRelative(long double got, long double want, long double tol, const std::string& what) {
    EXPECT_LE(std::fabs(got - want), tol * std::fabs(want)) << what << ": got " << got << " want " << want;
}

// A plain struct built inside each test body, so neither messages nor report text carry over from
// one test to the next. Within a test the log accumulates over all calls, which is what the
// closing log checks rely on.
struct Fixture {
    ScriptedInteraction ui;
    ReportDocument startup;
};

} // namespace

TEST(CalculatorValues, WorkedCases) {
    Fixture f;
    // 0.5^10, exact.
    expectRelative(number(calculateBinomial({"10", "0", "0.5", DiscreteEvent::Equal}, f.ui, f.startup)),
                   0.0009765625L, 1e-15L, "binomial n 10 y 0");
    // P(Y <= 2) for mean 3 = e^-3 (1 + 3 + 4.5) = 0.42319008112684353.
    expectRelative(number(calculatePoisson({"3", "2", DiscreteEvent::AtMost}, f.ui, f.startup)),
                   0.42319008112684353L, 1e-14L, "Poisson k 3 y 2");
    // The normal fields show 10 decimals (probability) and 8 (quantile).
    EXPECT_EQ(calculateNormal({"0", "1", CalculatorMode::Probability, "1.96"}, f.ui, f.startup),
              "      0.0249978951");
    // The quantile is for the upper tail, P(X > xc) = 0.025, hence +1.96 and not -1.96. Comparing
    // the text itself also pins the padding: both normal fields are 18 characters wide.
    EXPECT_EQ(calculateNormal({"0", "1", CalculatorMode::Quantile, "0.025"}, f.ui, f.startup),
              "        1.95996398");
    // Mean 5, variance 4: 5 + 2 z = 8.919927969080108.
    EXPECT_EQ(calculateNormal({"5", "4", CalculatorMode::Quantile, "0.025"}, f.ui, f.startup),
              "        8.91992797");
    // One check at the end covers every call above: a refusal, notice or question from any of them
    // would have left a line.
    EXPECT_TRUE(f.ui.log().empty());
}

// Tolerances here are absolute because the grid reaches exact zeros: with y = n, P(Y > y) is 0,
// and a relative bound would then demand perfect equality.
TEST(CalculatorValues, DiscreteEventsMatchTheExactDistributions) {
    Fixture f;
    // The y values are both ends and the middle of the range. For n = 1 the middle, 1 / 2, is 0
    // again, so that case simply runs twice.
    for (const int n : {1, 7, 30})
        for (const long double P : {0.1L, 0.5L, 0.93L})
            for (const int y : {0, n / 2, n}) {
                const bm::binomial_distribution<long double> B(n, P);
                // std::to_string writes six decimals, so 0.93 goes in as "0.930000". A P added to
                // the list needs at most six decimals, or the calculator and the reference B would
                // work with different values.
                const std::string ns = std::to_string(n), ys = std::to_string(y), Ps = std::to_string(P);
                const std::string what = "binomial n " + ns + " y " + ys + " P " + Ps;
                // Varies only the event, so the three checks below see the same n, y and P.
                const auto at = [&](DiscreteEvent e) {
                    return number(calculateBinomial({ns, ys, Ps, e}, f.ui, f.startup));
                };
                // The incomplete beta behind the binomial is good to about 1e-14.
                EXPECT_NEAR(at(DiscreteEvent::Equal), bm::pdf(B, y), 5e-14L) << what;
                EXPECT_NEAR(at(DiscreteEvent::AtMost), bm::cdf(B, y), 5e-14L) << what;
                // The complement is evaluated as an upper tail directly; forming 1 - cdf would
                // lose the digits of a small tail.
                EXPECT_NEAR(at(DiscreteEvent::Greater), bm::cdf(bm::complement(B, y)), 5e-14L) << what;
            }
    // The grid pairs small means with large y and the reverse. P(Y = 0) for k = 40.5 is e^-40.5,
    // about 2.6e-18, far below the tolerance, so such corners only show that the result is
    // practically 0.
    for (const long double k : {0.25L, 3.0L, 40.5L})
        for (const int y : {0, 3, 60}) {
            const bm::poisson_distribution<long double> Po(k);
            const std::string ks = std::to_string(k), ys = std::to_string(y);
            const std::string what = "Poisson k " + ks + " y " + ys;
            const auto at = [&](DiscreteEvent e) {
                return number(calculatePoisson({ks, ys, e}, f.ui, f.startup));
            };
            // The bound grows from 1e-14 to at most 2e-14 as the probability nears 1; for k = 3
            // and y = 3 the probability is 0.224 and the bound 1.224e-14.
            EXPECT_NEAR(at(DiscreteEvent::Equal), bm::pdf(Po, y), 1e-14L * (1 + bm::pdf(Po, y))) << what;
            EXPECT_NEAR(at(DiscreteEvent::AtMost), bm::cdf(Po, y), 1e-14L) << what;
            EXPECT_NEAR(at(DiscreteEvent::Greater), bm::cdf(bm::complement(Po, y)), 1e-14L) << what;
        }
    EXPECT_TRUE(f.ui.log().empty());
}

TEST(CalculatorValues, NoncentralTAgreesWithBoost) {
    Fixture f;
    // The inputs stay text so that the calculator and std::stold start from the same characters.
    // The rows mix a fractional df, a zero and a negative non-centrality, and points on both sides
    // of 0.
    struct Case {
        const char* df;
        const char* ncp;
        const char* t;
    } cases[] = {
        {"10", "1", "2"}, {"10", "0", "-1.5"}, {"3.5", "2", "4"}, {"40", "-1.5", "-3"}, {"1", "0.5", "8"}};
    for (const auto& c : cases) {
        const bm::non_central_t_distribution<long double> T(std::stold(c.df), std::stold(c.ncp));
        const std::string what = std::string("t df ") + c.df + " ncp " + c.ncp + " tc " + c.t;
        // The calculator gives the upper tail P(T > tc), so the reference is the complement and
        // not the cdf.
        const long double p =
            number(calculateStudentT({c.df, c.ncp, CalculatorMode::Probability, c.t}, f.ui, f.startup));
        expectRelative(p, bm::cdf(bm::complement(T, std::stold(c.t))), 1e-9L, what);
        // The quantile mode inverts the same probability.
        const long double tc =
            number(calculateStudentT({c.df, c.ncp, CalculatorMode::Quantile, "0.05"}, f.ui, f.startup));
        // The 5% point does not depend on the row's t; each row contributes its own df and
        // non-centrality to this check.
        expectRelative(tc, bm::quantile(bm::complement(T, 0.05L)), 1e-9L, what + " quantile");
    }
    // P(T > 2) for 10 df and non-centrality 1 is about 1 - 0.8076.
    EXPECT_NEAR(number(calculateStudentT({"10", "1", CalculatorMode::Probability, "2"}, f.ui, f.startup)),
                0.1924L, 5e-5L);
    EXPECT_TRUE(f.ui.log().empty());
}

TEST(CalculatorValues, StudentTAboveTheLargestDfIsTheCentralNormalWithANotice) {
    Fixture f;
    // Default construction gives mean 0 and standard deviation 1, the limit of the central t.
    const bm::normal_distribution<long double> Z;
    // Both non-centralities must give the same answers, since the value is ignored on this path.
    // Were 3 taken into account, P(T > 1) would be near P(Z > -2) = 0.977 instead of 0.159.
    for (const char* ncp : {"0", "3"}) {
        expectRelative(
            number(calculateStudentT({"1e16", ncp, CalculatorMode::Probability, "1"}, f.ui, f.startup)),
            bm::cdf(bm::complement(Z, 1.0L)), 1e-13L, "t 1e16 probability");
        expectRelative(
            number(calculateStudentT({"1e16", ncp, CalculatorMode::Quantile, "0.025"}, f.ui, f.startup)),
            1.959963984540054L, 1e-14L, "t 1e16 quantile");
    }
    // Two passes of the loop, each a probability followed by a quantile, give four notices in
    // alternating order.
    const std::vector<std::string> expected = {"info: Importante: devido ao alto valor dos graus de "
                                               "liberdade apenas a probabilidade do t central foi obtida!",
                                               "info: Importante: devido ao alto valor dos graus de "
                                               "liberdade apenas o quantil do t central foi obtido!",
                                               "info: Importante: devido ao alto valor dos graus de "
                                               "liberdade apenas a probabilidade do t central foi obtida!",
                                               "info: Importante: devido ao alto valor dos graus de "
                                               "liberdade apenas o quantil do t central foi obtido!"};
    // Comparing the whole log catches a missing, repeated or reordered notice.
    EXPECT_EQ(f.ui.log(), expected);
    // 1e15 itself still takes the non-central path and says nothing.
    f.ui.clearLog();
    // The returned value is not looked at; the boundary case matters only for its silence, which
    // is why the four earlier notices had to be cleared first.
    calculateStudentT({"1e15", "0", CalculatorMode::Probability, "1"}, f.ui, f.startup);
    EXPECT_TRUE(f.ui.log().empty());
}

TEST(CalculatorValues, ChiSquareAgreesWithBoost) {
    Fixture f;
    struct Case {
        const char* df;
        const char* ncp;
        const char* x;
    } cases[] = {
        {"5", "2", "3"}, {"1", "0", "3.841458820694124"}, {"12.5", "7.3", "30"}, {"3", "3.9", "0.5"}};
    for (const auto& c : cases) {
        // A non-centrality of 0 takes its reference from the central distribution, the others from
        // the non-central one. The row with 1 df and x = 3.8414588 is the familiar 5% point, so
        // its probability is 0.05.
        const long double df = std::stold(c.df), lambda = std::stold(c.ncp), x = std::stold(c.x);
        const long double want =
            lambda == 0 ? bm::cdf(bm::complement(bm::chi_squared_distribution<long double>(df), x))
                        : bm::cdf(bm::complement(
                              bm::non_central_chi_squared_distribution<long double>(df, lambda), x));
        expectRelative(
            number(calculateChiSquare({c.df, c.ncp, CalculatorMode::Probability, c.x}, f.ui, f.startup)),
            want, 1e-10L, std::string("chi-square df ") + c.df + " ncp " + c.ncp + " x " + c.x);
    }
    // The quantile mode is the central quantile whatever the non-centrality says.
    for (const char* ncp : {"0", "5"})
        expectRelative(
            number(calculateChiSquare({"4", ncp, CalculatorMode::Quantile, "0.05"}, f.ui, f.startup)),
            bm::quantile(bm::complement(bm::chi_squared_distribution<long double>(4), 0.05L)), 1e-12L,
            "chi-square quantile");
    // Above 150000 degrees of freedom Wilson-Hilferty answers, within its own accuracy there.
    expectRelative(
        number(calculateChiSquare({"200000", "0", CalculatorMode::Quantile, "0.05"}, f.ui, f.startup)),
        bm::quantile(bm::complement(bm::chi_squared_distribution<long double>(200000), 0.05L)), 1e-7L,
        "chi-square quantile, Wilson-Hilferty");
    // Unlike Student's t with huge degrees of freedom, ignoring the non-centrality or switching to
    // the approximation raises no notice here.
    EXPECT_TRUE(f.ui.log().empty());
}

TEST(CalculatorValues, FAgreesWithBoostWithinTheSeriesAccuracy) {
    Fixture f;
    struct Case {
        const char* v1;
        const char* v2;
        const char* fc;
        // For 1 and 2 df at F = 2 the probability is 1 - sqrt(2)/2 = 0.2929. Rounding to 8
        // decimals can shift it by 5e-9, which is 1.7e-8 relative and just inside the 2e-8 of that
        // row.
        long double tolerance; // relative, on the probability and the quantile
    } cases[] = {// One degree of freedom goes through the closed t forms: exact to the field's 8 decimals.
                 {"1", "2", "2", 2e-8L},
                 // The series stops at 5e-6 and its Stirling log-gamma is good to 1e-5 at 1.5.
                 {"3", "10", "2.5", 2e-4L},
                 {"14", "11", "2.25", 2e-4L},
                 // Beyond 25000 degrees of freedom Peizer and Pratt's approximation answers.
                 {"30000", "40", "1.3", 5e-3L},
                 {"5", "30000", "2", 5e-3L}};
    for (const auto& c : cases) {
        // The numerator's degrees of freedom come first, as in the calculator's boxes; swapping
        // them would describe a different distribution.
        const bm::fisher_f_distribution<long double> F(std::stold(c.v1), std::stold(c.v2));
        const std::string what = std::string("F ") + c.v1 + "," + c.v2 + " at " + c.fc;
        expectRelative(number(calculateF({c.v1, c.v2, CalculatorMode::Probability, c.fc}, f.ui, f.startup)),
                       bm::cdf(bm::complement(F, std::stold(c.fc))), c.tolerance, what);
        // The quantile is taken at 5% whatever the row's fc, but under the same tolerance as the
        // probability.
        expectRelative(number(calculateF({c.v1, c.v2, CalculatorMode::Quantile, "0.05"}, f.ui, f.startup)),
                       bm::quantile(bm::complement(F, 0.05L)), c.tolerance, what + " quantile");
    }
    // The rows with 30000 degrees of freedom must be silent too: the change of method is not
    // announced.
    EXPECT_TRUE(f.ui.log().empty());
}
