#pragma once

#include "anova/AnovaResults.h"

#include <nlohmann/json.hpp>

namespace kolpex::batch {

// The results of "anava" for --format json: {"analyses": [...]}, one per response and
// transformation, in the order of the report.
nlohmann::json anavaResultsJson(const AnovaResults& results);

} // namespace kolpex::batch
