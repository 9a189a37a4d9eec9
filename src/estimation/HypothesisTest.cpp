/*
 * Reads the typed boxes of a hypothesis test, validates them, computes the test and appends its
 * block to the startup report. calculateHypothesisTest dispatches to one handler per parameter; a
 * handler either reports a single error and returns false with nothing written, or appends the
 * text, fills the optional result and returns true. The statistics themselves are separate
 * functions that take numbers and do no validation, so other callers must respect the same ranges.
 * beginHypothesisTest comes before the calculations, since it clears the report and writes the
 * title.
 */
#include "estimation/HypothesisTest.h"

#include "core/TypedNumber.h"
#include "estimation/HypothesisBlocks.h"
#include "numeric/Distributions.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kolpex {

namespace {

// One message per kind of test: whichever box is wrong, the user sees the same text.
constexpr const char* kBadMean = "Valores inválidos de médias, n, variâncias...";
constexpr const char* kBadProportion = "Valores inválidos de y, n...";
constexpr const char* kBadVariance = "Valores inválidos da variância, n...";
constexpr const char* kBadDifference = "Valores inválidos de médias, variâncias, n1, n2...";

// Keeps the degrees of freedom within the 32-bit range that the t distribution takes, and at least
// 1. The pooled n1 + n2 - 2 can exceed that range.
std::int32_t clampDf(std::int64_t df) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(df, 1, INT32_MAX));
}

// The t distribution is symmetric, so the upper tail beyond |t| is doubled; the sign of t does not
// affect the probability.
Extended twoSidedT(std::int64_t df, Extended t) {
    return 2 * (1 - StudentTCdf(clampDf(df), std::fabs(t)));
}

// The tests need n - 1 degrees of freedom, so a size of 1 is refused along with an unreadable one.
// The presence check must stay first, as it guards the dereference.
bool sizeAbove1(const std::optional<std::int32_t>& n) {
    return n && *n > 1;
}

// Both ends are excluded, because the quantiles at alpha/2 and 1 - alpha/2 are not finite for an
// alpha of 0.
bool alphaInside(const std::optional<Extended>& a) {
    return a && *a > 0 && *a < 1;
}

// Boxes are read by position: mean, size, alpha, variance. Alpha comes before the variance here,
// so the indexes must follow the order in kMeanBoxNames.
bool mean(const HypothesisBoxes& b, const std::string& h0, Interaction& ui, ReportDocument& startup,
          HypothesisResult* result) {
    const auto x = typedReal(b[0]);
    const auto n = typedInteger(b[1]);
    const auto alpha = typedReal(b[2]);
    const auto variance = typedReal(b[3]);
    const auto m0 = typedReal(h0);
    if (!x || !sizeAbove1(n) || !alphaInside(alpha) || !variance || *variance <= 0 || !m0) {
        ui.error(kBadMean);
        return false;
    }
    const TwoSidedTest t = meanTest(*x, *n, *variance, *m0);
    startup.append(meanTestBlock(*x, *n, *variance, *m0, *alpha, t));
    // The values fill HypothesisResult in field order, so reordering its fields would shift them.
    // The empty braces leave the acceptance limits and the variance ratio unset.
    if (result != nullptr)
        *result = {*m0, *alpha, *x, *n, {{"t", t.statistic, Extended(*n - 1), t.p, {}, rejects(t.p, *alpha)}},
                   {}};
    return true;
}

bool proportion(const HypothesisBoxes& b, const std::string& h0, Interaction& ui, ReportDocument& startup,
                HypothesisResult* result) {
    const auto y = typedInteger(b[0]);
    const auto n = typedInteger(b[1]);
    const auto alpha = typedReal(b[2]);
    const auto p0 = typedReal(h0);
    // y may equal 0 or n, and p0 may be exactly 0 or 1; proportionTest has a branch for those
    // hypotheses.
    if (!y || !sizeAbove1(n) || *y < 0 || *y > *n || !alphaInside(alpha) || !p0 || *p0 < 0 || *p0 > 1) {
        ui.error(kBadProportion);
        return false;
    }
    const TwoSidedTest t = proportionTest(*y, *n, *p0);
    startup.append(proportionTestBlock(*y, *n, *p0, *alpha, t));
    // The degrees of freedom stay unset, since the normal approximation has none.
    if (result != nullptr)
        *result = {*p0,
                   *alpha,
                   static_cast<Extended>(*y) / *n,
                   *n,
                   {{"z", t.statistic, {}, t.p, {}, rejects(t.p, *alpha)}},
                   {}};
    return true;
}

