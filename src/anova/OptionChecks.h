#pragma once

#include "anova/AnalysisState.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolpex {

// Checks of the options dialogs, shared by the windows and the batch runner. Numbers are read as a
// person types them (core typedReal: "0,05" and "0.05" alike); a refusal names the box and repeats
// what was typed, and nothing typed is replaced by another value.

// "Nível de significância:": a number above 0 and below 1, or the message to show.
struct SignificanceLevel {
    std::optional<Extended> alpha;
    std::string refusal; // empty when alpha holds the level
};
SignificanceLevel readSignificanceLevel(std::string_view text);

// The four fields of the complex-variance dialog as typed.
struct ComplexVarianceInput {
    std::string b, k, qmea, qmeb;
};

// The box of the complex-variance dialog whose text is not a whole number ("b", "k", "QMEa" or
// "QMEb") and why, or nullopt when all four are whole numbers.
std::optional<std::string> complexVarianceTypingFault(const ComplexVarianceInput& input);

// Reads the four fields as whole numbers and stores them into `record` when they make a variance:
// each order from 1 to the error count, the two orders different and k not 0. Otherwise `record` is
// left alone and the message is anova_msg::kBadComplexVariance, "\r", and what is wrong, naming the
// box. `record.used` is left alone.
std::optional<std::string> readComplexVariance(const ComplexVarianceInput& input, int errorCount,
                                               ComplexVariance& record);

// The checked regressor boxes (codes 1..24, any order; a code listed twice is one box) become the
// codes in increasing order; none or more than 10 is refused with anova_msg::kBadRegressionModel.
std::optional<std::string> readRegressionModel(const std::vector<int>& checkedCodes, std::vector<int>& terms);

} // namespace kolpex
