#pragma once

#include "calculators/ui/CalculatorSteps.h"
#include "shell/ui/ReportingDialog.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kolpex {

// "Distribuição de Poisson": one probability or the whole table.
class TForm_Dist_Poi : public ReportingDialog {
    Q_OBJECT

public:
    TForm_Dist_Poi(Interaction& ui, ReportDocument& startup, QWidget* parent = nullptr);

    QLineEdit* Ed_k;
    QLineEdit* Ed_y;
    QRadioButton* Rd_Igual;
    QRadioButton* Rd_Maior;
    QRadioButton* Rd_MenorIgual;
    QLineEdit* Ed_Resultado;
    QPushButton* Btn_Calc;
    QPushButton* Button1;
    QPushButton* Btn_Sair;
    // The clicks since the dialog was last shown, as its analysis file lists them.
    CalculatorSteps steps;

public Q_SLOTS:
    void Btn_CalcClick();
    void Button1Click();
    void Btn_SairClick();
};

} // namespace kolpex
