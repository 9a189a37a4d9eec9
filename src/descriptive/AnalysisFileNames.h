#pragma once
// The names an analysis file gives the descriptive statistics' choices: read by the batch runner,
// written by "Salvar análise…", so that a saved analysis always reads back.

#include "descriptive/DescriptiveSettings.h"

#include <array>
#include <string_view>

namespace kolpex {

struct MeanTestName {
    const char* name;
    bool DescriptiveSettings::*box;
};

inline constexpr MeanTestName kMeanTestNames[] = {
    {"t", &DescriptiveSettings::tTest},
    {"wilcoxon", &DescriptiveSettings::signedRankTest},
    {"sinal", &DescriptiveSettings::signTest},
};

// By MeanAlternative.
inline constexpr std::array<std::string_view, 3> kMeanAlternativeNames = {"bilateral", "maior", "menor"};

// By ClassRule; a manual rule is written as the class count typed.
inline constexpr std::array<std::string_view, 2> kClassRuleNames = {"empirico", "scott"};

// The percentile grid: points of the grid and the step as an analysis file writes it.
struct PercentileStepName {
    int steps;
    const char* name;
};

inline constexpr PercentileStepName kPercentileStepNames[] = {{20, "5"}, {40, "2.5"}, {100, "1"}};

} // namespace kolpex
