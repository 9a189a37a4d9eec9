#pragma once

#include "core/Interaction.h"
#include "core/ReportDocument.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kolpex {

// "Distribuição de Poisson": one probability or the whole table.
class TForm_Dist_Poi : public QDialog {
    Q_OBJECT

public:
    TForm_Dist_Poi(Interaction& ui, ReportDocument& startup, ReportDocument& current,
                   QWidget* parent = nullptr);

    QLineEdit* Ed_k;
    QLineEdit* Ed_y;
    QRadioButton* Rd_Igual;
    QRadioButton* Rd_Maior;
    QRadioButton* Rd_MenorIgual;
    QLineEdit* Ed_Resultado;
    QPushButton* Btn_Calc;
    QPushButton* Button1;
    QPushButton* Btn_Sair;
    bool reportMoved = false;

public slots:
    void Btn_CalcClick();
    void Button1Click();
    void Btn_SairClick();

private:
    Interaction& ui_;
    ReportDocument& startup_;
    ReportDocument& current_;
};

} // namespace kolpex
