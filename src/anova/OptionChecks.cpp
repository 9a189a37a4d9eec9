#include "anova/OptionChecks.h"

#include "anova/AnovaMessages.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace kolpex {

namespace {
std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}
} // namespace

std::optional<Extended> parseTypedNumber(std::string_view text) {
    text = trimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would also take "inf", "nan" and a second sign; a typed number starts with a digit
    // or the decimal point.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.'))
        return std::nullopt;
    Extended value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

SignificanceLevel readSignificanceLevel(std::string_view text) {
    if (const auto v = parseTypedNumber(text))
        return {*v, false};
    return {0.05L, true};
}

std::optional<std::string> readComplexVariance(const ComplexVarianceInput& input, int errorCount,
                                               ComplexVariance& record) {
    bool fault = false;
    // std::rint rounds in the default mode, to nearest with halves to even.
    auto read = [&](const std::string& text, Extended& field) {
        if (const auto v = parseTypedNumber(text))
            field = std::rint(*v);
        else
            fault = true;
    };
    read(input.b, record.b);
    read(input.k, record.k);
    read(input.qmea, record.qmeaOrder);
    read(input.qmeb, record.qmebOrder);
    if (!fault) {
        const auto validOrder = [&](Extended order) { return order >= 1 && order <= errorCount; };
        fault = !validOrder(record.qmeaOrder) || !validOrder(record.qmebOrder) ||
                record.qmeaOrder == record.qmebOrder || record.k == 0;
    }
    if (fault)
        return std::string(anova_msg::kBadComplexVariance);
    return std::nullopt;
}

std::optional<std::string> readRegressionModel(const std::vector<int>& checkedCodes,
                                               std::vector<int>& terms) {
    std::vector<int> codes;
    for (const int c : checkedCodes)
        if (c >= 1 && c <= kRegressorCount)
            codes.push_back(c);
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    if (codes.empty() || static_cast<int>(codes.size()) > kMaxRegressionTerms)
        return std::string(anova_msg::kBadRegressionModel);
    terms = std::move(codes);
    return std::nullopt;
}

} // namespace kolpex
