// Interval computations against independent evaluations: Boost.Math quantiles and the published
// formulas written out again here.

#include "estimation/DifferenceOfMeans.h"
#include "estimation/ProportionIntervals.h"
#include "estimation/SampleMoments.h"
#include "estimation/SingleSampleIntervals.h"

#include <boost/math/distributions/beta.hpp>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace kolpex;
namespace bm = boost::math;
using L = long double;

TEST(EstimationValues, WorkedIntervals) {
    // Mean 10, n 25, s2 4: t(24, 0.975) = 2.0639, [9.1744; 10.8256].
    const Interval m = meanInterval(10, 4, 25, 0.05L);
    EXPECT_NEAR(m.lower, 9.1744L, 5e-5L);
    EXPECT_NEAR(m.upper, 10.8256L, 5e-5L);
    // CV 0.2, n 10: u1 = 19.0228, u2 = 2.7004, LI = 0.13615, LS = 0.37875.
    const ChiSquarePair q = chiSquarePair(9, 0.05L);
    EXPECT_NEAR(q.u1, 19.0228L, 5e-5L);
    EXPECT_NEAR(q.u2, 2.7004L, 5e-5L);
    const Interval cv = cvInterval(0.2L, 10, q);
    EXPECT_NEAR(cv.lower, 0.13615L, 5e-6L);
    EXPECT_NEAR(cv.upper, 0.37875L, 5e-6L);
}

TEST(EstimationValues, VarianceAndStandardDeviationIntervalsUseTheChiSquareQuantiles) {
    for (const int n : {2, 5, 21, 400})
        for (const L alpha : {0.05L, 0.01L}) {
            const bm::chi_squared_distribution<L> C(n - 1);
            const L u1 = bm::quantile(C, 1 - alpha / 2), u2 = bm::quantile(C, alpha / 2);
            const Interval v = varianceInterval(9, n, chiSquarePair(n - 1, alpha));
            // The iterative quantile stops at 5e-7 relative; at 1 df its log-gamma carries sqrt(pi)
            // to five digits, which leaves about 1e-5.
            EXPECT_NEAR(v.lower, (n - 1) * 9 / u1, 1e-5L * v.lower) << n;
            EXPECT_NEAR(v.upper, (n - 1) * 9 / u2, 1e-5L * v.upper) << n;
            const Interval s = standardDeviationInterval(3, n, chiSquarePair(n - 1, alpha));
            EXPECT_NEAR(s.lower, 3 * std::sqrt((n - 1) / u1), 1e-5L * s.lower) << n;
            EXPECT_NEAR(s.upper, 3 * std::sqrt((n - 1) / u2), 1e-5L * s.upper) << n;
        }
}

