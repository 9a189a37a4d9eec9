// LogGammaStirling, GammaRatioLower, the chi-square quantiles and ChiSquareCdf against Boost.Math,
// hand calculations and the values the library fixes.

#include "NumericTestSupport.h"

#include "numeric/Distributions.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <gtest/gtest.h>

using namespace kolpex;
using kolpex::test::probabilityGrid;
using kolpex::test::relativeError;
using kolpex::test::WorstError;

namespace {
Extended exactChiQuantile(Extended df, Extended p) {
    return boost::math::quantile(boost::math::chi_squared_distribution<Extended>(df), p);
}
Extended exactChiCdf(Extended df, Extended x) {
    return boost::math::cdf(boost::math::chi_squared_distribution<Extended>(df), x);
}
} // namespace

TEST(LogGammaStirling, FixedValuesBelowOne) {
    EXPECT_EQ(LogGammaStirling(0.5L), std::log(1.77246L));
    EXPECT_EQ(LogGammaStirling(1), 0.0L);
    EXPECT_EQ(LogGammaStirling(0.75L), 0.0L);
    EXPECT_EQ(LogGammaStirling(0), 0.0L);
    EXPECT_EQ(LogGammaStirling(-3), 0.0L);
}

// The unshifted series is about 1e-5 off at 1.5; its next term 1/(1188 x^9) bounds the error.
TEST(LogGammaStirling, AccuracyAtHalfIntegers) {
    const Extended at15 = LogGammaStirling(1.5L) - boost::math::lgamma(1.5L);
    EXPECT_GT(std::fabs(at15), 5e-6L);
    EXPECT_LT(std::fabs(at15), 2e-5L);
    WorstError error("LogGammaStirling, |error| / max(1, ln Gamma), x >= 10");
    for (Extended x = 10; x < 1e7L; x = x < 100 ? x + 0.5L : x * 1.7L) {
        const Extended exact = boost::math::lgamma(x);
        error.note((LogGammaStirling(x) - exact) / std::max(Extended(1), exact), x);
    }
    error.expectAtMost(1e-12L);
}

// Given the exact ln Gamma(a), the series and the continued fraction meet their tolerance 5e-7.
TEST(GammaRatioLower, WithinItsTolerance) {
    WorstError error("GammaRatioLower absolute");
    for (Extended a = 0.5L; a < 5e6L; a = a < 20 ? a + 0.5L : a * 1.4L) {
        for (Extended f = 0.01L; f < 5; f *= 1.2L) {
            const Extended x = a * f;
            error.note(GammaRatioLower(boost::math::lgamma(a), a, x) - boost::math::gamma_p(a, x), a, x);
        }
    }
    error.expectAtMost(5e-7L);
}

TEST(ChiSquareQuantileWH, HandCalculation) {
    // z = 1.6448536270, d = 2/90 = 0.0222222, c = z sqrt(d) + 1 - d = 1.2229781; 10 c^3 = 18.29178.
    EXPECT_NEAR(ChiSquareQuantileWH(0.95L, 10), 18.29178L, 5e-5L);
    // z = -7.0344838, d = 2/9: c = -7.0344838 * 0.4714045 + 0.7777778 < 0, so the result is 0.
    EXPECT_EQ(ChiSquareQuantileWH(1e-12L, 1), 0.0L);
}

TEST(ChiSquareQuantile, ValuesTheLibraryFixes) {
    EXPECT_NEAR(ChiSquareQuantile(1, 0.05L), 0.00393217L, 5e-9L); // exact 0.00393214
    EXPECT_NEAR(ChiSquareQuantile(3, 0.5L), 2.36594L, 5e-6L);     // exact 2.365974
    EXPECT_EQ(ChiSquareQuantile(3, 0.000001L), 0.0L);
    EXPECT_EQ(ChiSquareQuantile(3, 0.0000019L), 0.0L);
    EXPECT_EQ(ChiSquareQuantile(3, 0.9999995L), 1e10L);
    EXPECT_EQ(ChiSquareQuantile(10, 0.9999981L), 1e10L);
}

// Stopped at 5e-7 relative; with 1 and 3 degrees of freedom ln Gamma(df/2) from the unshifted
// Stirling series moves the result by up to 1.5e-5.
TEST(ChiSquareQuantile, AccuracyFromOneToTenMillionDegrees) {
    WorstError small("ChiSquareQuantile relative, df 1 and 3"), rest("ChiSquareQuantile relative, other df");
    for (int df : {1, 2, 3, 4, 5, 6, 8, 10, 15, 30, 100, 1000, 3000, 100000, 10000000}) {
        for (Extended p : probabilityGrid(5)) {
            const Extended e = relativeError(ChiSquareQuantile(df, p), exactChiQuantile(df, p));
            (df == 1 || df == 3 ? small : rest).note(e, df, p);
        }
        for (Extended p : {0.000002L, 0.999998L}) {
            const Extended e = relativeError(ChiSquareQuantile(df, p), exactChiQuantile(df, p));
            (df == 1 || df == 3 ? small : rest).note(e, df, p);
        }
    }
    small.expectAtMost(2e-5L);
    rest.expectAtMost(2e-6L);
}

// Below 11 degrees of freedom the series (5e-7 relative); from 11 on Peizer-Pratt's approximation.
TEST(ChiSquareCdf, SeriesBelowElevenNormalApproximationFrom) {
    WorstError series("ChiSquareCdf absolute, df < 11"), approximation("ChiSquareCdf absolute, df >= 11");
    for (Extended df = 0.5L; df < 11; df += 0.1L) {
        for (Extended f = 0.02L; f < 8; f *= 1.1L)
            series.note(ChiSquareCdf(df * f, df) - exactChiCdf(df, df * f), df, df * f);
    }
    for (Extended df = 11; df < 5000; df *= 1.15L) {
        for (Extended f = 0.05L; f < 6; f *= 1.1L)
            approximation.note(ChiSquareCdf(df * f, df) - exactChiCdf(df, df * f), df, df * f);
    }
    series.expectAtMost(1e-6L);
    approximation.expectAtMost(5e-5L);
    // The branch point: 10.9 still sums the series, 11 does not.
    EXPECT_LT(std::fabs(ChiSquareCdf(13.2528L, 10.9L) - exactChiCdf(10.9L, 13.2528L)), 1e-6L);
    EXPECT_GT(std::fabs(ChiSquareCdf(13.2528L, 11) - exactChiCdf(11, 13.2528L)), 1e-5L);
}

// Far in the upper tail the series overflows; the lower tail is then 1 to every digit.
TEST(ChiSquareCdf, HugeStatisticGivesOne) {
    EXPECT_EQ(ChiSquareCdf(1e6L, 5), 1.0L);
    EXPECT_EQ(ChiSquareCdf(30000, 2.6279L), 1.0L);
    EXPECT_EQ(ChiSquareCdf(0, 4), 0.0L);
}

// A statistic near 0 with 11 or more degrees of freedom: the exact probability is below 1e-100;
// the approximation must not cancel its way to 0.5.
TEST(ChiSquareCdf, TinyStatisticInTheApproximation) {
    for (Extended x : {1e-20L, 1e-100L, 1e-300L}) {
        EXPECT_LT(ChiSquareCdf(x, 20), 1e-100L) << x;
        EXPECT_LT(exactChiCdf(20, x), 1e-100L) << x;
    }
    EXPECT_EQ(ChiSquareCdf(0, 20), 0.0L);
    EXPECT_EQ(ChiSquareCdf(-1, 20), 0.0L);
}
