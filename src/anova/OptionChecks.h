#pragma once

#include "anova/AnalysisState.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolpex {

// Checks of the options dialogs, shared by the windows and the batch runner.

// A number as the dialogs read it: "." is the decimal point, blanks around it are allowed. Texts
// such as "0,05", "abc" or "inf" are not numbers.
std::optional<Extended> parseTypedNumber(std::string_view text);

// "Nível de significância:": a text that is not a number becomes 0.05 and must be reported with
// anova_msg::kBadAlpha after it is stored. No range check is made here.
struct SignificanceLevel {
    Extended alpha = 0.05L;
    bool corrected = false;
};
SignificanceLevel readSignificanceLevel(std::string_view text);

// The four fields of the complex-variance dialog as typed.
struct ComplexVarianceInput {
    std::string b, k, qmea, qmeb;
};

// Stores every field that reads as a number, rounded to a whole number (halves to even), into
// `record`, and returns anova_msg::kBadComplexVariance when a field is not a number, an order is
// below 1 or above the error count, the orders are equal, or k is 0. `record.used` is left alone.
std::optional<std::string> readComplexVariance(const ComplexVarianceInput& input, int errorCount,
                                               ComplexVariance& record);

// The checked regressor boxes (codes 1..24, any order; a code listed twice is one box) become the
// codes in increasing order; none or more than 10 is refused with anova_msg::kBadRegressionModel.
std::optional<std::string> readRegressionModel(const std::vector<int>& checkedCodes, std::vector<int>& terms);

} // namespace kolpex
