#pragma once
// The names an analysis file gives the option tests and the transformations, by code: read by the
// batch runner, written by "Salvar análise…", so that a saved analysis always reads back.

#include <array>
#include <string_view>

namespace kolpex {

// By TestCode, 0 "none" to 7 "regression".
inline constexpr std::array<std::string_view, 8> kAnalysisFileTestNames = {
    "none", "tukey", "snk", "bonferroni", "lsd", "scott-knott", "contrasts", "regression"};

// By transformation code from 1 (the untransformed variable, code 0, is never named).
inline constexpr std::array<std::string_view, 5> kAnalysisFileTransformationNames = {"sqrt", "sqrt+0.5",
                                                                                     "sqrt+1", "log10", "ln"};

} // namespace kolpex
