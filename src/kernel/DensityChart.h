#pragma once

#include "core/Chart.h"
#include "core/Extended.h"

#include <span>

namespace kolpex {

// The density curve as the chart window shows it: titled "densidade kernel", axes "X" and "Y", the
// line "Kernel estimator". The x axis is a scale of values with its own ticks: a label for every
// grid point would be thousands of texts that no axis can lay out.
Chart densityChart(std::span<const Extended> x, std::span<const Extended> f);

} // namespace kolpex
