#pragma once

#include "core/Extended.h"
#include "estimation/Interval.h"

#include <cstdint>

namespace kolpex {

// Summary values of two independent samples.
struct TwoSamples {
    Extended mean1 = 0;
    std::int32_t n1 = 0;
    Extended mean2 = 0;
    std::int32_t n2 = 0;
    Extended variance1 = 0;
    Extended variance2 = 0;
};

// The test of equal population variances: the larger sample variance over the smaller.
struct VarianceRatioTest {
    Extended Fc = 0;
    std::int32_t V1 = 0; // degrees of freedom of the numerator
    std::int32_t V2 = 0;
    Extended P = 0;       // P(F > Fc)
    bool unequal = false; // P < 0.025
};

VarianceRatioTest varianceRatioTest(const TwoSamples& s);

// ((n1 - 1) s1^2 + (n2 - 1) s2^2) / (n1 + n2 - 2).
Extended pooledVariance(const TwoSamples& s);

// n1 + n2 - 2, which can pass the 32-bit range.
std::int64_t pooledDegreesOfFreedom(const TwoSamples& s);

// Welch-Satterthwaite: (s1^2/n1 + s2^2/n2)^2 / ((s1^2/n1)^2/(n1 - 1) + (s2^2/n2)^2/(n2 - 1)).
Extended welchDegreesOfFreedom(const TwoSamples& s);

// (x1 - x2) -/+ t sqrt((1/n1 + 1/n2) s2p), t = StudentTQuantile(n1 + n2 - 2, 1 - alpha/2).
Interval pooledDifferenceInterval(const TwoSamples& s, Extended alpha);

// (x1 - x2) -/+ t* sqrt(s1^2/n1 + s2^2/n2), t* = StudentTQuantileReal(1 - alpha/2, Welch's df).
Interval welchDifferenceInterval(const TwoSamples& s, Extended alpha);

} // namespace kolpex