// The hypothesised value is a variance, despite the name sigma0: it divides the sample variance
// directly, without squaring.
bool variance(const HypothesisBoxes& b, const std::string& h0, Interaction& ui, ReportDocument& startup,
              HypothesisResult* result) {
    const auto s2 = typedReal(b[0]);
    const auto n = typedInteger(b[1]);
    const auto alpha = typedReal(b[2]);
    const auto sigma0 = typedReal(h0);
    if (!s2 || *s2 <= 0 || !sizeAbove1(n) || !alphaInside(alpha) || !sigma0 || *sigma0 <= 0) {
        ui.error(kBadVariance);
        return false;
    }
    const VarianceTest t = varianceTest(*s2, *n, *sigma0, *alpha);
    startup.append(varianceTestBlock(*s2, *n, *sigma0, *alpha, t));
    // No probability is stored for this test; the two chi-square limits go into the acceptance
    // interval instead.
    if (result != nullptr)
        *result = {
            *sigma0,
            *alpha,
            *s2,
            *n,
            {{"qui-quadrado", t.chiSquare, Extended(*n - 1), {}, Interval{t.lower, t.upper}, t.rejected}},
            {}};
    return true;
}

bool difference(const HypothesisBoxes& b, const std::string& h0, Interaction& ui, ReportDocument& startup,
                HypothesisResult* result) {
    // Means and sizes alternate in the boxes, followed by the two variances and alpha, which
    // matches the field order of TwoSamples except for alpha.
    const auto mean1 = typedReal(b[0]);
    const auto n1 = typedInteger(b[1]);
    const auto mean2 = typedReal(b[2]);
    const auto n2 = typedInteger(b[3]);
    const auto var1 = typedReal(b[4]);
    const auto var2 = typedReal(b[5]);
    const auto alpha = typedReal(b[6]);
    const auto d0 = typedReal(h0);
    if (!mean1 || !mean2 || !d0 || !sizeAbove1(n1) || !sizeAbove1(n2) || !var1 || *var1 <= 0 || !var2 ||
        *var2 <= 0 || !alphaInside(alpha)) {
        ui.error(kBadDifference);
        return false;
    }
    const TwoSamples s{*mean1, *n1, *mean2, *n2, *var1, *var2};
    startup.append(differenceTestBlock(s, *d0, *alpha));
    if (result != nullptr) {
        // The block above returns text only, so the tests are computed again for the structured
        // result.
        const TwoSidedTest pooled = pooledDifferenceTest(s, *d0);
        const WelchTest welch = welchDifferenceTest(s, *d0);
        *result = {
            *d0,
            *alpha,
            s.mean1 - s.mean2,
            s.n1,
            {{"t_combinado",
              pooled.statistic,
              Extended(pooledDegreesOfFreedom(s)),
              pooled.p,
              {},
              rejects(pooled.p, *alpha)},
             {"t_welch", welch.test.statistic, welch.df, welch.test.p, {}, rejects(welch.test.p, *alpha)}},
            varianceRatioTest(s)};
    }
    return true;
}

} // namespace

const char* hypothesisTitle(HypothesisParameter p) {
    switch (p) {
    case HypothesisParameter::Mean:
        return "Hipóteses sobre médias";
    case HypothesisParameter::Proportion:
        return "Hipóteses sobre proporções";
    case HypothesisParameter::Variance:
        return "Hipóteses sobre variâncias";
    case HypothesisParameter::DifferenceOfMeans:
        return "Hipóteses sobre diferenças de médias";
    }
    // Reached only with a value outside the enumeration; each listed parameter returns inside the
    // switch.
    return "";
}

const char* hypothesisBoxCaption(HypothesisParameter p) {
    return p == HypothesisParameter::DifferenceOfMeans ? "Ho: Diferença de médias igual a: "
                                                       : "Ho: Parâmetro igual a: ";
}

