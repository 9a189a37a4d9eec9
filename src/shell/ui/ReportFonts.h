#pragma once

#include <QFont>

namespace kolpex {

// Reports name their fonts as the program always has; on Linux the metric-compatible
// Liberation fonts stand in for them.
inline constexpr const char* kReportFontFamily = "Courier New";

QFont reportFont(int pointSize);

// Makes "Courier New", "Times New Roman" and "Arial" render as Liberation Mono, Serif and Sans.
// Call once at start-up, before any window is created.
void installReportFontSubstitutes();

} // namespace kolpex
