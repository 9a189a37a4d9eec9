#pragma once

#include "plans/PlanTable.h"

#include <nlohmann/json.hpp>

#include <string>

namespace kolpex::batch {

// "plano" for --format json: the table written, one row per plot (its number, then the codes).
nlohmann::json planResultsJson(const PlanTable& plan, const std::string& output);

} // namespace kolpex::batch
