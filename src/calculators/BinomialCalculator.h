#pragma once

#include "calculators/Calculator.h"
#include "calculators/DiscreteEvent.h"
#include "core/Interaction.h"
#include "core/ReportDocument.h"

#include <optional>
#include <string>

namespace kolpex {

// The binomial calculator's boxes as typed.
struct BinomialRequest {
    std::string n; // "Tamanho da amostra (n): "
    std::string y; // "Número de sucessos (y):"
    std::string P; // "Probabilidade de  sucessos (P):"
    DiscreteEvent event = DiscreteEvent::Equal;
};

// "Calcular": checks the boxes (every failed condition gets its message), appends the report block
// to the start-up report window and returns the text of the result field; nullopt when refused.
std::optional<std::string> calculateBinomial(const BinomialRequest& request, Interaction& ui,
                                             ReportDocument& startup);
// The same, also giving its numbers in `result`.
std::optional<std::string> calculateBinomialWithResult(const BinomialRequest& request, Interaction& ui,
                                                       ReportDocument& startup, CalculatorResult* result);

// "Distribuição de probabilidade": the whole table for n and P. Samples above 1000 ask first.
// Returns false when the input was refused or the person declined.
bool tabulateBinomial(const std::string& n, const std::string& P, Interaction& ui, ReportDocument& startup);
// The same, also giving its numbers in `result`.
bool tabulateBinomialWithResult(const std::string& n, const std::string& P, Interaction& ui,
                                ReportDocument& startup, CalculatorResult* result);

// The binomial distribution function F(y) = P(Y <= y) for n trials of probability P.
Extended binomialCdf(std::int32_t n, Extended P, std::int64_t y);

} // namespace kolpex
