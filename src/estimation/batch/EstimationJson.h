#pragma once

#include "estimation/EstimationResults.h"

#include <nlohmann/json.hpp>

namespace kolpex::batch {

// One "estimacao" step or column for --format json: its intervals, the successes of a proportion,
// the difference of means with its variance-ratio test; the file path adds the column's name and,
// for a difference, the two populations.
nlohmann::json estimationJson(const EstimationResult& r, bool fromFile);

// One "hipoteses" step: the hypothesised value, the estimate and each test's statistic, degrees of
// freedom, probability (or rejection limits) and decision.
nlohmann::json hypothesisJson(const HypothesisResult& r);

} // namespace kolpex::batch
