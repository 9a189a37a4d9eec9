/*
 * Adds a three-way combo box to a chart window's controls and ties its index to the visibility of
 * series 0 and 1.
 */
#include "descriptive/ui/SeriesChoice.h"

#include "shell/ui/ChartWindow.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

namespace kolpex {

QComboBox* addSeriesChoice(ChartWindow& window) {
    auto* box = new QComboBox(&window);
    box->addItems(
        {QString::fromUtf8("Histograma"), QString::fromUtf8("Polígono"), QString::fromUtf8("Ambos")});
    box->setCurrentIndex(2);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QString::fromUtf8("Mostrar:"), &window));
    row->addWidget(box);
    row->addStretch(1);
    window.controls()->addLayout(row);
    // Index 0 hides series 1, index 1 hides series 0 and index 2 hides neither. Connecting after
    // setCurrentIndex(2) keeps the setup from calling setSeriesVisible.
    QObject::connect(box, &QComboBox::currentIndexChanged, &window, [&window](int index) {
        window.setSeriesVisible(0, index != 1);
        window.setSeriesVisible(1, index != 0);
    });
    return box;
}

} // namespace kolpex
