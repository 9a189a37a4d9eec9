#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace kolpex {

class AnalysisState;
class Interaction;
class TForm_Op_VA;

// "Se desejar, escolha a transformação que lhe convier": each click on a response adds one
// transformation to analyse besides the untransformed variable, at most 5.
class TForm_Sel_Transf : public QDialog {
    Q_OBJECT

public:
    TForm_Sel_Transf(Interaction& ui, AnalysisState& state, TForm_Op_VA& opVa, QWidget* parent = nullptr);

    // Lists the responses; none has a transformation yet.
    void activate();

    QListWidget* LB_Variaveis;
    QLabel* StatusBar1;
    QPushButton* Bt_Finalizar;

public Q_SLOTS:
    void LB_VariaveisClick(QListWidgetItem* item);
    void Bt_FinalizarClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Interaction& ui_;
    AnalysisState& state_;
    TForm_Op_VA& opVa_;
};

} // namespace kolpex
