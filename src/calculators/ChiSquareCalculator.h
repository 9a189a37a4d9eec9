#pragma once

#include "calculators/Calculator.h"
#include "core/Interaction.h"
#include "core/ReportDocument.h"

#include <optional>
#include <string>

namespace kolpex {

// The chi-square calculator's boxes as typed; `value` is x2c in the probability mode and p in the
// quantile mode. The quantile is always the central one.
struct ChiSquareRequest {
    std::string df;        // "Graus de liberdade ( v > 0 ):", real
    std::string ncp = "0"; // "Parâmetro de não centralidade:"
    CalculatorMode mode = CalculatorMode::Probability;
    std::string value;
};

// Above this many degrees of freedom the quantile comes from the Wilson-Hilferty approximation.
inline constexpr Extended kChiSquareSearchLargestDf = 150000;

// "Calcular": the result field's text after appending the report block; nullopt when refused.
std::optional<std::string> calculateChiSquare(const ChiSquareRequest& request, Interaction& ui,
                                              ReportDocument& startup);
// The same, also giving its numbers in `result`.
std::optional<std::string> calculateChiSquareWithResult(const ChiSquareRequest& request, Interaction& ui,
                                                        ReportDocument& startup, CalculatorResult* result);

} // namespace kolpex
