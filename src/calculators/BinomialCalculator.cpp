#include "calculators/BinomialCalculator.h"

#include "core/ReportFormat.h"
#include "core/TypedNumber.h"
#include "numeric/Distributions.h"

namespace kolpex {

namespace {

constexpr const char* kBadNY = "Valores incorretos de n e/ou y!";
constexpr const char* kBadNP = "Valores incorretos de n e/ou p!";
constexpr const char* kBadP = "Valor incorreto de P!";
constexpr const char* kNBelowY = "n deve ser maior que y!";
constexpr const char* kNYConditions = "Respeite as condições: n >= 0 e y > 0 ";
constexpr const char* kPConditions = "Condições: P > 0 e P < 1 ";
constexpr const char* kLargeSample = "Tamanho de amostra muito grande. Continua assim mesmo?";
constexpr const char* kNote =
    "Obs Se alguns valores de Y forem omitidos é porque P(Y=y)<=1e-19 ou P(Y<=y)>=1-1e-19)";

bool probabilityOutside(Extended P) {
    return P <= 0 || P >= 1;
}

} // namespace

Extended binomialCdf(std::int32_t n, Extended P, std::int64_t y) {
    int fault = 0;
    return BinomialCdf(n, P, static_cast<Extended>(y), fault);
}

std::optional<std::string> calculateBinomialWithResult(const BinomialRequest& request, Interaction& ui,
                                                       ReportDocument& startup, CalculatorResult* record) {
    const auto n = typedInteger(request.n);
    const auto y = typedInteger(request.y);
    const auto P = typedCalculatorReal(request.P);
    // Each box that is not a number is named: a P such as "abc" is no fault of n and y.
    if (!n || !y)
        ui.error(kBadNY);
    if (!P)
        ui.error(kBadP);
    if (!n || !y || !P)
        return std::nullopt;
    bool refused = false;
    if (*n < *y) {
        ui.error(kNBelowY);
        refused = true;
    }
    if (*n < 1 || *y < 0) {
        ui.error(kNYConditions);
        refused = true;
    }
    if (probabilityOutside(*P)) {
        ui.error(kPConditions);
        refused = true;
    }
    if (refused)
        return std::nullopt;

    const auto F = [&](std::int64_t k) { return binomialCdf(*n, *P, k); };
    const Extended result = discreteEventProbability(F, *y, request.event);

    std::string block = Rule() + "\r\n";
    block += "Tamanho da amostra (n) : " + General(*n, 20) + "\r\n";
    block += "Probabilidade de sucesso (P): " + Fixed(*P, 22, 8) + "\r\n";
    block += std::string(discreteEventText(request.event)) + General(*y, 20) + " ) = " + General(result, 35) +
             "\r\n";
    block += Rule() + "\r\n";
    startup.append(block);
    if (record != nullptr)
        *record = {static_cast<Extended>(*y), result, {}};
    return General(result, 35);
}

bool tabulateBinomialWithResult(const std::string& nText, const std::string& PText, Interaction& ui,
                                ReportDocument& startup, CalculatorResult* result) {
    const auto n = typedInteger(nText);
    const auto P = typedCalculatorReal(PText);
    if (!n || !P) {
        ui.error(kBadNP);
        return false;
    }
    bool refused = false;
    if (*n <= 0) {
        ui.error(kNYConditions);
        refused = true;
    }
    if (probabilityOutside(*P)) {
        ui.error(kPConditions);
        refused = true;
    }
    if (refused)
        return false;
    if (*n > 1000 && ui.question(kLargeSample, Buttons::YesNo, Answer::Yes) != Answer::Yes)
        return false;

    std::string table = Rule() + "\r\n";
    table += "Tamanho da amostra (n) : " + std::string(" ") + Int(*n, 22) + "\r\n";
    table += "Probabilidade de sucesso (p): " + std::string(" ") + Fixed(*P, 22, 8) + "\r\n";
    table += Rule() + "\r\n";
    table += "         y              P(Y = y)             P(Y <= y)\r\n";
    table += Rule() + "\r\n";

    const auto F = [&](std::int64_t k) { return binomialCdf(*n, *P, k); };
    Extended previous = 0;
    std::int64_t y = firstRowWorthWalking(F, *n);
    if (y > 0)
        previous = F(y - 1);
    for (; y <= *n; ++y) {
        const Extended cumulative = F(y);
        const Extended probability = cumulative - previous;
        previous = cumulative;
        if (probability < kTableSmallestProbability)
            continue;
        table += Fixed(static_cast<Extended>(y), 21, 0) + " " + Fixed(probability, 21, 19) + " " +
                 Fixed(cumulative, 21, 19) + "\r\n";
        if (result != nullptr)
            result->table.push_back({y, probability, cumulative});
        // Once a written row reaches the top, no later row is written.
        if (cumulative >= kTableCumulativeEnd)
            break;
    }
    table += Rule() + "\r\n";
    table += std::string(kNote) + "\r\n";
    startup.append(table);
    return true;
}

std::optional<std::string> calculateBinomial(const BinomialRequest& request, Interaction& ui,
                                             ReportDocument& startup) {
    return calculateBinomialWithResult(request, ui, startup, nullptr);
}

bool tabulateBinomial(const std::string& nText, const std::string& PText, Interaction& ui,
                      ReportDocument& startup) {
    return tabulateBinomialWithResult(nText, PText, ui, startup, nullptr);
}

} // namespace kolpex
