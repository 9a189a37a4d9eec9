#pragma once

#include "anova/AnovaResults.h"
#include "core/Extended.h"
#include "core/Interaction.h"
#include "core/ReportDocument.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kolpex {

inline constexpr const char* kQualitativeRegressionMessage =
    "Tentativa de aplicar regressão a X qualitativo!\rNada foi feito!";

// One regression of the level means of a factor on functions of the level value, as the
// follow-up of a main effect or of one coding of an interaction breakdown asks for it.
struct LevelRegressionInput {
    // Column name of the factor, printed in the heading of the main-effect section.
    std::string factorName;
    // The breakdown path opens the section with a rule only, without the "Regressão para a FV" title.
    bool breakdown = false;
    // False when the factor's column type does not admit a regression (the caller decides: any
    // type but text for a main effect, only the floating-point and small-integer types in a
    // breakdown). Nothing but the qualitative message is then shown.
    bool quantitative = true;
    // Per level, in level order: the factor's value X read from the level's row, and the mean of
    // the analysed response. Every level weighs the same in the fit, whatever its replication.
    std::vector<Extended> levelValues;
    std::vector<Extended> levelMeans;
    // Harmonic mean of the replications, k / sum(1/n): scales the sums of squares of the means to
    // single observations.
    Extended harmonicReplication = 1;
    // The error term the sums of squares are tested against (possibly combined in a breakdown).
    std::int32_t errorDf = 0;
    Extended errorSs = 0;
    Extended errorMs = 0;
    // Regressor codes 1..24, in the order the terms enter the sequential models (1 to 10 of them).
    std::vector<int> termCodes;
};

// Fits the sequential models and appends the whole section to `report`. A qualitative factor, or a
// term that cannot be evaluated at some level value (its message names the first such term and
// level), writes nothing, shows its message through `ui` and returns false. Throws
// std::invalid_argument when the level values and means differ in number. A `record` receives the
// fitted models and the table when the regression is fitted, and is left empty otherwise.
bool RunLevelRegression(const LevelRegressionInput& in, ReportDocument& report, Interaction& ui,
                        std::optional<LevelRegressionResult>* record = nullptr);

} // namespace kolpex
