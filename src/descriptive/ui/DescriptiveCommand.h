#pragma once

#include "descriptive/FrequencyDistribution.h"
#include "descriptive/ui/TProcDesc.h"
#include "shell/ui/MenuCommands.h"

#include <functional>

namespace kolpex {

// Shows the chart of a typed sample once its report is on screen; may be empty.
using TypedSampleChartOpener = std::function<void(const TypedSampleReport&)>;

// "&Estatísticas descritivas" with its chart windows.
void registerDescriptiveWindows(MenuCommands& commands);
// The same with other chart openers (empty: no charts).
void registerDescriptiveWindows(MenuCommands& commands, HistogramOpener histogram,
                                TypedSampleChartOpener typedSampleChart);

} // namespace kolpex
