#pragma once

#include "calculators/ui/ContinuousCalculatorDialog.h"

namespace kolpex {

// "Distribuição F"
class TForm_Calc_F : public ContinuousCalculatorDialog {
    Q_OBJECT

public:
    TForm_Calc_F(Interaction& ui, ReportDocument& startup, QWidget* parent = nullptr);

protected:
    std::optional<std::string> calculate(Interaction& ui, ReportDocument& startup) override;
};

} // namespace kolpex
