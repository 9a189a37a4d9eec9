#include "calculators/ui/TForm_Calc_Prob4.h"

#include "calculators/NormalCalculator.h"

#include <QLineEdit>

namespace kolpex {

TForm_Calc_Prob4::TForm_Calc_Prob4(Interaction& ui, ReportDocument& startup, QWidget* parent)
    : ContinuousCalculatorDialog(Distribution::Normal,
                                 {QStringLiteral("Distribuição normal"), QStringLiteral("Média:"),
                                  QStringLiteral("0"), QStringLiteral("Variância:"), QStringLiteral("1"),
                                  QStringLiteral("Cálculo da probabilidade (p), dado xc => P(X > xc) = p"),
                                  QStringLiteral("Cálculo dos quantis (xc), dado p => P(X > xc) = p"),
                                  QStringLiteral("Valor de xc (real):"),
                                  QStringLiteral("Valor de p, tal que P(X > xc)=p :")},
                                 ui, startup, parent) {}

std::optional<std::string> TForm_Calc_Prob4::calculate(Interaction& ui, ReportDocument& startup) {
    return calculateNormal(
        NormalRequest{Ed_Par1->text().toStdString(), Ed_Par2->text().toStdString(), mode(), value()}, ui,
        startup);
}

} // namespace kolpex
