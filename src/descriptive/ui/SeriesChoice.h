#pragma once

class QComboBox;

namespace kolpex {

class ChartWindow;

// "Mostrar:" under the chart, choosing the histogram (series 0), the polygon (series 1) or both.
QComboBox* addSeriesChoice(ChartWindow& window);

} // namespace kolpex
