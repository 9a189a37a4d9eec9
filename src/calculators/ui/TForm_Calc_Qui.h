#pragma once

#include "calculators/ui/ContinuousCalculatorDialog.h"

namespace kolpex {

// "Distribuição de qui-quadrado"
class TForm_Calc_Qui : public ContinuousCalculatorDialog {
    Q_OBJECT

public:
    TForm_Calc_Qui(Interaction& ui, ReportDocument& startup, QWidget* parent = nullptr);

protected:
    std::optional<std::string> calculate(Interaction& ui, ReportDocument& startup) override;
};

} // namespace kolpex
