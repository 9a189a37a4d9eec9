#pragma once

#include <QDialog>

#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace kolpex {

class AnalysisState;
class CurrentTable;
class Interaction;

// "Variáveis a serem analisadas": the numeric columns, not used as factors, to analyse.
class TForm_VarToAnal : public QDialog {
    Q_OBJECT

public:
    TForm_VarToAnal(Interaction& ui, AnalysisState& state, CurrentTable& table, QWidget* parent = nullptr);

    // The table's columns on the left, no response chosen.
    void activate();

    QLabel* Lb_Arquivo;
    QListWidget* LB_Arquivo;
    QLabel* Lb_Escolhidas;
    QListWidget* LB_Escolhidas;
    QLabel* Lb_Contador;
    QPushButton* Bt_Remover;
    QPushButton* Bt_Finalizar;

public Q_SLOTS:
    void LB_ArquivoClick(QListWidgetItem* item);
    void Bt_RemoverClick();
    void Bt_FinalizarClick();

    // Closing by other means with no response asks the same question as "Finalizar".
    void reject() override;

private:
    void showCount();
    bool confirmNoResponse();

    Interaction& ui_;
    AnalysisState& state_;
    CurrentTable& table_;
    std::vector<bool> numeric_; // per column of LB_Arquivo
    bool finished_ = false;
};

} // namespace kolpex
