#pragma once

#include "calculators/Calculator.h"
#include "calculators/ui/CalculatorSteps.h"
#include "shell/ui/ReportingDialog.h"

#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kolpex {

// The shape the normal, t, chi-square and F calculators share: two parameter boxes, the choice
// between a probability and a quantile (each with its own entry box, the other hidden), the result
// field and the report button.
class ContinuousCalculatorDialog : public ReportingDialog {
    Q_OBJECT

public:
    struct Captions {
        QString window;
        QString param1, default1;
        QString param2, default2;
        QString probability, quantile; // the two options
        QString valueX, valueP;        // the two entry boxes
    };

    QLineEdit* Ed_Par1;
    QLineEdit* Ed_Par2;
    QRadioButton* RdBt_C_Prob;
    QRadioButton* Rd_C_Q;
    QLabel* Lb_x;
    QLineEdit* Ed_x;
    QLabel* Lb_p;
    QLineEdit* Ed_p;
    QLineEdit* Ed_Resultado;
    QPushButton* Bt_calcular;
    QPushButton* Bt_sair;

    // The clicks since the dialog was last shown, as its analysis file lists them.
    CalculatorSteps steps;

public Q_SLOTS:
    void Bt_calcularClick();
    void RdBt_C_ProbClick();
    void Rd_C_QClick();
    void Bt_sairClick();

protected:
    ContinuousCalculatorDialog(Distribution distribution, const Captions& captions, Interaction& ui,
                               ReportDocument& startup, QWidget* parent);

    CalculatorMode mode() const;
    std::string value() const;
    // The calculator's own "Calcular": the result field's text, or nullopt when refused.
    virtual std::optional<std::string> calculate(Interaction& ui, ReportDocument& startup) = 0;

private:
    Distribution distribution_;
};

} // namespace kolpex
