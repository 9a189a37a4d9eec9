// StudentTCdf, StudentTQuantile and StudentTQuantileReal against Boost.Math, the values the library
// fixes, and the main and follow-up behaviour for a probability outside [0, 1].

#include "NumericTestSupport.h"

#include "core/Errors.h"
#include "numeric/Distributions.h"

#include <boost/math/distributions/students_t.hpp>
#include <gtest/gtest.h>

using namespace kolpex;
using kolpex::test::probabilityGrid;
using kolpex::test::relativeError;
using kolpex::test::WorstError;

namespace {
Extended exactCdf(Extended df, Extended t) {
    return boost::math::cdf(boost::math::students_t_distribution<Extended>(df), t);
}
Extended exactQuantile(Extended df, Extended p) {
    return boost::math::quantile(boost::math::students_t_distribution<Extended>(df), p);
}
} // namespace

// Closed forms for 1 to 4 degrees of freedom: exact but for rounding (and the 11-digit sqrt(3)).
TEST(StudentTCdf, ClosedFormsUpToFourDegrees) {
    EXPECT_EQ(StudentTCdf(4, 0), 0.5L);
    for (int df = 1; df <= 4; ++df) {
        WorstError error("StudentTCdf relative, df " + std::to_string(df));
        for (Extended t = -60; t <= 60; t += 0.01L)
            error.note(relativeError(StudentTCdf(df, t), exactCdf(df, t)), t);
        error.expectAtMost(1e-12L);
    }
}

// From 5 degrees of freedom Hill's normal approximation takes over: a few 1e-8 to 2e-7 absolute.
TEST(StudentTCdf, NormalApproximationFromFiveDegrees) {
    WorstError four("StudentTCdf absolute, df 4"), five("StudentTCdf absolute, df 5");
    WorstError error("StudentTCdf absolute, df >= 5");
    for (Extended t = -60; t <= 60; t += 0.01L) {
        four.note(StudentTCdf(4, t) - exactCdf(4, t), t);
        five.note(StudentTCdf(5, t) - exactCdf(5, t), t);
    }
    for (int df : {5, 6, 7, 10, 20, 30, 100, 1000, 100000, 10000000}) {
        for (Extended t = -30; t <= 30; t += 0.01L)
            error.note(StudentTCdf(df, t) - exactCdf(df, t), df, t);
    }
    four.expectAtMost(1e-15L);
    EXPECT_GT(five.worst(), 1e-8L) << "df 5 must use the approximation, not a closed form";
    error.expectAtMost(2e-7L);
}

// The figures the library fixes (2.57080 where the exact quantile is 2.570582), and the same
// formulas evaluated separately in double precision: 2.5707946344, -2.5705819264, 2.2281397807.
TEST(StudentTQuantile, ValuesTheLibraryFixes) {
    EXPECT_NEAR(StudentTQuantile(10, 0.975L), 2.22814L, 5e-6L);
    EXPECT_NEAR(StudentTQuantile(5, 0.975L), 2.57080L, 1e-5L);
    EXPECT_NEAR(StudentTQuantile(5, 0.025L), -2.57058L, 5e-6L);
    EXPECT_NEAR(StudentTQuantile(1, 0.975L), 12.7062L, 5e-5L);
    EXPECT_NEAR(StudentTQuantile(5, 0.975L), 2.5707946344L, 1e-9L);
    EXPECT_NEAR(StudentTQuantile(5, 0.025L), -2.5705819264L, 1e-9L);
    EXPECT_NEAR(StudentTQuantile(10, 0.975L), 2.2281397807L, 1e-9L);
    for (int df : {1, 2, 3, 5, 30}) {
        EXPECT_EQ(StudentTQuantile(df, 0), -1e10L);
        EXPECT_EQ(StudentTQuantile(df, 1), 1e10L);
    }
}

// P = 2(1 - p) and x = NormalQuantile(p) on both sides make the quantile lean: the two tails of
// 5 degrees of freedom differ by about 2.2e-4.
TEST(StudentTQuantile, NotSymmetricAboutOneHalf) {
    const Extended gap = StudentTQuantile(5, 0.975L) + StudentTQuantile(5, 0.025L);
    EXPECT_GT(gap, 1e-4L);
    EXPECT_LT(gap, 3e-4L);
}

TEST(StudentTQuantile, ClosedFormsForOneAndTwoDegrees) {
    WorstError error("StudentTQuantile relative, df 1 and 2");
    for (int df : {1, 2}) {
        for (Extended p : probabilityGrid(12)) {
            if (std::fabs(p - 0.5L) > 0.005L)
                error.note(relativeError(StudentTQuantile(df, p), exactQuantile(df, p)), df, p);
        }
    }
    error.expectAtMost(1e-8L); // cot(pi p) near p = 1 - 1e-12 carries p's own rounding
}

