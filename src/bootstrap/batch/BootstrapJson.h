#pragma once

#include "bootstrap/BootstrapRun.h"

#include <nlohmann/json.hpp>

namespace kolpex::batch {

// "bootstrap" for --format json: the observed analysis of variance, the treatments and the
// procedure's comparisons, groups and critical differences.
nlohmann::json bootstrapResultsJson(const BootstrapRecord& record, BootstrapProcedure procedure);

} // namespace kolpex::batch
