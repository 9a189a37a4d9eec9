#include "anova/OptionChecks.h"

#include "anova/AnovaMessages.h"
#include "core/TypedNumber.h"

#include <algorithm>
#include <cmath>

namespace kolpex {

namespace {

std::optional<Extended> wholeNumber(const std::string& text) {
    const auto v = typedReal(text);
    if (!v || *v != std::trunc(*v))
        return std::nullopt;
    return v;
}

} // namespace

SignificanceLevel readSignificanceLevel(std::string_view text) {
    const auto v = typedReal(text);
    if (v && *v > 0 && *v < 1)
        return {v, {}};
    return {std::nullopt, anova_msg::kBadAlphaPrefix + std::string(text) + anova_msg::kBadAlphaSuffix};
}

std::optional<std::string> complexVarianceTypingFault(const ComplexVarianceInput& input) {
    const std::pair<const char*, const std::string*> boxes[] = {
        {"b", &input.b}, {"k", &input.k}, {"QMEa", &input.qmea}, {"QMEb", &input.qmeb}};
    for (const auto& [box, text] : boxes)
        if (!wholeNumber(*text))
            return std::string(box) + ": \"" + *text + anova_msg::kNotWholeNumberSuffix;
    return std::nullopt;
}

std::optional<std::string> readComplexVariance(const ComplexVarianceInput& input, int errorCount,
                                               ComplexVariance& record) {
    const auto refuse = [](const std::string& why) {
        return std::string(anova_msg::kBadComplexVariance) + "\r" + why;
    };
    if (const auto fault = complexVarianceTypingFault(input))
        return refuse(*fault);
    const Extended b = *wholeNumber(input.b), k = *wholeNumber(input.k);
    const Extended qmea = *wholeNumber(input.qmea), qmeb = *wholeNumber(input.qmeb);
    const auto validOrder = [&](Extended order) { return order >= 1 && order <= errorCount; };
    if (!validOrder(qmea))
        return refuse(std::string("QMEa") + anova_msg::kOrderOutOfRange + " (" + std::to_string(errorCount) +
                      ")");
    if (!validOrder(qmeb))
        return refuse(std::string("QMEb") + anova_msg::kOrderOutOfRange + " (" + std::to_string(errorCount) +
                      ")");
    if (qmea == qmeb)
        return refuse(anova_msg::kEqualOrders);
    if (k == 0)
        return refuse(anova_msg::kZeroK);
    record.b = b;
    record.k = k;
    record.qmeaOrder = qmea;
    record.qmebOrder = qmeb;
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
