/*
 * Converts between a value xc of a normal variable and its upper tail probability p, in the
 * direction the mode asks for. Both directions go through the standard normal, scaling by the
 * square root of the typed variance. The report block is appended only after the input checks and,
 * for a quantile, the check that xc leads back to p; a refusal leaves the report untouched.
 */
#include "calculators/NormalCalculator.h"

#include "core/ReportFormat.h"
#include "core/TypedNumber.h"
#include "numeric/Distributions.h"

#include <cmath>

namespace kolpex {

std::optional<std::string> calculateNormalWithResult(const NormalRequest& request, Interaction& ui,
                                                     ReportDocument& startup, CalculatorResult* result) {
    const auto mean = typedCalculatorReal(request.mean);
    const auto variance = typedCalculatorReal(request.variance);
    // The variance must be positive because its root divides below.
    if (!mean || !variance || *variance <= 0) {
        ui.error("Valores inválidos de média e variância!");
        return std::nullopt;
    }
    const Extended sd = std::sqrt(*variance);
    Extended xc = 0;
    Extended p = 0;
    std::string field;
    if (request.mode == CalculatorMode::Probability) {
        const auto x = typedCalculatorReal(request.value);
        if (!x) {
            ui.error("Valor inválido de xc!");
            return std::nullopt;
        }
        xc = *x;
        // With mean 10, variance 4 and xc = 13, sd is 2 and the distribution function is taken at
        // 1.5.
        p = upperTail(NormalCdf((xc - *mean) / sd));
        // Ten decimals would show almost nothing of a p this small, so it switches to scientific
        // notation.
        field = p <= 1e-10L ? Sci(p, 18) : Fixed(p, 18, 10);
    } else {
        const auto typed = typedCalculatorReal(request.value);
        if (!typed || *typed <= 0 || *typed >= 1) {
            ui.error("Valor inválido de p!");
            return std::nullopt;
        }
        p = *typed;
        xc = sd * NormalQuantile(1 - p) + *mean;
        // 1 - p loses the low digits of a very small p, so xc is put back through the distribution
        // function before it is reported.
        if (!quantileGivesBack(p, upperTail(NormalCdf((xc - *mean) / sd)))) {
            ui.error(kQuantileOutOfReach);
            return std::nullopt;
        }
        field = FixedField(xc, 18, 8);
    }
    std::string block = Rule() + "\r\n";
    block += "Média:     " + FixedField(*mean, 22, 5) + "\r\n";
    block += "Variância: " + FixedField(*variance, 22, 5) + "\r\n";
    block += "P ( X >= " + FixedField(xc, 16, 6) + " ) = " + SciField(p, 35) + "\r\n";
    block += Rule() + "\r\n";
    startup.append(block);
    if (result != nullptr)
        *result = {xc, p, {}};
    return field;
}

std::optional<std::string> calculateNormal(const NormalRequest& request, Interaction& ui,
                                           ReportDocument& startup) {
    return calculateNormalWithResult(request, ui, startup, nullptr);
}

} // namespace kolpex
