/*
 * Gives the upper tail probability of an F value, or the F value that has a given upper tail.
 * Either way the code ends up with the pair fc and p, one typed and the other computed, which the
 * report block and the optional result share. Every check comes before the append, so a refused
 * request shows an error, returns nullopt and leaves the report as it was.
 */
#include "calculators/FCalculator.h"

#include "core/ReportFormat.h"
#include "core/TypedNumber.h"
#include "numeric/Distributions.h"

namespace kolpex {

std::optional<std::string> calculateFWithResult(const FRequest& request, Interaction& ui,
                                                ReportDocument& startup, CalculatorResult* result) {
    const auto v1 = typedInteger(request.v1);
    const auto v2 = typedInteger(request.v2);
    // An empty optional fails here too, so v1 and v2 can be dereferenced once both have passed.
    const auto inRange = [](const std::optional<std::int32_t>& v) {
        return v && *v >= 1 && *v <= kFLargestDf;
    };
    if (!inRange(v1) || !inRange(v2)) {
        ui.error("Valores inválidos dos Graus de Liberdade!");
        return std::nullopt;
    }
    Extended fc = 0;
    Extended p = 0;
    if (request.mode == CalculatorMode::Probability) {
        const auto f = typedCalculatorReal(request.value);
        if (!f || *f <= 0) {
            ui.error("Valor inválido de fc!");
            return std::nullopt;
        }
        fc = *f;
        // One large value is enough: 3 and 30000 take the approximation, while 25000 and 25000
        // still take the series.
        const bool approximate = *v1 > kFSeriesLargestDf || *v2 > kFSeriesLargestDf;
        p = upperTail(approximate ? FCdfPeizerPratt(*v1, *v2, fc) : FCdf(*v1, *v2, fc));
    } else {
        const auto typed = typedCalculatorReal(request.value);
        if (!typed || *typed <= 0 || *typed >= 1) {
            ui.error("Valor inválido de p!");
            return std::nullopt;
        }
        p = *typed;
        // p is an upper tail and the quantile works from the lower one, so p = 0.05 asks for the
        // 0.95 quantile.
        fc = FQuantile(*v1, *v2, 1 - p);
        // Checked against the distribution function the quantile inverts, not the approximation the
        // probability option uses for many degrees of freedom.
        if (!quantileGivesBack(p, upperTail(FCdf(*v1, *v2, fc)))) {
            ui.error(kQuantileOutOfReach);
            return std::nullopt;
        }
    }
    std::string block = Rule() + "\r\n";
    block += "Graus de Liberdade numerador   ( v1 ):" + Int(*v1, 16) + "\r\n";
    block += "Graus de Liberdade denominador ( v2 ):" + Int(*v2, 16) + "\r\n";
    block += "P ( F >= " + FixedField(fc, 16, 6) + " ) = " + Fixed(p, 18, 8) + "\r\n";
    block += Rule() + "\r\n";
    startup.append(block);
    if (result != nullptr)
        *result = {fc, p, {}};
    // The field shows the number that was computed, not the one typed.
    return FixedField(request.mode == CalculatorMode::Probability ? p : fc, 18, 8);
}

std::optional<std::string> calculateF(const FRequest& request, Interaction& ui, ReportDocument& startup) {
    return calculateFWithResult(request, ui, startup, nullptr);
}

} // namespace kolpex
