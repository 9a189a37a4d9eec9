#pragma once

#include "core/Extended.h"

#include <optional>
#include <string>
#include <vector>

namespace kolpex {

namespace followup_msg {
inline constexpr const char* kCoefficientErrorPrefix = "Erro no coeficiente ";
inline constexpr const char* kNotAContrast = "Esse não é um contraste, pois não soma zero!";
// A list that sums to zero but lacks a positive or a negative coefficient.
inline constexpr const char* kOneSidedContrast =
    "Esse não é um contraste, pois não tem coeficientes positivos e negativos!";
} // namespace followup_msg

// The coefficients of a contrast as the window takes them: blank entries ignored, at most one per
// level. The analysis file keeps only lists that pass CheckContrast after this, so the check lives
// with the analysis state rather than with the follow-ups.
std::vector<std::string> EnteredCoefficients(const std::vector<std::string>& typed, int levels);

// The check of the contrast dialog's coefficient list: at least two numbers (a decimal comma or
// point), summing to zero within 1e-6, at least one of them positive and one negative. `message`
// receives what the dialog shows for the first fault found (none for a list that is merely too
// short).
struct ContrastCheck {
    bool ok = false;
    std::vector<Extended> values;
    std::optional<std::string> message;
};
ContrastCheck CheckContrast(const std::vector<std::string>& texts);

} // namespace kolpex
