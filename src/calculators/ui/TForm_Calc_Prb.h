#pragma once

#include "core/Interaction.h"
#include "core/ReportDocument.h"

#include <QDialog>

class QJsonObject;
class QPushButton;
class QRadioButton;
class QWidget;

namespace kolpex {

// "Cálculo de Probabilidades": picks the calculator.
class TForm_Calc_Prb : public QDialog {
    Q_OBJECT

public:
    explicit TForm_Calc_Prb(QWidget* parent = nullptr);

    QRadioButton* Rd_Binomial;
    QRadioButton* Rd_Poisson;
    QRadioButton* Rd_Normal;
    QRadioButton* Rd_t;
    QRadioButton* Rd_Qui;
    QRadioButton* Rd_F;
    QPushButton* BitBtn_OK;

public Q_SLOTS:
    void BitBtn_OKClick();
};

// The "&Cálculo de probabilidade" command after its prologue: the chooser, then the chosen
// calculator, both modal. The dialogs are made once, as children of `parent`, and keep their boxes
// between uses. Returns true when a report button moved the start-up text into the current report
// window, which the main window then shows; `analysisFile`, when given, then receives the analysis
// file that reruns the calculator's clicks.
bool showCalculatorChooser(QWidget* parent, Interaction& ui, ReportDocument& startup, ReportDocument& current,
                           QJsonObject* analysisFile = nullptr);

} // namespace kolpex
