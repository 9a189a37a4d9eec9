// The routine against two independent sources: the coefficient table published with the original W
// test (Shapiro and Wilk, Biometrika 1965, four decimals; AS R94 approximates it to about 1e-3), and
// AS R94 written out again in as_r94_reference.py and evaluated with mpmath at 50 digits (values
// copied from its output, so they differ from ours only by extended-precision rounding).

#include "shapiro_wilk/ShapiroWilk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace kolpex;
using L = long double;

namespace {

std::vector<L> sorted(std::vector<L> x) {
    std::sort(x.begin(), x.end());
    return x;
}

} // namespace

TEST(ShapiroWilk, CoefficientsFollowThePublishedTable) {
    // Biometrika 1965, table 5.
    const std::vector<L> table10 = {0.5739L, 0.3291L, 0.2141L, 0.1224L, 0.0399L};
    const std::vector<L> table20 = {0.4734L, 0.3211L, 0.2565L, 0.2085L, 0.1686L,
                                    0.1334L, 0.1013L, 0.0711L, 0.0422L, 0.0140L};
    for (const auto* table : {&table10, &table20}) {
        const int n = static_cast<int>(table->size()) * 2;
        const ShapiroWilkResult r = shapiroWilkCoefficients(n);
        ASSERT_EQ(r.fault, kSwOk);
        ASSERT_EQ(r.a.size(), table->size());
        for (std::size_t i = 0; i < table->size(); ++i)
            EXPECT_NEAR(r.a[i], (*table)[i], 1e-3L) << "n = " << n << ", i = " << i + 1;
    }
}

TEST(ShapiroWilk, CoefficientsMatchTheIndependentEvaluation) {
    // mpmath, as_r94_reference.py; 1e-15 absolute leaves room for the normal quantile's rounding.
    const struct {
        int n;
        std::vector<L> a;
    } cases[] = {
        {3, {0.707106781L}},
        {4, {0.687264285908470985L, 0.166336410069231234L}},
        {5, {0.664639260403358071L, 0.24136000814235398L}},
        {11,
         {0.560025328255012573L, 0.331498676379794878L, 0.226011461297565703L, 0.14329023184001339L,
          0.0697638021661922866L}},
        {20,
         {0.473371104114833186L, 0.321740274658497492L, 0.255663230967632196L, 0.208297195349967811L,
          0.168639816900365793L, 0.133584206604859586L, 0.101474392003885551L, 0.0712892979905492408L,
          0.0423232214390031172L, 0.0140351266595529316L}},
    };
    for (const auto& c : cases) {
        const ShapiroWilkResult r = shapiroWilkCoefficients(c.n);
        ASSERT_EQ(r.a.size(), c.a.size()) << c.n;
        for (std::size_t i = 0; i < c.a.size(); ++i)
            EXPECT_NEAR(r.a[i], c.a[i], 1e-15L) << "n = " << c.n << ", i = " << i + 1;
    }
}

TEST(ShapiroWilk, WAndItsSignificanceMatchTheIndependentEvaluation) {
    // mpmath, as_r94_reference.py (SAMPLES). W to 1e-15 absolute; pW to 1e-13 absolute.
    const struct {
        std::vector<L> x;
        L w, pw;
    } cases[] = {
        {{1, 1, 1, 1, 2, 2, 3, 5, 8, 20}, 0.6468760006739169456L, 0.00020128766745489602402L},
        {{2.1L, 3.4L, 1.9L, 5.6L}, 0.8760318339399847648L, 0.32196480117232221823L},
        {{10, 12, 11, 15, 30}, 0.74413245612271590067L, 0.026239315477680763093L},
        {{4.2L, 4.8L, 5.1L, 5.3L, 5.9L, 7.4L}, 0.92635374723382651306L, 0.55225234057484202605L},
        {{148, 154, 158, 160, 161, 162, 166, 170, 182, 195, 236},
         0.78881469483538743383L,
         0.0067038140565030117498L},
        {{6.1L, 5.8L, 7.0L, 6.4L, 5.5L, 6.9L, 7.3L, 6.6L, 6.2L, 5.9L,
          6.8L, 7.7L, 6.0L, 6.5L, 7.1L, 5.6L, 6.3L, 6.7L, 7.4L, 6.1L},
         0.97970701760900381887L,
         0.930261915939251623L},
    };
    for (const auto& c : cases) {
        const ShapiroWilkResult r = shapiroWilkTest(sorted(c.x));
        ASSERT_EQ(r.fault, kSwOk);
        EXPECT_NEAR(r.w, c.w, 1e-15L) << c.x.size();
        EXPECT_NEAR(r.pw, c.pw, 1e-13L) << c.x.size();
    }
}

