/*
 * Computes single Poisson probabilities and writes full probability tables, both from the same
 * distribution function. A single calculation checks y and k, then leaves the event to the shared
 * discrete code. A table takes only the mean, finds its first useful row, and walks upwards taking
 * differences of successive cumulative values. Text is appended to the report in one piece at the
 * end, so a refusal adds nothing.
 */
#include "calculators/PoissonCalculator.h"

#include "calculators/Calculator.h"
#include "core/ReportFormat.h"
#include "core/TypedNumber.h"
#include "numeric/Distributions.h"

#include <cmath>

namespace kolpex {

namespace {

constexpr const char* kBadKY = "Valores incorretos de k e/ou y!";
constexpr const char* kBadK = "Valor incorreto de k!";
constexpr const char* kYCondition = "Respeite a condição: y > 0 ";
constexpr const char* kKCondition = "Condição: K > 0";
constexpr const char* kKTooLarge = "Valor de k muito grande para a tabela (k deve ser no máximo 1E9)!";
constexpr const char* kNote =
    "Obs Se alguns valores de Y forem omitidos é porque P(Y=y)<=1e-19 ou P(Y<=y)>=1-1e-19)";

} // namespace

// The arguments swap places here: PoissonCdf takes y first and the mean second.
Extended poissonCdf(Extended k, std::int64_t y) {
    return PoissonCdf(static_cast<Extended>(y), k);
}

std::optional<std::string> calculatePoissonWithResult(const PoissonRequest& request, Interaction& ui,
                                                      ReportDocument& startup, CalculatorResult* record) {
    const auto y = typedInteger(request.y);
    const auto k = typedCalculatorReal(request.k);
    if (!y || !k) {
        ui.error(kBadKY);
        return std::nullopt;
    }
    // Both conditions are tested before returning, so y = -1 with k = 0 shows two messages.
    bool refused = false;
    if (*y < 0) {
        ui.error(kYCondition);
        refused = true;
    }
    if (*k <= 0) {
        ui.error(kKCondition);
        refused = true;
    }
    if (refused)
        return std::nullopt;

    // Fixes the mean, leaving a function of y alone as the discrete code expects; for the event
    // Equal at y = 3 it is called at 3 and 2.
    const auto F = [&](std::int64_t v) { return poissonCdf(*k, v); };
    const Extended result = discreteEventProbability(F, *y, request.event);

    std::string block = Rule() + "\r\n";
    block += "Número de sucessos: " + Int(*y, 20) + "\r\n";
    block += "Parâmetro da Poisson (K): " + FixedField(*k, 22, 8) + "\r\n";
    block +=
        std::string(discreteEventText(request.event)) + Int(*y, 20) + " ) = " + SciField(result, 35) + "\r\n";
    block += Rule() + "\r\n";
    startup.append(block);
    if (record != nullptr)
        *record = {static_cast<Extended>(*y), result, {}};
    return SciField(result, 35);
}

// Rows are added to whatever result->table already holds, so the caller should pass an empty one.
// The other fields of the result are not set.
bool tabulatePoissonWithResult(const std::string& kText, Interaction& ui, ReportDocument& startup,
                               CalculatorResult* result) {
    const auto k = typedCalculatorReal(kText);
    if (!k) {
        ui.error(kBadK);
        return false;
    }
    if (*k <= 0) {
        ui.error(kKCondition);
        return false;
    }
    if (*k > kPoissonTableLargestMean) {
        ui.error(kKTooLarge);
        return false;
    }

    std::string table = Rule() + "\r\n";
    table += "Média (k) da Poisson: " + std::string(" ") + Fixed(*k, 30, 18) + "\r\n";
    table += Rule() + "\r\n";
    table += "         y                P(Y = y)             P(Y <= y)\r\n";
    table += Rule() + "\r\n";

    const auto F = [&](std::int64_t v) { return poissonCdf(*k, v); };
    // The search stops at the whole part of the mean. For k = 2.5, F(0) is about 0.082, so the
    // table simply starts at 0.
    std::int64_t y = firstRowWorthWalking(F, static_cast<std::int64_t>(*k));
    // The first row's probability is also a difference, so it needs the cumulative value of the
    // row before it, or 0 when there is none.
    Extended previous = y > 0 ? F(y - 1) : 0;
    // The true upper tail beyond k + 60 sqrt(k) + 200 is far below 1e-100: a distribution function
    // that has not reached the end by then will not reach it, and the table must still end.
    const auto lastY = static_cast<std::int64_t>(*k + 60 * std::sqrt(*k) + 200);
    // For k = 4 the last possible row is 4 + 120 + 200 = 324, though the cumulative test normally
    // ends the walk much sooner.
    for (; y <= lastY; ++y) {
        const Extended cumulative = F(y);
        const Extended probability = cumulative - previous;
        // Updated for omitted rows as well; otherwise the next row written would include their
        // probability.
        previous = cumulative;
        if (probability >= kTableSmallestProbability) {
            table += Int(y, 12) + " " + Fixed(probability, 21, 18) + " " + Fixed(cumulative, 21, 19) + "\r\n";
            if (result != nullptr)
                result->table.push_back({y, probability, cumulative});
        }
        // Tested after the row is written, so the row that reaches the end can still appear in the
        // table.
        if (cumulative >= kTableCumulativeEnd)
            break;
    }
    table += Rule() + "\r\n";
    table += std::string(kNote) + "\r\n";
    startup.append(table);
    return true;
}

std::optional<std::string> calculatePoisson(const PoissonRequest& request, Interaction& ui,
                                            ReportDocument& startup) {
    return calculatePoissonWithResult(request, ui, startup, nullptr);
}

bool tabulatePoisson(const std::string& kText, Interaction& ui, ReportDocument& startup) {
    return tabulatePoissonWithResult(kText, ui, startup, nullptr);
}

} // namespace kolpex
