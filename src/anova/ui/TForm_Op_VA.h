#pragma once

#include <QDialog>

#include <array>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kolpex {

class AnalysisState;
class Interaction;

// "Opções de transformação": one transformation for a response. The choice stays selected from
// one use to the next.
class TForm_Op_VA : public QDialog {
    Q_OBJECT

public:
    TForm_Op_VA(Interaction& ui, AnalysisState& state, QWidget* parent = nullptr);

    // Response `response` (0-based index in the state's responses).
    void activate(int response);

    QLabel* Lb_Variavel;
    std::array<QRadioButton*, 6> RB_Transf; // by code, 0 "Nenhuma" to 5 "Ln ( X )"
    QPushButton* Bt_Ok;

public Q_SLOTS:
    void Bt_OkClick();

private:
    Interaction& ui_;
    AnalysisState& state_;
    QButtonGroup* choices_;
    int response_ = -1;
};

} // namespace kolpex