TEST(ShapiroWilk, DoubleStorageGivesTheSameTest) {
    // The menu commands keep x and a as doubles; the coefficients rounded to double move W by far
    // less than the 13 decimals the command prints.
    const std::vector<double> x = {148, 154, 158, 160, 161, 162, 166, 170, 182, 195, 236};
    std::vector<double> a(5);
    L w = 0, pw = 0;
    const ShapiroWilkOutcome out =
        shapiroWilk<double>({false, 11, 11, 5, ShapiroWilkMode::FullTest}, x, a, w, pw);
    EXPECT_EQ(out.fault, kSwOk);
    EXPECT_NEAR(w, 0.78881469483538743383L, 1e-14L);
    EXPECT_NEAR(pw, 0.0067038140565030117498L, 1e-13L);
}

TEST(ShapiroWilk, SignificanceOfAGivenW) {
    // mpmath, as_r94_reference.py; 1e-13 absolute. n = 3 uses the exact arcsine law with the
    // published rounded constants, so W = 0.75 lands just below 0 and W = 1 just below 1.
    const struct {
        int n;
        L w, pw;
    } cases[] = {
        {3, 0.75L, -8.5715121702512765812e-7L}, {3, 1, 0.99999897681417446231L},
        {3, 0.9L, 0.38550078474475779946L},     {8, 0.85L, 0.09526919256133392795L},
        {11, 0.95L, 0.64395351312118226035L},   {12, 0.9L, 0.15861938953237462615L},
        {20, 0.9L, 0.041238729802848212035L},   {20, 0.98L, 0.93410148115745387382L},
        {100, 0.97L, 0.022104676751570290353L}, {5000, 0.999L, 0.0044561494355695790026L},
        {5, 0.3L, 2.3995744675253301195e-10L},
    };
    for (const auto& c : cases) {
        const ShapiroWilkResult r = shapiroWilkSignificance(c.n, c.w);
        EXPECT_EQ(r.fault, kSwOk);
        EXPECT_NEAR(r.pw, c.pw, 1e-13L) << "n = " << c.n << ", W = " << static_cast<double>(c.w);
    }
    // n of 4 to 11 with ln(1 - W) at or above gamma = -2.273 + 0.459 n: the floor 1e-19.
    EXPECT_EQ(shapiroWilkSignificance(4, 0.01L).pw, 1e-19L);
    // W = 1 leaves no probability below it (ln 0 would be undefined).
    EXPECT_EQ(shapiroWilkSignificance(20, 1).pw, 1);
    EXPECT_EQ(shapiroWilkSignificance(6, 1).pw, 1);
}

TEST(ShapiroWilk, FaultsLeaveWAndPwAtOne) {
    const struct {
        std::vector<L> x;
        int fault;
    } cases[] = {
        {{1, 2}, kSwTooFew},
        {{5, 5, 5, 5, 5}, kSwNoRange},
        {{1, 3, 2, 4, 5}, kSwNotAscending},
    };
    for (const auto& c : cases) {
        const ShapiroWilkResult r = shapiroWilkTest(c.x);
        EXPECT_EQ(r.fault, c.fault) << c.x.size();
        EXPECT_EQ(r.w, 1);
        EXPECT_EQ(r.pw, 1);
    }
    std::vector<L> a(1);
    L w = 0.5L, pw = 0;
    EXPECT_EQ(
        shapiroWilk<L>({false, 4, 4, 1, ShapiroWilkMode::FullTest}, std::vector<L>{1, 2, 3, 4}, a, w, pw)
            .fault,
        kSwShortA);
    EXPECT_EQ(shapiroWilk<L>({false, 4, 5, 2, ShapiroWilkMode::FullTest}, std::vector<L>{1, 2, 3, 4, 5},
                             std::span<L>(a.data(), 1), w, pw)
                  .fault,
              kSwN1AboveN);
    // Coefficients below 2: nothing computed.
    for (const int n : {1, 0, -1})
        EXPECT_EQ(shapiroWilkCoefficients(n).fault, kSwTooFew) << n;
}

// Two and three order statistics: the extremes of the expected normal scores, normalised, are
// -1/sqrt(2) and 1/sqrt(2) (the tabulated a(1) = 0.7071 of both sizes), as the routine's SQRTH gives.
TEST(ShapiroWilk, CoefficientsOfTwoAndThreeObservations) {
    for (const int n : {2, 3}) {
        const ShapiroWilkResult r = shapiroWilkCoefficients(n);
        EXPECT_EQ(r.fault, kSwOk) << n;
        ASSERT_EQ(r.a.size(), 1u) << n;
        EXPECT_NEAR(r.a[0], 1 / std::sqrt(2.0L), 1e-9L) << n;
    }
}

TEST(ShapiroWilk, LargeSamplesAreComputedWithTheAdvice) {
    std::vector<L> x(6000);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = static_cast<L>(i);
    const ShapiroWilkResult r = shapiroWilkTest(x);
    EXPECT_EQ(r.fault, kSwOk);
    EXPECT_TRUE(r.largeSample);
    // A uniform sample: W well below 1, and a small probability at this size.
    EXPECT_LT(r.w, 0.97L);
    EXPECT_LT(r.pw, 1e-6L);
    EXPECT_FALSE(shapiroWilkTest(std::vector<L>(x.begin(), x.begin() + 5000)).largeSample);
}
