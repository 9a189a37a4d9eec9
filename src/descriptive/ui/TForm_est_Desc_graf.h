#pragma once

#include "descriptive/FrequencyDistribution.h"
#include "shell/ui/ChartWindow.h"

class QComboBox;
class QPushButton;
class QTableWidget;

namespace kolpex {

// The typed sample's chart: row 1 of the grid is drawn as the histogram, row 2 as the polygon; the
// counts can be edited and drawn again.
class TForm_est_Desc_graf : public ChartWindow {
    Q_OBJECT

public:
    explicit TForm_est_Desc_graf(const FrequencyTable& table, QWidget* parent = nullptr);

    QTableWidget* Grade;
    QPushButton* Bt_Atualizar;
    QComboBox* Mostrar;

    // The counts of one grid row (0 for an empty cell).
    std::vector<std::int64_t> rowCounts(int row) const;

public Q_SLOTS:
    void Bt_AtualizarClick();

private:
    FrequencyTable table_;
};

} // namespace kolpex
