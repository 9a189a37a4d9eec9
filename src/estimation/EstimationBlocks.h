#pragma once

#include "estimation/DifferenceOfMeans.h"
#include "estimation/Interval.h"
#include "estimation/ProportionIntervals.h"

#include <cstdint>
#include <string>

namespace kolpex {

// Labels of the estimate line of an interval block.
inline constexpr const char* kLabelMean = "Média amostral:              ";
inline constexpr const char* kLabelVariance = "Variância amostral:          ";
inline constexpr const char* kLabelStandardDeviation = "Desvio padrão amostral:      ";
inline constexpr const char* kLabelCv = "Coeficiente de variação(CV)(0, 1):";
inline constexpr const char* kLabelSkewness = "Coeficiente de assimetria - Normal=0:";
inline constexpr const char* kLabelKurtosis = "Coeficiente de curtose- normal=3:";

// One estimate with its interval: the estimate, the sample size, the confidence and the limits,
// between rule lines.
std::string intervalBlock(const char* label, Extended estimate, std::int64_t n, Extended alpha,
                          const Interval& ci);

// One of the eight proportion intervals, headed by the method's name.
std::string proportionBlock(ProportionMethod m, std::int32_t y, std::int32_t n, Extended alpha,
                            const Interval& ci);

// The whole difference-of-means estimation: sample table, variance-ratio test and both intervals.
std::string differenceEstimationBlock(const TwoSamples& s, Extended alpha);

} // namespace kolpex
