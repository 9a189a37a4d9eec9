#pragma once

#include "calculators/ui/ContinuousCalculatorDialog.h"

namespace kolpex {

// "Distribuição de t"
class TForm_Calc_t : public ContinuousCalculatorDialog {
    Q_OBJECT

public:
    TForm_Calc_t(Interaction& ui, ReportDocument& startup, QWidget* parent = nullptr);

protected:
    std::optional<std::string> calculate(Interaction& ui, ReportDocument& startup) override;
};

} // namespace kolpex
