#pragma once

#include "core/Chart.h"
#include "core/Extended.h"

#include <span>

namespace kolpex {

// The density curve as the chart window shows it: titled "densidade kernel", axes "X" and "Y", the
// line "Kernel estimator", each point labelled with its x (4 decimals in 12).
Chart densityChart(std::span<const Extended> x, std::span<const Extended> f);

} // namespace kolpex
