#pragma once

#include "anova/AnalysisState.h"

#include <string>

namespace kolpex {

// The analysis-of-variance table of one analysis as the report prints it, 80 columns wide with
// "\r\n" line ends: heading with the response and its transformation, one row per model line, the
// corrected total, the CV of each error stratum, the general mean and the number of observations,
// and the legend of the model lines when a label had to be cut. F, Pr and CV must be computed.
std::string anovaTableText(const AnalysisState& state, const std::string& responseName,
                           Transformation transformation);

// The same table's numbers, for AnalysisState::record.
AnovaAnalysisResult anovaAnalysisResult(const AnalysisState& state, const std::string& responseName,
                                        Transformation transformation);

} // namespace kolpex