// Clearing happens here and not in calculateHypothesisTest, so successive calculations accumulate
// under one title.
void beginHypothesisTest(HypothesisParameter p, ReportDocument& startup) {
    startup.clear();
    startup.append(std::string(hypothesisTitle(p)) + "\r\n");
}

bool calculateHypothesisTest(HypothesisParameter p, const HypothesisBoxes& boxes, const std::string& h0,
                             Interaction& ui, ReportDocument& startup, HypothesisResult* result) {
    switch (p) {
    case HypothesisParameter::Mean:
        return mean(boxes, h0, ui, startup, result);
    case HypothesisParameter::Proportion:
        return proportion(boxes, h0, ui, startup, result);
    case HypothesisParameter::Variance:
        return variance(boxes, h0, ui, startup, result);
    case HypothesisParameter::DifferenceOfMeans:
        return difference(boxes, h0, ui, startup, result);
    }
    return false;
}

// The distance from the hypothesis is measured in standard errors. Mean 52, n 25, variance 25 and
// m0 50 give sqrt(25/25) = 1, so tc = 2 with 24 degrees of freedom.
TwoSidedTest meanTest(Extended mean, std::int32_t n, Extended variance, Extended m0) {
    const Extended tc = (mean - m0) / std::sqrt(variance / n);
    return {tc, twoSidedT(std::int64_t{n} - 1, tc)};
}

// The standard error uses p0, not the sample proportion: y 12, n 20 and p0 0.5 give 0.1 /
// sqrt(0.0125), about 0.894. With p0 at 0 or 1 that error is zero and cannot divide, so zc becomes
// 999, a probability of practically 0, when the sample differs from p0, and 0, a probability of 1,
// when it agrees.
TwoSidedTest proportionTest(std::int32_t y, std::int32_t n, Extended p0) {
    const Extended phat = static_cast<Extended>(y) / n;
    Extended zc = 0;
    if (p0 > 0 && p0 < 1)
        zc = (phat - p0) / std::sqrt(p0 * (1 - p0) / n);
    else
        zc = phat != p0 ? 999 : 0;
    return {zc, 2 * (1 - NormalCdf(std::fabs(zc)))};
}

// Alpha is split evenly between the tails, and a statistic equal to a limit already rejects.
// Variance 8, n 11 and sigma0 4 give 10 * 8 / 4 = 20; at alpha 0.05 the limits are about 3.25 and
// 20.48, so the hypothesis stands.
VarianceTest varianceTest(Extended variance, std::int32_t n, Extended sigma0, Extended alpha) {
    VarianceTest t;
    t.chiSquare = (n - 1) * variance / sigma0;
    t.lower = ChiSquareQuantile(n - 1, alpha / 2);
    t.upper = ChiSquareQuantile(n - 1, 1 - alpha / 2);
    t.rejected = t.chiSquare <= t.lower || t.chiSquare >= t.upper;
    return t;
}

// d0 is subtracted from the observed difference, so d0 = 0 tests equal means.
TwoSidedTest pooledDifferenceTest(const TwoSamples& s, Extended d0) {
    const Extended tc = (s.mean1 - s.mean2 - d0) / std::sqrt((1.0L / s.n1 + 1.0L / s.n2) * pooledVariance(s));
    return {tc, twoSidedT(pooledDegreesOfFreedom(s), tc)};
}

WelchTest welchDifferenceTest(const TwoSamples& s, Extended d0) {
    WelchTest w;
    w.df = std::max<Extended>(1, welchDegreesOfFreedom(s));
    const Extended tc = (s.mean1 - s.mean2 - d0) / std::sqrt(s.variance1 / s.n1 + s.variance2 / s.n2);
    // Capped before the cast, because converting a floating value beyond the integer range is
    // undefined. Only the probability uses this rounded number; w.df keeps its fraction for the
    // caller.
    const auto rounded = static_cast<std::int64_t>(std::min<Extended>(std::round(w.df), INT32_MAX));
    w.test = {tc, twoSidedT(rounded, tc)};
    return w;
}

} // namespace kolpex
