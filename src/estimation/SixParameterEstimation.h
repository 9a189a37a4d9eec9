#pragma once

#include "core/Extended.h"
#include "core/Interaction.h"
#include "core/ReportDocument.h"
#include "estimation/EstimationResults.h"

#include <span>
#include <string>
#include <vector>

namespace kolpex {

// The significance level of the file path: a text that is not a number, or a value outside
// [0, 1], gives 0.05.
Extended fileAlpha(const std::string& text);

// "Estimação dos principais parâmetros" of one column's values: mean, variance, standard deviation,
// coefficient of variation (as a fraction), skewness and kurtosis, each with its interval. Needs at
// least two values. Above 999 values the chi-square quantiles come from Wilson-Hilferty.
std::string sixParameterReport(std::span<const double> values, Extended alpha);

// The six estimates with their intervals, in the report's order (media, variancia, desvio, cv as a
// fraction, assimetria, curtose).
std::vector<IntervalEstimate> sixParameterEstimates(std::span<const double> values, Extended alpha);

// Appends the report to the start-up report window; fewer than two values get the warning
// "O valor deve n ser > 1" instead. False when the computation was skipped.
bool estimateSixParameters(std::span<const double> values, Extended alpha, Interaction& ui,
                           ReportDocument& startup, EstimationResult* result = nullptr);

} // namespace kolpex
