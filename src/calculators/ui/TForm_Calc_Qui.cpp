#include "calculators/ui/TForm_Calc_Qui.h"

#include "calculators/ChiSquareCalculator.h"

#include <QLineEdit>

namespace kolpex {

TForm_Calc_Qui::TForm_Calc_Qui(Interaction& ui, ReportDocument& startup, QWidget* parent)
    : ContinuousCalculatorDialog(
          Distribution::ChiSquare,
          {QStringLiteral("Distribuição de qui-quadrado"), QStringLiteral("Graus de liberdade ( v > 0 ):"),
           QStringLiteral(""), QStringLiteral("Parâmetro de não centralidade:"), QStringLiteral("0"),
           QStringLiteral("Cálculo da probabilidade (p), dado x2c => P( X2 > x2c ) = p"),
           QStringLiteral("Cálculo dos quantis (x2c), dado p => P( X2 > x2c ) = p"),
           QStringLiteral("Valor de x2c (real):"), QStringLiteral("Valor de p, tal que P(X2 > x2c)=p :")},
          ui, startup, parent) {}

std::optional<std::string> TForm_Calc_Qui::calculate(Interaction& ui, ReportDocument& startup) {
    return calculateChiSquare(
        ChiSquareRequest{Ed_Par1->text().toStdString(), Ed_Par2->text().toStdString(), mode(), value()}, ui,
        startup);
}

} // namespace kolpex
