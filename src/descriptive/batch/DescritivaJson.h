#pragma once

#include "descriptive/DescriptiveAnalysis.h"
#include "descriptive/FrequencyDistribution.h"

#include <nlohmann/json.hpp>

#include <span>
#include <vector>

namespace kolpex::batch {

// "descritiva" for --format json: {"samples": [...]}, one per variable (and level), in report order.
nlohmann::json descritivaResultsJson(const std::vector<DescriptiveSampleResult>& samples);

// "amostra" for --format json: the typed values, the statistics and the classes of the sample.
nlohmann::json amostraResultsJson(const TypedSampleReport& sample, std::span<const Extended> values);

} // namespace kolpex::batch
