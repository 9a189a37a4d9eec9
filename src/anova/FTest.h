#pragma once

#include "anova/AnalysisState.h"

#include <cstdint>

namespace kolpex {

// F printed when the error mean square is not positive.
inline constexpr Extended kUndefinedF = 999999999.0L;
// Probability printed when a test cannot be made or its value is not a probability.
inline constexpr Extended kSubstituteProbability = 1e-6L;

// Pr>Fc of a line against its error: 1e-6 when either df is below 1; the Peizer-Pratt approximation
// from F = 100 on, the incomplete beta ratio below; an F not above 0 is taken as 1e-11; a result
// that is negative or not a number becomes 1e-6.
Extended fProbability(std::int32_t dfLine, std::int32_t dfError, Extended f);

// Index of the error line of line i: the first error line at or after it (the residual last).
int errorLineOf(const AnalysisState& state, int line);

// F and Pr of every line that is not an error line, and the CV of every error stratum, from the
// lines' results and the general mean.
void computeTests(AnalysisState& state);

} // namespace kolpex
