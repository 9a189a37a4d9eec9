#pragma once

#include <QFont>

namespace kolpex {

// Reports name their fonts as the program always has; on Linux the metric-compatible
// Liberation fonts stand in for them.
inline constexpr const char* kReportFontFamily = "Courier New";

QFont reportFont(int pointSize);

// Makes "Courier New", "Times New Roman" and "Arial" (also "Arial Black") render as Liberation
// Mono, Serif and Sans.
// Call once at start-up, before any window is created.
void installReportFontSubstitutes();

// What a font dialog preset with `preset` gave back, under the name the user knows: the dialog
// lists the fonts the system has, so a font it only stands in for ("Times New Roman" drawn with
// Liberation Serif) comes back under the stand-in's name even when the user changed only the size.
// When the family is the one the preset is drawn with, the preset's name is kept.
QFont withRequestedFamily(const QFont& chosen, const QFont& preset);

// A family name as documents name it: without the foundry the system may add ("P052 [UKWN]").
QString familyWithoutFoundry(const QString& family);

} // namespace kolpex
