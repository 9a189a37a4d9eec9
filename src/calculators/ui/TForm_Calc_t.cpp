#include "calculators/ui/TForm_Calc_t.h"

#include "calculators/StudentTCalculator.h"

#include <QLineEdit>

namespace kolpex {

TForm_Calc_t::TForm_Calc_t(Interaction& ui, ReportDocument& startup, QWidget* parent)
    : ContinuousCalculatorDialog(
          Distribution::StudentT,
          {QStringLiteral("Distribuição de t"), QStringLiteral("Graus de liberdade ( v > 0 ):"),
           QStringLiteral(""), QStringLiteral("Parâmetro de não centralidade:"), QStringLiteral("0"),
           QStringLiteral("Cálculo da probabilidade (p), dado tc => P( T > tc ) = p"),
           QStringLiteral("Cálculo dos quantis (tc), dado p => P( T > tc ) = p"),
           QStringLiteral("Valor de tc (real):"), QStringLiteral("Valor de p, tal que P(T > tc)=p :")},
          ui, startup, parent) {}

std::optional<std::string> TForm_Calc_t::calculate(Interaction& ui, ReportDocument& startup) {
    return calculateStudentT(
        StudentTRequest{Ed_Par1->text().toStdString(), Ed_Par2->text().toStdString(), mode(), value()}, ui,
        startup);
}

} // namespace kolpex
