#pragma once

#include "core/Extended.h"

#include <cstdint>
#include <span>

namespace kolpex {

// Central moments of a sample: the mean and M2 by the updating formulas (no loss of the last
// digits when the values share a large offset), M3 and M4 in a second pass around that mean.
struct SampleMoments {
    std::int64_t n = 0;
    Extended mean = 0;
    Extended M2 = 0; // sum of squared deviations
    Extended M3 = 0; // mean cubed deviation
    Extended M4 = 0; // mean fourth-power deviation
};

SampleMoments sampleMoments(std::span<const double> values);

// The six estimates the file path reports.
struct SixEstimates {
    Extended mean = 0;
    Extended variance = 0; // M2/(n - 1)
    Extended standardDeviation = 0;
    Extended cv = 0;       // 100 s / mean, 0 when the mean is 0
    Extended skewness = 0; // sqrt(b1) = M3 / (M2/n)^1.5, 0 when M2 = 0
    Extended kurtosis = 0; // b2 = M4 / (M2/n)^2, 0 when M2 = 0
};

// Needs n >= 2.
SixEstimates sixEstimates(const SampleMoments& m);

} // namespace kolpex
