#pragma once
// The names an analysis file gives the three Shapiro-Wilk commands: read by the batch runner,
// written by "Salvar análise…", so that a saved analysis always reads back.

#include <string_view>

namespace kolpex {

inline constexpr std::string_view kShapiroSampleCommand = "amostra";
inline constexpr std::string_view kShapiroCoefficientsCommand = "coeficientes";
inline constexpr std::string_view kShapiroProbabilityCommand = "probabilidade";

} // namespace kolpex
