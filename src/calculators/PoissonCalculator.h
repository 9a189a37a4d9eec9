#pragma once

#include "calculators/Calculator.h"
#include "calculators/DiscreteEvent.h"
#include "core/Interaction.h"
#include "core/ReportDocument.h"

#include <optional>
#include <string>

namespace kolpex {

// The Poisson calculator's boxes as typed.
struct PoissonRequest {
    std::string k; // "Digite a média de Poisson (k):"
    std::string y; // "Digite o valor de y:"
    DiscreteEvent event = DiscreteEvent::Equal;
};

// "Calcular": checks the boxes (every failed condition gets its message), appends the report block
// to the start-up report window and returns the text of the result field; nullopt when refused.
std::optional<std::string> calculatePoisson(const PoissonRequest& request, Interaction& ui,
                                            ReportDocument& startup);
// The same, also giving its numbers in `result`.
std::optional<std::string> calculatePoissonWithResult(const PoissonRequest& request, Interaction& ui,
                                                      ReportDocument& startup, CalculatorResult* result);

// The full table for mean k, from y = 0 until P(Y <= y) reaches 1 - 1e-19. False when refused.
bool tabulatePoisson(const std::string& k, Interaction& ui, ReportDocument& startup);
// The same, also giving its numbers in `result`.
bool tabulatePoissonWithResult(const std::string& k, Interaction& ui, ReportDocument& startup,
                               CalculatorResult* result);

// Means above this make a table of more than half a million rows whose y steps approach the
// precision of the numbers; the table refuses them.
inline constexpr Extended kPoissonTableLargestMean = 1e9L;

// P(Y <= y) for mean k.
Extended poissonCdf(Extended k, std::int64_t y);

} // namespace kolpex
