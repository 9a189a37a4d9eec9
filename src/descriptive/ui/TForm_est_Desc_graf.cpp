/*
 * A chart window whose histogram and polygon are drawn from two editable rows of counts. The
 * frequency table fills both rows at the start; from then on the grid supplies the counts, and the
 * stored table is passed along unchanged at each redraw. Redrawing builds a new chart, carries
 * over the look of the one on display and then replaces it.
 */
#include "descriptive/ui/TForm_est_Desc_graf.h"

#include "descriptive/HistogramChart.h"
#include "descriptive/ui/SeriesChoice.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace kolpex {

namespace {

// Cells take digits only. Any count of digits: a class of a large sample holds more than 99 values.
class CountDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* editor = new QLineEdit(parent);
        // Twelve digits at most, so a typed count fits a 64-bit integer. The pattern also accepts
        // an empty cell, which rowCounts() reads as 0.
        editor->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,12}")), editor));
        return editor;
    }
};

} // namespace

TForm_est_Desc_graf::TForm_est_Desc_graf(const FrequencyTable& table, QWidget* parent)
    : ChartWindow(nullptr, parent), table_(table) {
    setObjectName(QStringLiteral("Form_est_Desc_graf"));
    setWindowTitle(QString::fromUtf8("Estatística descritiva"));
    const std::vector<std::int64_t> counts = typedSampleCounts(table_);
    const int columns = static_cast<int>(counts.size());
    Grade = new QTableWidget(2, columns, this);
    Grade->setVerticalHeaderLabels(
        {QString::fromUtf8("Histograma"), QString::fromUtf8("Polígono de freqüência")});
    Grade->setItemDelegate(new CountDelegate(Grade));
    // Both rows start with the same counts, so the two series differ only once a cell is edited.
    for (int row = 0; row < 2; ++row)
        for (int c = 0; c < columns; ++c)
            Grade->setItem(row, c,
                           new QTableWidgetItem(QString::number(counts[static_cast<std::size_t>(c)])));
    Grade->setMaximumHeight(110);
    Bt_Atualizar = new QPushButton(QString::fromUtf8("Atualizar"), this);
    Bt_Atualizar->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addWidget(Grade, 1);
    row->addWidget(Bt_Atualizar);
    controls()->addLayout(row);
    Mostrar = addSeriesChoice(*this);
    connect(Bt_Atualizar, &QPushButton::clicked, this, &TForm_est_Desc_graf::Bt_AtualizarClick);
    // The first drawing takes the same path as the button, so the grid must already be filled.
    Bt_AtualizarClick();
}

std::vector<std::int64_t> TForm_est_Desc_graf::rowCounts(int row) const {
    std::vector<std::int64_t> counts;
    for (int c = 0; c < Grade->columnCount(); ++c) {
        const QTableWidgetItem* item = Grade->item(row, c);
        bool ok = false;
        // A missing item, or text that does not parse, such as an empty cell, leaves ok false and
        // gives 0. The result has one entry for each grid column.
        const qlonglong v = item ? item->text().toLongLong(&ok) : 0;
        counts.push_back(ok && v > 0 ? v : 0);
    }
    return counts;
}

void TForm_est_Desc_graf::Bt_AtualizarClick() {
    Chart drawn = typedSampleChart(table_, rowCounts(0), rowCounts(1));
    // A redraw keeps what was chosen in the window for the series.
    if (chart().series.size() == drawn.series.size())
        for (std::size_t i = 0; i < drawn.series.size(); ++i) {
            // Series are matched by position, which is why the sizes are compared first. Without
            // this copy a redraw would bring back a series hidden through Mostrar.
            drawn.series[i].color = chart().series[i].color;
            drawn.series[i].visible = chart().series[i].visible;
            drawn.series[i].marks = chart().series[i].marks;
        }
    // With no series on display there is nothing to keep, so the titles, background and legend
    // made by typedSampleChart stand.
    if (!chart().series.empty()) {
        drawn.title = chart().title, drawn.xTitle = chart().xTitle, drawn.yTitle = chart().yTitle;
        drawn.background = chart().background, drawn.legend = chart().legend;
    }
    setChart(drawn);
}

} // namespace kolpex
