#pragma once
// The chart windows of the descriptive statistics, shown modally by the analysis.

#include "descriptive/DescriptiveAnalysis.h"
#include "descriptive/FrequencyDistribution.h"

class QWidget;

namespace kolpex {

// "Histograma e Polígono de freqüências" for one sample of the analysis.
void showHistogramWindow(const HistogramRequest& request, QWidget* parent);

// "Estatística descritiva" for the typed sample, with its editable count grid.
void showTypedSampleChart(const TypedSampleReport& report, QWidget* parent);

} // namespace kolpex
