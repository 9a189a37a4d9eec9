/*
 * Turns the summary values of two samples into a variance-ratio test and two confidence intervals
 * for the difference of means, one with a pooled variance and one after Welch. Both intervals use
 * the degrees of freedom computed here, and differenceEstimate gathers everything into one record.
 * Nothing is validated: sizes must exceed 1 and variances be positive, since they end up in
 * divisors.
 */
#include "estimation/DifferenceOfMeans.h"

#include "estimation/EstimationResults.h"

#include "numeric/Distributions.h"

#include <algorithm>
#include <cmath>

namespace kolpex {

// The larger variance goes on top, so Fc is at least 1 and V1 follows that sample. Variances 4 (n
// 10) and 9 (n 8) give Fc = 2.25, V1 = 7, V2 = 9.
VarianceRatioTest varianceRatioTest(const TwoSamples& s) {
    VarianceRatioTest t;
    if (s.variance1 <= s.variance2) {
        t.Fc = s.variance2 / s.variance1;
        t.V1 = s.n2 - 1;
        t.V2 = s.n1 - 1;
    } else {
        t.Fc = s.variance1 / s.variance2;
        t.V1 = s.n1 - 1;
        t.V2 = s.n2 - 1;
    }
    t.P = 1 - FCdf(t.V1, t.V2, t.Fc);
    t.unequal = t.P < 0.025L;
    return t;
}

std::int64_t pooledDegreesOfFreedom(const TwoSamples& s) {
    // Widened before adding, so two large sizes cannot overflow 32 bits.
    return std::int64_t{s.n1} + s.n2 - 2;
}

Extended pooledVariance(const TwoSamples& s) {
    return ((s.n1 - 1) * s.variance1 + (s.n2 - 1) * s.variance2) /
           static_cast<Extended>(pooledDegreesOfFreedom(s));
}

Extended welchDegreesOfFreedom(const TwoSamples& s) {
    const Extended a = s.variance1 / s.n1;
    const Extended b = s.variance2 / s.n2;
    return (a + b) * (a + b) / (a * a / (s.n1 - 1) + b * b / (s.n2 - 1));
}

Interval pooledDifferenceInterval(const TwoSamples& s, Extended alpha) {
    const auto df = static_cast<std::int32_t>(std::min<std::int64_t>(pooledDegreesOfFreedom(s), INT32_MAX));
    const Extended t = StudentTQuantile(df, 1 - alpha / 2);
    const Extended half = t * std::sqrt((1.0L / s.n1 + 1.0L / s.n2) * pooledVariance(s));
    const Extended d = s.mean1 - s.mean2;
    return {d - half, d + half};
}

Interval welchDifferenceInterval(const TwoSamples& s, Extended alpha) {
    // The fractional degrees of freedom are used unrounded, unlike in welchDifferenceTest.
    const Extended t = StudentTQuantileReal(1 - alpha / 2, welchDegreesOfFreedom(s));
    const Extended half = t * std::sqrt(s.variance1 / s.n1 + s.variance2 / s.n2);
    const Extended d = s.mean1 - s.mean2;
    return {d - half, d + half};
}

DifferenceEstimate differenceEstimate(const TwoSamples& s, Extended alpha) {
    return {s,
            alpha,
            varianceRatioTest(s),
            pooledVariance(s),
            pooledDegreesOfFreedom(s),
            pooledDifferenceInterval(s, alpha),
            welchDegreesOfFreedom(s),
            welchDifferenceInterval(s, alpha)};
}

} // namespace kolpex
