#pragma once

#include "descriptive/DescriptiveAnalysis.h"
#include "shell/ui/ChartWindow.h"

class QComboBox;

namespace kolpex {

// The histogram and frequency polygon of one sample, with the normal curve when it was asked for.
class THistogramaPol : public ChartWindow {
    Q_OBJECT

public:
    explicit THistogramaPol(const HistogramRequest& request, QWidget* parent = nullptr);

    // "Histograma", "Polígono" or "Ambos".
    QComboBox* Mostrar;
};

} // namespace kolpex
