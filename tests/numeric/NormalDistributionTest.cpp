// NormalCdf and NormalQuantile against Boost.Math and the exact values the library fixes.

#include "NumericTestSupport.h"

#include "numeric/Distributions.h"

#include <boost/math/distributions/normal.hpp>
#include <gtest/gtest.h>

using namespace kolpex;
using kolpex::test::relativeError;
using kolpex::test::WorstError;

namespace {
const boost::math::normal_distribution<Extended> kNormal;
}

TEST(NormalCdf, FixedValues) {
    EXPECT_EQ(NormalCdf(0), 0.5L); // the rational function's constant terms are in ratio 1:2 exactly
    EXPECT_EQ(NormalCdf(37.5L), 1.0L);
    EXPECT_EQ(NormalCdf(-37.5L), 0.0L);
    EXPECT_EQ(NormalCdf(1e300L), 1.0L);
    EXPECT_EQ(NormalCdf(-1e300L), 0.0L);
    // 37 itself is still computed: e^(-684.5) is far below the extended epsilon.
    EXPECT_EQ(NormalCdf(37), 1.0L);
    EXPECT_GT(NormalCdf(-37), 0.0L);
    EXPECT_LT(NormalCdf(-37), 1e-290L);
}

// Hart's approximation is a double-precision method: about 1e-16 absolute everywhere, and a
// relative error of the smaller tail that grows to a few 1e-9 towards the split at 7.071.
TEST(NormalCdf, AccuracyOverTheWholeLine) {
    WorstError absolute("NormalCdf absolute"), tail("NormalCdf relative, smaller tail");
    for (Extended x = -37; x <= 37; x += 0.0005L) {
        const Extended value = NormalCdf(x);
        absolute.note(value - boost::math::cdf(kNormal, x), x);
        const Extended smallerTail = x <= 0 ? value : NormalCdf(-x);
        tail.note(relativeError(smallerTail, boost::math::cdf(kNormal, -std::fabs(x))), x);
    }
    absolute.expectAtMost(2e-16L);
    tail.expectAtMost(1e-8L);
}

// Both sides of the literal split 7.071 (not 7.0710678...) are accurate, and the two formulas meet.
TEST(NormalCdf, BothSidesOfTheSplit) {
    for (Extended x : {7.0705L, 7.07099L, 7.071L, 7.07101L, 7.0710678L, 7.0711L}) {
        EXPECT_LE(relativeError(NormalCdf(-x), boost::math::cdf(kNormal, -x)), 1e-8L) << x;
    }
    const Extended below = NormalCdf(-7.07099999L);
    const Extended above = NormalCdf(-7.071L);
    EXPECT_LE(relativeError(below, above), 1e-7L);
}

TEST(NormalQuantile, AccuracyFromTheFarTailsToTheCentre) {
    WorstError error("NormalQuantile relative");
    for (int k = 1; k <= 3000; ++k) {
        const Extended p = std::pow(10.0L, -k / 10.0L); // down to 1e-300, AS 241's design range
        error.note(relativeError(NormalQuantile(p), boost::math::quantile(kNormal, p)), p);
        if (1 - p < 1)
            error.note(relativeError(NormalQuantile(1 - p), boost::math::quantile(kNormal, 1 - p)), 1 - p);
    }
    for (Extended p = 0.001L; p < 0.999L; p += 0.001L) {
        if (std::fabs(p - 0.5L) > 1e-6L)
            error.note(relativeError(NormalQuantile(p), boost::math::quantile(kNormal, p)), p);
    }
    error.expectAtMost(1e-15L);
}

TEST(NormalQuantile, OutsideTheOpenIntervalGivesZero) {
    for (Extended p : {0.0L, 1.0L, -0.5L, 1.5L, -1e300L, 1e300L})
        EXPECT_EQ(NormalQuantile(p), 0.0L) << p;
    EXPECT_EQ(NormalQuantile(0.5L), 0.0L);
}
