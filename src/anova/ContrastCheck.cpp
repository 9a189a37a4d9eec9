#include "anova/ContrastCheck.h"

#include "core/TypedNumber.h"

#include <algorithm>
#include <cmath>

namespace kolpex {

std::vector<std::string> EnteredCoefficients(const std::vector<std::string>& typed, int levels) {
    std::vector<std::string> entered;
    for (const std::string& text : typed)
        if (!(text.empty() || text == " " || text == "  ") && static_cast<int>(entered.size()) < levels)
            entered.push_back(text);
    return entered;
}

ContrastCheck CheckContrast(const std::vector<std::string>& texts) {
    ContrastCheck check;
    if (texts.size() < 2)
        return check;
    Extended sum = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::optional<Extended> v = typedReal(texts[i]);
        if (!v) {
            check.message = followup_msg::kCoefficientErrorPrefix + std::to_string(i + 1);
            return check;
        }
        check.values.push_back(*v);
        sum += *v;
    }
    if (sum != 0 && std::fabs(sum) > 1e-6L) {
        check.message = followup_msg::kNotAContrast;
        return check;
    }
    // The positive and the negative coefficients are each rescaled by their own sum, so a list
    // without both (all zeros, or one nonzero value below 1e-6) has nothing to rescale.
    const auto positive =
        std::find_if(check.values.begin(), check.values.end(), [](Extended c) { return c > 0; });
    const auto negative =
        std::find_if(check.values.begin(), check.values.end(), [](Extended c) { return c < 0; });
    if (positive == check.values.end() || negative == check.values.end()) {
        check.message = followup_msg::kOneSidedContrast;
        return check;
    }
    check.ok = true;
    return check;
}

} // namespace kolpex
