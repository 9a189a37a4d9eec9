#pragma once

#include "calculators/Calculator.h"
#include "core/Interaction.h"
#include "core/ReportDocument.h"

#include <optional>
#include <string>

namespace kolpex {

// The normal calculator's boxes as typed; `value` is xc ("Valor de xc (real):") in the probability
// mode and p ("Valor de p, tal que P(X > xc)=p :") in the quantile mode.
struct NormalRequest {
    std::string mean = "0";     // "Média:"
    std::string variance = "1"; // "Variância:"
    CalculatorMode mode = CalculatorMode::Probability;
    std::string value;
};

// "Calcular": the result field's text after appending the report block; nullopt when refused.
std::optional<std::string> calculateNormal(const NormalRequest& request, Interaction& ui,
                                           ReportDocument& startup);
// The same, also giving its numbers in `result`.
std::optional<std::string> calculateNormalWithResult(const NormalRequest& request, Interaction& ui,
                                                     ReportDocument& startup, CalculatorResult* result);

} // namespace kolpex
