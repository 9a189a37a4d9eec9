#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace kolpex {

class AnalysisState;
class Interaction;
class TForm_Opcao;

// "Opções do quadro da análise de variância": a click on a source of variation adds one option
// (a test, contrasts or a regression) to it, at most 7 per source.
class TForm_Anova1 : public QDialog {
    Q_OBJECT

public:
    TForm_Anova1(Interaction& ui, AnalysisState& state, TForm_Opcao& opcao, QWidget* parent = nullptr);

    // Lists the typed lines, assigns the line types and resets every option count.
    void activate();

    QLabel* Lb_Instrucao;
    QListWidget* LB_Anova;
    QPushButton* Bt_Ajuda;
    QPushButton* Bt_Ok;

public Q_SLOTS:
    void LB_AnovaClick(QListWidgetItem* item);
    void Bt_AjudaClick();
    void Bt_OkClick();

private:
    Interaction& ui_;
    AnalysisState& state_;
    TForm_Opcao& opcao_;
};

} // namespace kolpex
