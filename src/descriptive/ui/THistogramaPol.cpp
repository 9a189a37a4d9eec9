/*
 * Builds the histogram and polygon window for a request, and provides the two functions that open
 * chart windows modally.
 */
#include "descriptive/ui/THistogramaPol.h"

#include "descriptive/HistogramChart.h"
#include "descriptive/ui/DescriptiveCharts.h"
#include "descriptive/ui/SeriesChoice.h"
#include "descriptive/ui/TForm_est_Desc_graf.h"

namespace kolpex {

THistogramaPol::THistogramaPol(const HistogramRequest& request, QWidget* parent)
    : ChartWindow(nullptr, parent) {
    setObjectName(QStringLiteral("HistogramaPol"));
    setWindowTitle(QString::fromUtf8("Histograma e Polígono de freqüências"));
    setChart(histogramChart(request));
    Mostrar = addSeriesChoice(*this);
}

void showHistogramWindow(const HistogramRequest& request, QWidget* parent) {
    // A local window is enough because exec() returns only once it is closed.
    THistogramaPol window(request, parent);
    window.exec();
}

void showTypedSampleChart(const TypedSampleReport& report, QWidget* parent) {
    // This window takes its counts from the report's table and lets them be edited.
    TForm_est_Desc_graf window(report.table, parent);
    window.exec();
}

} // namespace kolpex
