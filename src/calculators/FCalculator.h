#pragma once

#include "calculators/Calculator.h"
#include "core/Interaction.h"
#include "core/ReportDocument.h"

#include <optional>
#include <string>

namespace kolpex {

// The F calculator's boxes as typed; `value` is fc in the probability mode and p in the quantile mode.
struct FRequest {
    std::string v1; // "Graus de liberdade do numerador (V1): "
    std::string v2; // "Graus de liberdade do denominador (V2): "
    CalculatorMode mode = CalculatorMode::Probability;
    std::string value;
};

inline constexpr std::int32_t kFLargestDf = 3500000;
// Above this many degrees of freedom (either) the probability comes from Peizer and Pratt's
// approximation instead of the series.
inline constexpr std::int32_t kFSeriesLargestDf = 25000;

// "Calcular": the result field's text after appending the report block; nullopt when refused.
std::optional<std::string> calculateF(const FRequest& request, Interaction& ui, ReportDocument& startup);
// The same, also giving its numbers in `result`.
std::optional<std::string> calculateFWithResult(const FRequest& request, Interaction& ui,
                                                ReportDocument& startup, CalculatorResult* result);

} // namespace kolpex
