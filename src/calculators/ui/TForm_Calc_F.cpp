#include "calculators/ui/TForm_Calc_F.h"

#include "calculators/FCalculator.h"

#include <QLineEdit>

namespace kolpex {

TForm_Calc_F::TForm_Calc_F(Interaction& ui, ReportDocument& startup, QWidget* parent)
    : ContinuousCalculatorDialog(
          Distribution::F,
          {QStringLiteral("Distribuição F"), QStringLiteral("Graus de liberdade do numerador (V1): "),
           QStringLiteral(""), QStringLiteral("Graus de liberdade do denominador (V2): "), QStringLiteral(""),
           QStringLiteral("Cálculo da probabilidade (p), dado fc => P( F > fc ) = p"),
           QStringLiteral("Cálculo dos quantis (fc), dado p => P( F > fc ) = p"),
           QStringLiteral("Valor de fc (real):"), QStringLiteral("Valor de p, tal que P(F > fc)=p :")},
          ui, startup, parent) {}

std::optional<std::string> TForm_Calc_F::calculate(Interaction& ui, ReportDocument& startup) {
    return calculateF(FRequest{Ed_Par1->text().toStdString(), Ed_Par2->text().toStdString(), mode(), value()},
                      ui, startup);
}

} // namespace kolpex
