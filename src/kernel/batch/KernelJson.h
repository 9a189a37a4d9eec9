#pragma once

#include "kernel/KernelAnalysis.h"

#include <nlohmann/json.hpp>

namespace kolpex::batch {

// "kernel" for --format json.
nlohmann::json kernelResultsJson(const KernelSample& sample, const Matrizes& estimate,
                                 const KernelSettings& settings);

} // namespace kolpex::batch
