// The studentized range: the quantile against published tables and against the distribution
// function computed here by adaptive quadrature of its defining double integral, the distribution
// function itself, the truncation switch at v = 7, and the fault results.

#include "NumericTestSupport.h"

#include "numeric/Distributions.h"

#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <gtest/gtest.h>

using namespace kolpex;
using kolpex::test::relativeError;
using kolpex::test::WorstError;

namespace {

// P(Q(r, v) <= q) = integral over s of f_v(s) W(q s), with W(w) = r integral phi(z) (Phi(z) -
// Phi(z - w))^(r - 1) dz the range distribution of r standard normals and f_v the density of
// sqrt(chi-square_v / v). Adaptive Gauss-Kronrod in double precision: about 1e-9.
double rangeOfNormals(double w, double r) {
    if (w <= 0)
        return 0;
    const boost::math::normal_distribution<double> normal;
    auto integrand = [&](double z) {
        const double d = boost::math::cdf(normal, z) - boost::math::cdf(normal, z - w);
        return d <= 0 ? 0.0 : r * boost::math::pdf(normal, z) * std::pow(d, r - 1);
    };
    return boost::math::quadrature::gauss_kronrod<double, 31>::integrate(integrand, -12.0, 12.0 + w, 12,
                                                                         1e-12);
}

double referenceCdf(double q, double v, double r) {
    if (v > 1e7)
        return rangeOfNormals(q, r);
    const double logNorm = (v / 2) * std::log(v) - boost::math::lgamma(v / 2) - (v / 2 - 1) * std::log(2.0);
    auto integrand = [&](double s) {
        if (s <= 0)
            return 0.0;
        return std::exp(logNorm + (v - 1) * std::log(s) - v * s * s / 2) * rangeOfNormals(q * s, r);
    };
    const double sd = 1 / std::sqrt(2 * v);
    const double lo = v < 50 ? 0.0 : std::max(0.0, 1 - 40 * sd);
    const double hi = v < 50 ? 20.0 : 1 + 40 * sd;
    return boost::math::quadrature::gauss_kronrod<double, 15>::integrate(integrand, lo, hi, 10, 1e-9);
}

} // namespace

// Harter's tables of the upper 5 % points (3.877 for r = 3, v = 10 and 4.232 for r = 5, v = 20).
// The truncation constants put the system's quantile within 2 units of the third decimal.
TEST(StudentizedRangeQuantile, PublishedTableValues) {
    int fault = -1;
    EXPECT_NEAR(StudentizedRangeQuantile(0.95L, 10, 3, fault), 3.877L, 0.0025L);
    EXPECT_EQ(fault, kFaultNone);
    EXPECT_NEAR(StudentizedRangeQuantile(0.95L, 20, 5, fault), 4.232L, 0.0025L);
    EXPECT_EQ(fault, kFaultNone);
}

// r = 2 is sqrt(2) times the t quantile at (1 + p)/2 and leaves the fault code alone.
TEST(StudentizedRangeQuantile, TwoMeansIsScaledStudentT) {
    int fault = 7;
    EXPECT_NEAR(StudentizedRangeQuantile(0.95L, 10, 2, fault), std::sqrt(2.0L) * 2.22814L, 1e-5L);
    EXPECT_EQ(fault, 7);
    for (Extended v : {1.0L, 3.0L, 10.0L, 25.9L, 1000.0L}) {
        for (Extended p : {0.9L, 0.95L, 0.99L}) {
            const Extended t = boost::math::quantile(
                boost::math::students_t_distribution<Extended>(std::trunc(v)), (1 + p) / 2);
            EXPECT_LE(relativeError(StudentizedRangeQuantile(p, v, 2, fault), std::sqrt(2.0L) * t), 1.5e-4L)
                << v << ' ' << p;
        }
    }
}

// The quantile solves the system's distribution function to the search's tolerance; against the
// exact distribution function its probability is off by the truncation of AS 190 (1e-4 to 5e-4).
TEST(StudentizedRangeQuantile, ProbabilityAtTheQuantile) {
    WorstError error("StudentizedRangeQuantile: |exact P(Q <= q) - p|");
    struct Case {
        double p, v, r;
    };
    const Case cases[] = {{0.95, 1, 3},  {0.95, 2, 10}, {0.99, 5, 4},  {0.95, 7, 20},   {0.95, 8, 6},
                          {0.90, 10, 3}, {0.95, 24, 5}, {0.99, 60, 8}, {0.95, 120, 50}, {0.95, 1e6, 100}};
    for (const Case& c : cases) {
        int fault = -1;
        const Extended q = StudentizedRangeQuantile(c.p, c.v, c.r, fault);
        EXPECT_EQ(fault, kFaultNone);
        error.note(referenceCdf(static_cast<double>(q), c.v, c.r) - c.p, c.p, c.v, c.r);
    }
    error.expectAtMost(6e-4L);
}

