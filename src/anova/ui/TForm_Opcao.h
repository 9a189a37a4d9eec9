#pragma once

#include <QDialog>

#include <array>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kolpex {

class AnalysisState;
class Interaction;
class TForm_Var_Camp;

// "Escolha a opção da fonte de variação selecionada": the test, its significance level and, for
// interactions and nested terms, the factor compared within the levels of the others. The
// controls keep their values from one use to the next.
class TForm_Opcao : public QDialog {
    Q_OBJECT

public:
    TForm_Opcao(Interaction& ui, AnalysisState& state, TForm_Var_Camp& varCamp, QWidget* parent = nullptr);

    // Prepares the dialog for slot `slot` (0-based) of model line `line` (0-based). Returns false,
    // after showing why, when a factor of the line is not a column of the table: the analysis is
    // then abandoned and the dialog must not be shown.
    bool activate(int line, int slot);

    QLabel* Lb_FV;
    QLabel* Lb_Desdobrar;
    QListWidget* LB_Fatores;
    std::array<QRadioButton*, 8> RB_Teste; // by test code, 0 "Nenhum teste" to 7 "Regressão "
    QLabel* Lb_Nivel;
    QLineEdit* Edit_Nivel;
    QPushButton* Bt_Ok;

public Q_SLOTS:
    void Bt_OkClick();

private:
    Interaction& ui_;
    AnalysisState& state_;
    TForm_Var_Camp& varCamp_;
    QButtonGroup* tests_;
    int line_ = -1;
    int slot_ = -1;
    bool crossed_ = false; // an interaction or nested line: a breakdown factor is required
};

} // namespace kolpex
