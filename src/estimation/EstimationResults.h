#pragma once

#include "core/Extended.h"
#include "estimation/DifferenceOfMeans.h"
#include "estimation/Interval.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kolpex {

// The numbers of one estimate line of a report, kept for callers that read results rather than
// text (the batch's structured output).
struct IntervalEstimate {
    std::string parameter; // media, variancia, desvio, cv, assimetria, curtose; a proportion's method
    Extended estimate = 0;
    std::int64_t n = 0;
    Extended alpha = 0;
    Interval ci;
};

// The difference-of-means estimation: the variance-ratio test and both intervals.
struct DifferenceEstimate {
    TwoSamples samples;
    Extended alpha = 0;
    VarianceRatioTest ratio;
    Extended pooledVariance = 0;
    std::int64_t pooledDf = 0;
    Interval pooled;
    Extended welchDf = 0;
    Interval welch;
};

DifferenceEstimate differenceEstimate(const TwoSamples& s, Extended alpha);

// What one "Calcular" or one column of the file path estimated.
struct EstimationResult {
    std::string variable;                  // the column (file path)
    std::string population1, population2;  // the classification's levels (difference option)
    std::optional<std::int32_t> successes; // proportion
    std::vector<IntervalEstimate> intervals;
    std::optional<DifferenceEstimate> difference;
};

// One test of a hypothesis: its statistic, degrees of freedom and two-sided probability, or, for
// the variance, the limits of the rejection regions.
struct HypothesisTestLine {
    std::string method; // t, z, qui-quadrado, t_combinado, t_welch
    Extended statistic = 0;
    std::optional<Extended> df;
    std::optional<Extended> p;
    std::optional<Interval> acceptance; // chi-square limits of the rejection regions
    bool rejected = false;
};

struct HypothesisResult {
    Extended h0 = 0;
    Extended alpha = 0;
    Extended estimate = 0; // the sample mean, proportion, variance or m1 - m2
    std::int32_t n = 0;    // n1 for the difference
    std::vector<HypothesisTestLine> tests;
    std::optional<VarianceRatioTest> ratio;
};

} // namespace kolpex
