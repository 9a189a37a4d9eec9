/*
 * Turns the texts typed in the dialog boxes into usable settings, in two steps. The ...Problem
 * functions give either nothing or a message that ends with the refused text in quotes; the
 * ...FromText functions read the same text again and fall back to a default instead of failing.
 * The limits on decimals, alpha and class count are therefore written twice, and both copies must
 * change together.
 */
#include "descriptive/DescriptiveSettings.h"

#include "core/TypedNumber.h"

#include <cmath>

namespace kolpex {

namespace {

std::string quoted(std::string_view text) {
    return " (\"" + std::string(text) + "\").";
}

} // namespace

std::optional<std::string> decimalsProblem(std::string_view text) {
    const auto d = typedInteger(text);
    if (d && *d >= 0 && *d <= 19)
        return std::nullopt;
    return "\"Número de casas decimais do resultado\" deve ser um número inteiro de 0 a 19" + quoted(text);
}

std::optional<std::string> alphaProblem(std::string_view text) {
    const auto a = typedReal(text);
    if (a && *a >= 0 && *a <= 0.5L)
        return std::nullopt;
    return "\"Alpha\" deve ser um número de 0 a 0,5" + quoted(text);
}

std::optional<std::string> m0Problem(std::string_view text) {
    if (typedReal(text))
        return std::nullopt;
    return "\"H0: M = m0\": o valor de m0 deve ser um número" + quoted(text);
}

std::optional<std::string> classCountProblem(std::string_view text) {
    const auto k = typedReal(text);
    if (k && *k > 1 && *k <= kMaxFrequencyClasses)
        return std::nullopt;
    return "\"k : número de classes\" deve ser um número maior que 1 e no máximo " +
           std::to_string(kMaxFrequencyClasses) + quoted(text);
}

std::optional<std::string> rowBoxProblem(std::string_view text, std::string_view box) {
    if (typedReal(text))
        return std::nullopt;
    return "\"" + std::string(box) + "\" deve ser um número de linha" + quoted(text);
}

int reportDecimalsFromText(std::string_view text) {
    const auto d = typedInteger(text);
    return d && *d >= 0 && *d <= 19 ? *d : 12;
}

Extended alphaFromText(std::string_view text) {
    const auto a = typedReal(text);
    return a && *a >= 0 && *a <= 0.5L ? *a : 0.05L;
}

Extended hypothesisedMeanFromText(std::string_view text) {
    return typedReal(text).value_or(0);
}

// On refusal count keeps the caller's value. An accepted count is passed on unrounded, so 2,5
// arrives as 2.5 and classCount rounds it.
bool manualClassCountFromText(std::string_view text, Extended& count) {
    const auto k = typedReal(text);
    if (!k || *k <= 1 || *k > kMaxFrequencyClasses)
        return false;
    count = *k;
    return true;
}

RowRange rowRangeFromText(std::string_view firstText, std::string_view lastText, std::int64_t rowCount) {
    const Extended n = static_cast<Extended>(rowCount);
    Extended first = typedReal(firstText).value_or(1);
    Extended last = typedReal(lastText).value_or(1);
    // Each end is clipped by itself, then an inverted pair falls back to the whole table: with 50
    // rows, 10 and 80 give 10..50, while 30 and 10 give 1..50. A table without rows ends as 1..0.
    if (first < 1 || first > n)
        first = 1;
    if (last < 1 || last > n)
        last = n;
    if (first > last) {
        first = 1;
        last = n;
    }
    // Rows are whole numbers; a typed fraction starts at the next row and ends at the one before.
    return {static_cast<std::int64_t>(std::ceil(first)), static_cast<std::int64_t>(std::floor(last))};
}

} // namespace kolpex