namespace {

// The eight intervals as published, with exact quantiles from Boost.
Interval reference(ProportionMethod m, int y, int n, L alpha) {
    const L Y = y, N = n;
    const L z = bm::quantile(bm::normal_distribution<L>(), 1 - alpha / 2);
    const L ph = Y / N, p1 = (Y - 0.5L) / N, p2 = (Y + 0.5L) / N;
    Interval r{0, 1};
    switch (m) {
    case ProportionMethod::Exact: // Clopper-Pearson from beta quantiles
        if (y > 0)
            r.lower = bm::quantile(bm::beta_distribution<L>(Y, N - Y + 1), alpha / 2);
        if (y < n)
            r.upper = bm::quantile(bm::beta_distribution<L>(Y + 1, N - Y), 1 - alpha / 2);
        break;
    case ProportionMethod::Normal: // Wald, for every y
        r = {ph - z * std::sqrt(ph * (1 - ph) / N), ph + z * std::sqrt(ph * (1 - ph) / N)};
        break;
    case ProportionMethod::ArcSine: { // angular scale, kept inside [0, pi/2]
        const L a = std::asin(std::sqrt(ph)), c = z / (2 * std::sqrt(N));
        const L lo = std::max<L>(a - c, 0), hi = std::min<L>(a + c, std::numbers::pi_v<L> / 2);
        r = {std::sin(lo) * std::sin(lo), std::sin(hi) * std::sin(hi)};
        break;
    }
    case ProportionMethod::Poisson: // Garwood: chi2(2y, a/2)/(2n), chi2(2y + 2, 1 - a/2)/(2n)
        if (y > 0)
            r.lower = bm::quantile(bm::chi_squared_distribution<L>(2 * Y), alpha / 2) / (2 * N);
        if (y < n)
            r.upper = bm::quantile(bm::chi_squared_distribution<L>(2 * Y + 2), 1 - alpha / 2) / (2 * N);
        break;
    case ProportionMethod::Blyth: // continuity-corrected score interval
        if (y > 0)
            r.lower = (p1 + z * z / (2 * N) - z * std::sqrt(p1 * (1 - p1) / N + z * z / (4 * N * N))) /
                      (1 + z * z / N);
        if (y < n)
            r.upper = (p2 + z * z / (2 * N) + z * std::sqrt(p2 * (1 - p2) / N + z * z / (4 * N * N))) /
                      (1 + z * z / N);
        break;
    case ProportionMethod::Hall:
        if (y > 0)
            r.lower = p1 - z * std::sqrt(p1 * (1 - p1) / N) + (z * z + 0.5L) / (3 * N) * (1 - 2 * p1);
        if (y < n)
            r.upper = p2 + z * std::sqrt(p2 * (1 - p2) / N) + (z * z + 0.5L) / (3 * N) * (1 - 2 * p2);
        break;
    case ProportionMethod::Molenaar: {
        const L B = z * z, C = (B + 2) / 3, R = (7 - B) / (18 * N);
        if (y > 0)
            r.lower = (((1 - B) / (3 * N) + 1) * (Y - 1) + C + (1 - B) / (6 * N) -
                       z * std::sqrt((N - Y + 1) * Y / N * (R + 1) - R * (N + 1))) /
                      (C + N);
        if (y < n)
            r.upper = (((1 - B) / (3 * N) + 1) * Y + C + (1 - B) / (6 * N) +
                       z * std::sqrt((Y + 1) * (N - Y) / N * (R + 1) - R * (N + 1))) /
                      (C + N);
        break;
    }
    case ProportionMethod::Pratt: // as tabulated by Vollset (1993)
        if (y > 0) {
            const L A = std::pow(Y / (N - Y + 1), 2), B = 81 * Y * (N - Y + 1) - 9 * N - 8,
                    C = 3 * z * std::sqrt(9 * Y * (N - Y + 1) * (9 * N + 5 - z * z) + N + 1),
                    D = 81 * Y * Y - 9 * Y * (2 + z * z) + 1;
            r.lower = 1 / (1 + A * std::pow((B + C) / D, 3));
        }
        if (y < n) {
            const L A = std::pow((Y + 1) / (N - Y), 2), B = 81 * (Y + 1) * (N - Y) - 9 * N - 8,
                    C = -3 * z * std::sqrt(9 * (Y + 1) * (N - Y) * (9 * N + 5 - z * z) + N + 1),
                    D = 81 * (Y + 1) * (Y + 1) - 9 * (Y + 1) * (2 + z * z) + 1;
            r.upper = 1 / (1 + A * std::pow((B + C) / D, 3));
        }
        break;
    }
    return r;
}

} // namespace

TEST(EstimationValues, EveryProportionIntervalMatchesItsPublishedFormula) {
    struct Case {
        int y, n;
    } cases[] = {{0, 10}, {1, 2}, {3, 20}, {10, 10}, {17, 40}, {99, 100}};
    for (const auto& c : cases)
        for (const L alpha : {0.05L, 0.01L})
            for (const ProportionMethod m : kProportionMethods) {
                const Interval got = proportionInterval(m, c.y, c.n, alpha);
                const Interval want = reference(m, c.y, c.n, alpha);
                // The exact interval inverts F by a secant that stops within 1e-4, on a series good
                // to about 1e-5; the Poisson one uses the chi-square quantile good to 5e-7; the
                // rest depend on z alone.
                const L tol = m == ProportionMethod::Exact     ? 2e-5L
                              : m == ProportionMethod::Poisson ? 1e-6L
                                                               : 1e-13L;
                const std::string what = std::string(proportionMethodName(m)) + " y " + std::to_string(c.y) +
                                         " n " + std::to_string(c.n) + " alpha " +
                                         std::to_string(double(alpha));
                EXPECT_NEAR(got.lower, want.lower, tol) << what;
                EXPECT_NEAR(got.upper, want.upper, tol) << what;
            }
}

