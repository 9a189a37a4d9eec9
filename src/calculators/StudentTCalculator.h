#pragma once

#include "calculators/Calculator.h"
#include "core/Interaction.h"
#include "core/ReportDocument.h"

#include <optional>
#include <string>

namespace kolpex {

// The t calculator's boxes as typed; `value` is tc in the probability mode and p in the quantile mode.
struct StudentTRequest {
    std::string df;        // "Graus de liberdade ( v > 0 ):", real
    std::string ncp = "0"; // "Parâmetro de não centralidade:"
    CalculatorMode mode = CalculatorMode::Probability;
    std::string value;
};

// Above this many degrees of freedom the calculator gives the central normal answer and says so.
inline constexpr Extended kStudentTLargestDf = 1e15L;
// The range over which the non-central distribution function's series reaches its value: checked
// against independent integration, it holds to 1e-9 for v down to 1e-15 and |delta| up to 2000.
inline constexpr Extended kStudentTSmallestDf = 1e-10L;
inline constexpr Extended kStudentTLargestNcp = 1000;

// "Calcular": the result field's text after appending the report block; nullopt when refused.
std::optional<std::string> calculateStudentT(const StudentTRequest& request, Interaction& ui,
                                             ReportDocument& startup);
// The same, also giving its numbers in `result`.
std::optional<std::string> calculateStudentTWithResult(const StudentTRequest& request, Interaction& ui,
                                                       ReportDocument& startup, CalculatorResult* result);

} // namespace kolpex
