#include "calculators/ChiSquareCalculator.h"

#include "core/ReportFormat.h"
#include "core/TypedNumber.h"
#include "numeric/Distributions.h"

namespace kolpex {

std::optional<std::string> calculateChiSquareWithResult(const ChiSquareRequest& request, Interaction& ui,
                                                        ReportDocument& startup, CalculatorResult* result) {
    const auto df = typedCalculatorReal(request.df);
    const auto ncp = typedCalculatorReal(request.ncp);
    if (!df || !ncp || *df <= 0 || *ncp < 0) {
        ui.error("Valor inválido de Graus de Liberdade (v) ou do parâmetro de não-centralidade!");
        return std::nullopt;
    }
    Extended x2c = 0;
    Extended p = 0;
    std::string field;
    int fault = 0;
    const bool probability = request.mode == CalculatorMode::Probability;
    if (probability) {
        const auto x = typedCalculatorReal(request.value);
        if (!x || *x <= 0) {
            ui.error("Valor inválido de x2c!");
            return std::nullopt;
        }
        x2c = *x;
        p = upperTail(NoncentralChiSquareCdf(*ncp, *df, x2c, fault));
        field = SciField(p, 35);
    } else {
        const auto typed = typedCalculatorReal(request.value);
        if (!typed || *typed <= 0 || *typed >= 1) {
            ui.error("Valor inválido de p!");
            return std::nullopt;
        }
        p = *typed;
        x2c = *df > kChiSquareSearchLargestDf ? ChiSquareQuantileWH(1 - p, *df)
                                              : ChiSquareQuantileGamma(1 - p, *df, fault);
        int cdfFault = 0;
        if (fault != 0 || !quantileGivesBack(p, upperTail(NoncentralChiSquareCdf(0, *df, x2c, cdfFault)))) {
            ui.error(kQuantileOutOfReach);
            return std::nullopt;
        }
        field = SciField(x2c, 35);
    }
    std::string block = Rule() + "\r\n";
    block += "Graus de Liberdade (GL = v ):" + FixedField(*df, 20, 6) + "\r\n";
    if (probability)
        block += "Parâmetro de não centralidade = " + request.ncp + "\r\n";
    block += "P ( X2 >= " + FixedField(x2c, 32, 18) + " ) = " + Fixed(p, 32, 18) + "\r\n";
    block += Rule() + "\r\n";
    startup.append(block);
    if (result != nullptr)
        *result = {x2c, p, {}};
    return field;
}

std::optional<std::string> calculateChiSquare(const ChiSquareRequest& request, Interaction& ui,
                                              ReportDocument& startup) {
    return calculateChiSquareWithResult(request, ui, startup, nullptr);
}

} // namespace kolpex