TEST(EstimationValues, ProportionLimitsAtZeroAndAtN) {
    const L alpha = 0.05L;
    // y = 0: every lower limit is 0, the Wald interval is [0; 0]; the exact upper limit is
    // 1 - (alpha/2)^(1/n). y = n: the exact lower limit is (alpha/2)^(1/n), the upper limits are 1.
    for (const ProportionMethod m : kProportionMethods) {
        EXPECT_EQ(proportionInterval(m, 0, 10, alpha).lower, 0) << proportionMethodName(m);
        EXPECT_EQ(proportionInterval(m, 10, 10, alpha).upper, 1) << proportionMethodName(m);
    }
    EXPECT_EQ(proportionInterval(ProportionMethod::Normal, 0, 10, alpha).upper, 0);
    EXPECT_NEAR(proportionInterval(ProportionMethod::Exact, 0, 10, alpha).upper, 1 - std::pow(0.025L, 0.1L),
                2e-5L);
    EXPECT_NEAR(proportionInterval(ProportionMethod::Exact, 10, 10, alpha).lower, std::pow(0.025L, 0.1L),
                2e-5L);
    // The arcsine interval keeps its estimate: at y = 0 it runs from 0 up, at y = n up to 1.
    const Interval a0 = proportionInterval(ProportionMethod::ArcSine, 0, 10, alpha);
    EXPECT_LT(a0.lower, a0.upper);
    const Interval an = proportionInterval(ProportionMethod::ArcSine, 10, 10, alpha);
    EXPECT_LT(an.lower, an.upper);
}

TEST(EstimationValues, DifferenceOfMeans) {
    // Equal variances and sizes: Fc = 1, P = 0.5, declared equal.
    const VarianceRatioTest eq = varianceRatioTest({10, 12, 9, 12, 4, 4});
    EXPECT_EQ(eq.Fc, 1);
    EXPECT_NEAR(eq.P, 0.5L, 1e-5L);
    EXPECT_FALSE(eq.unequal);
    // The larger variance goes on top with its own degrees of freedom.
    const VarianceRatioTest big = varianceRatioTest({10, 8, 9, 21, 1, 9});
    EXPECT_EQ(big.Fc, 9);
    EXPECT_EQ(big.V1, 20);
    EXPECT_EQ(big.V2, 7);
    EXPECT_TRUE(big.unequal); // P(F(20, 7) > 9) = 0.0035 (Boost)

    // Intervals against Boost's t quantiles (the system's t quantile is within 1e-6 from 20 df on).
    const TwoSamples s{10, 12, 9, 15, 4, 9};
    const L d = 1;
    const L sp = (11 * 4 + 14 * 9) / 25.0L;
    const L t = bm::quantile(bm::students_t_distribution<L>(25), 0.975L);
    const Interval pooled = pooledDifferenceInterval(s, 0.05L);
    EXPECT_NEAR(pooled.upper - d, t * std::sqrt((1 / 12.0L + 1 / 15.0L) * sp), 5e-6L);
    EXPECT_NEAR(pooled.lower + pooled.upper, 2 * d, 1e-15L);
    const L a = 4 / 12.0L, b = 9 / 15.0L;
    const L nu = (a + b) * (a + b) / (a * a / 11 + b * b / 14);
    EXPECT_NEAR(welchDegreesOfFreedom(s), nu, 1e-15L);
    const Interval welch = welchDifferenceInterval(s, 0.05L);
    EXPECT_NEAR(welch.upper - d, bm::quantile(bm::students_t_distribution<L>(nu), 0.975L) * std::sqrt(a + b),
                5e-6L);
}

TEST(EstimationValues, MomentsKeepTheirDigitsUnderALargeOffset) {
    // {2, 4, 4, 4, 5, 5, 7, 9}: mean 5, sum of squared deviations 32, M3 = 42/8, M4 = 356/8, so
    // sqrt(b1) = 5.25/4^1.5 = 0.65625 and b2 = 44.5/16 = 2.78125. Adding 1e9 changes none of them;
    // the updating formulas keep 12 digits there, where a sum of squares would keep one.
    for (const double offset : {0.0, 1e9}) {
        std::vector<double> v;
        for (const double x : {2, 4, 4, 4, 5, 5, 7, 9})
            v.push_back(x + offset);
        const SixEstimates e = sixEstimates(sampleMoments(v));
        EXPECT_EQ(e.mean, 5 + offset);
        EXPECT_NEAR(e.variance, 32 / 7.0L, 1e-11L);
        EXPECT_NEAR(e.skewness, 0.65625L, 1e-11L);
        EXPECT_NEAR(e.kurtosis, 2.78125L, 1e-11L);
    }
    // A constant sample has no shape: both coefficients are 0, and a zero mean gives CV 0.
    const std::vector<double> flat = {0, 0, 0};
    const SixEstimates f = sixEstimates(sampleMoments(flat));
    EXPECT_EQ(f.skewness, 0);
    EXPECT_EQ(f.kurtosis, 0);
    EXPECT_EQ(f.cv, 0);
}
