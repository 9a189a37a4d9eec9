#pragma once

#include "calculators/ui/ContinuousCalculatorDialog.h"

namespace kolpex {

// "Distribuição normal"
class TForm_Calc_Prob4 : public ContinuousCalculatorDialog {
    Q_OBJECT

public:
    TForm_Calc_Prob4(Interaction& ui, ReportDocument& startup, QWidget* parent = nullptr);

protected:
    std::optional<std::string> calculate(Interaction& ui, ReportDocument& startup) override;
};

} // namespace kolpex