TEST(StudentizedRangeCdf, AccuracyAgainstTheDoubleIntegral) {
    WorstError tight("StudentizedRangeCdf absolute, 2 <= v <= 7"),
        published("StudentizedRangeCdf absolute, v > 7");
    for (double v : {2.0, 5.0, 7.0, 8.0, 10.0, 30.0, 1000.0}) {
        for (double r : {3.0, 10.0}) {
            for (double q : {1.0, 2.5, 4.0, 5.5, 8.0, 11.5}) {
                int fault = -1;
                const Extended e = StudentizedRangeCdf(q, v, r, fault) - referenceCdf(q, v, r);
                EXPECT_EQ(fault, kFaultNone);
                (v <= 7 ? tight : published).note(e, q, v, r);
            }
        }
    }
    tight.expectAtMost(5e-5L);
    published.expectAtMost(3e-4L);
}

// Up to v = 7 the tighter cut-offs sum more terms: at q = 10, r = 3 the two rules differ by about
// 1.8e-4 while the exact probabilities at v = 7 and 7.0001 agree to 1e-8.
TEST(StudentizedRangeCdf, TruncationSwitchesAboveSevenDegrees) {
    int fault = 0;
    const Extended atSeven = StudentizedRangeCdf(10, 7, 3, fault);
    const Extended justAbove = StudentizedRangeCdf(10, 7.0001L, 3, fault);
    EXPECT_GT(atSeven - justAbove, 5e-5L);
    EXPECT_LT(std::fabs(referenceCdf(10, 7, 3) - referenceCdf(10, 7.0001, 3)), 1e-7);
}

TEST(StudentizedRangeCdf, FaultsAndTheOrigin) {
    int fault = -1;
    EXPECT_EQ(StudentizedRangeCdf(0, 10, 3, fault), 0.0L);
    EXPECT_EQ(fault, kFaultNone);
    EXPECT_EQ(StudentizedRangeCdf(-2, 10, 3, fault), 0.0L);
    EXPECT_EQ(fault, kFaultNone);
    EXPECT_EQ(StudentizedRangeCdf(3, 0.5L, 3, fault), 0.0L);
    EXPECT_EQ(fault, kFaultBadArguments);
    EXPECT_EQ(StudentizedRangeCdf(3, 10, 1.5L, fault), 0.0L);
    EXPECT_EQ(fault, kFaultBadArguments);
}

TEST(StudentizedRangeQuantile, BadArgumentsGiveZeroWithFaultOne) {
    int fault = -1;
    EXPECT_EQ(StudentizedRangeQuantile(0.95L, 10, 1, fault), 0.0L);
    EXPECT_EQ(fault, kFaultBadArguments);
    EXPECT_EQ(StudentizedRangeQuantile(0.95L, 0.5L, 4, fault), 0.0L);
    EXPECT_EQ(fault, kFaultBadArguments);
    // r = 2 with v < 1 would reach the t quantile with 0 degrees of freedom (not a number).
    EXPECT_EQ(StudentizedRangeQuantile(0.95L, 0.5L, 2, fault), 0.0L);
    EXPECT_EQ(fault, kFaultBadArguments);
}

// A probability the distribution function never reaches, or one below its value at 0.1, ends the
// search with fault 9 instead of running for ever.
TEST(StudentizedRangeQuantile, UnreachableProbabilityEndsWithFaultNine) {
    int fault = -1;
    EXPECT_EQ(StudentizedRangeQuantile(1.5L, 1e7L, 3, fault), 0.0L);
    EXPECT_EQ(fault, kFaultInSearch);
    fault = -1;
    EXPECT_EQ(StudentizedRangeQuantile(-0.2L, 30, 3, fault), 0.0L);
    EXPECT_EQ(fault, kFaultInSearch);
}

// AS 190's starting value with the constant 0.8843. By hand for p = 0.95, v = 10, r = 3:
// t = 1.959964 + (1.959964^3 + 1.959964)/40 = 2.197191; Q = 0.8843 - 0.2368 t - 0.1214 + 0.1208 t
// = 0.508026; t (Q ln 2 + 1.4142) = 3.880979.
TEST(StudentizedRangeStart, HandCalculation) {
    EXPECT_NEAR(StudentizedRangeStart(0.95L, 10, 3), 3.880979L, 2e-6L);
    // v >= 120 drops both corrections: t = 1.959964, Q = 0.8843 - 0.2368 t = 0.420180;
    // t (0.420180 ln 4 + 1.4142) = 3.913448.
    EXPECT_NEAR(StudentizedRangeStart(0.95L, 200, 5), 3.913448L, 2e-6L);
}
