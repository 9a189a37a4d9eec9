#pragma once
// Checks of the assumptions of an analysis of variance on the residuals of its fitted model:
// normality (Shapiro-Wilk) and equal variances across the levels of a factor (Bartlett's test and
// Levene's test centred on the medians, the Brown-Forsythe form).

#include "anova/AnalysisRows.h"
#include "anova/AnalysisState.h"
#include "core/Extended.h"

#include <cstdint>
#include <span>
#include <vector>

namespace kolpex {

// Every line of the table but the residual, as the columns of its factors (-1 for a name that is not
// a column): together they are the fitted model, error strata included.
std::vector<std::vector<int>> modelTerms(const AnalysisState& state);

// The residuals of the least-squares fit of the rows' values on the cells of every term, in the
// order of the rows. A term is a set of factor columns; its cells span every term formed from a
// subset of it, so only terms contained in no other one are fitted. They are fitted in turn, each
// removing its cell means from what the others left, until nothing moves: one pass when the design
// is balanced, a few more when cells are missing or unequal. Nested terms enter as the cells of
// all their factors, which span the same space. `converged` is false when the passes ran out.
std::vector<Extended> modelResiduals(const AnalysisRows& rows, const std::vector<std::vector<int>>& terms,
                                     bool& converged);

// Why a test could not be computed.
enum class CheckGap {
    None,
    TooFewValues, // Shapiro-Wilk: fewer than 3 residuals; variance tests: fewer than 2 levels
    NoSpread,     // every residual (or every deviation from its level's median) is zero
    SmallLevel,   // Bartlett: a level with fewer than 2 residuals
    ZeroVariance, // Bartlett: a level whose residuals are all equal
    NoDfLeft,     // Levene: as many levels as residuals
};

struct NormalityCheck {
    CheckGap gap = CheckGap::None;
    int n = 0;
    Extended w = 0;
    Extended p = 0;
    bool largeSample = false; // above 5000 residuals the approximation is not advised
};

NormalityCheck residualNormality(std::span<const Extended> residuals);

struct VarianceCheck {
    CheckGap gap = CheckGap::None;
    Extended statistic = 0; // Bartlett's chi-square, Levene's F
    std::int32_t df1 = 0;
    std::int32_t df2 = 0; // Levene only
    Extended p = 0;       // upper tail
};

// `level[i]` is the level (0 .. levels - 1, each holding at least one residual) of residual i.
VarianceCheck bartlettTest(std::span<const Extended> residuals, std::span<const std::uint32_t> level,
                           std::uint32_t levels);
VarianceCheck leveneMedianTest(std::span<const Extended> residuals, std::span<const std::uint32_t> level,
                               std::uint32_t levels);

} // namespace kolpex