// The accuracy Hill's algorithm with this system's constants reaches: about 1e-4 for 3 to 10
// degrees of freedom, below 1e-6 from 20 on, for p in the upper half up to 0.9999; the lower half
// follows except at 3 degrees of freedom, where the lean grows to 1.5e-3 at p = 1e-4.
TEST(StudentTQuantile, AccuracyOfHillsAlgorithm) {
    struct Band {
        int from, to;
        Extended upper, lower;
    };
    const Band bands[] = {{3, 3, 1.5e-4L, 2e-3L},
                          {4, 10, 1.5e-4L, 1e-4L},
                          {11, 19, 5e-5L, 1e-6L},
                          {20, 10000000, 1e-6L, 1e-6L}};
    for (const Band& band : bands) {
        WorstError upper("StudentTQuantile relative, p >= 0.5, df " + std::to_string(band.from) + "-" +
                         std::to_string(band.to));
        WorstError lower("StudentTQuantile relative, p < 0.5, df " + std::to_string(band.from) + "-" +
                         std::to_string(band.to));
        for (int df = band.from; df <= band.to; df = df < 40 ? df + 1 : df * 7) {
            for (Extended p : probabilityGrid(4)) {
                if (std::fabs(p - 0.5L) < 0.005L)
                    continue;
                const Extended e = relativeError(StudentTQuantile(df, p), exactQuantile(df, p));
                (p > 0.5L ? upper : lower).note(e, df, p);
            }
        }
        upper.expectAtMost(band.upper);
        lower.expectAtMost(band.lower);
    }
}

TEST(StudentTQuantile, MainBehaviourRaisesOnAProbabilityOutsideZeroOne) {
    testing::internal::CaptureStdout();
    EXPECT_THROW(StudentTQuantile(10, -0.01L), NumericFault);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "probabilidade em apinvte menor que zero \n");
    testing::internal::CaptureStdout();
    try {
        StudentTQuantile(10, 1.5L, DistributionCopy::Main);
        ADD_FAILURE() << "no fault raised";
    } catch (const NumericFault& fault) {
        EXPECT_STREQ(fault.what(), "probabilidade em apinvte maior que 1 ");
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "probabilidade em apinvte maior que 1 \n");
    testing::internal::CaptureStdout();
    EXPECT_THROW(StudentTQuantileReal(1.0001L, 7.5L), NumericFault);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "probabilidade em apinvte maior que 1 \n");
}

TEST(StudentTQuantile, FollowUpBehaviourReturnsZeroOnAProbabilityOutsideZeroOne) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(StudentTQuantile(10, -2.0L, DistributionCopy::FollowUp), 0.0L);
    EXPECT_EQ(StudentTQuantile(3, 1.25L, DistributionCopy::FollowUp), 0.0L);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "probabilidade em apinvte menor que zero \nprobabilidade em apinvte maior que 1 \n");
    // Inside [0, 1] both behaviours agree.
    EXPECT_EQ(StudentTQuantile(7, 0.9L, DistributionCopy::FollowUp), StudentTQuantile(7, 0.9L));
}

// Real degrees of freedom rounding to 1 or 2 take those closed forms; others run Hill's algorithm
// with the unrounded value.
TEST(StudentTQuantileReal, ClosedFormsByRoundingAndHillOtherwise) {
    for (Extended p : {0.05L, 0.3L, 0.9L, 0.975L}) {
        // Hand forms: -cot(pi p) for one degree, sqrt(1/(2p(1-p)) - 2) with p's sign for two.
        const Extended one = -std::cos(3.14159265358979323846L * p) / std::sin(3.14159265358979323846L * p);
        Extended two = std::sqrt(1.0L / (2.0L * p * (1.0L - p)) - 2.0L);
        if (p < 0.5L)
            two = -two;
        EXPECT_NEAR(StudentTQuantileReal(p, 1.3L), one, 1e-15L * std::fabs(one)) << p;
        EXPECT_NEAR(StudentTQuantileReal(p, 2.4L), two, 1e-15L * std::fabs(two)) << p;
    }
    WorstError error("StudentTQuantileReal relative, real df 2.6-1234.5");
    for (Extended df : {2.6L, 3.3L, 4.5L, 7.7L, 12.25L, 33.3L, 1234.5L}) {
        for (Extended p : {0.9L, 0.95L, 0.975L, 0.99L, 0.995L})
            error.note(relativeError(StudentTQuantileReal(p, df), exactQuantile(df, p)), df, p);
    }
    error.expectAtMost(5e-4L);
    EXPECT_EQ(StudentTQuantileReal(0.975L, 10), StudentTQuantile(10, 0.975L));
    EXPECT_EQ(StudentTQuantileReal(0, 4.2L), -1e10L);
    EXPECT_EQ(StudentTQuantileReal(1, 4.2L), 1e10L);
}
