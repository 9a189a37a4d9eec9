#pragma once

#include "anova/AnovaDriver.h"
#include "anova_followup/ComparisonMethods.h"

namespace kolpex {

// The error a breakdown tests against: the source's own error line, or the complex variance
// VC = (MSa + b·MSb)/k of two error lines (their order among the error lines, the residual last)
// with Satterthwaite's degrees of freedom rounded half to even, and SS = df·VC.
ErrorTerm BreakdownErrorTerm(const AnalysisState& state, int line, const OptionSlot& request);

// Satterthwaite's degrees of freedom of (MSa + b·MSb), rounded half to even. A term with no degree
// of freedom adds nothing to the denominator; nothing left gives 0.
std::int32_t SatterthwaiteDf(Extended msA, std::int32_t dfA, Extended msB, std::int32_t dfB, Extended b);

// The breakdown of an interaction or nested line: the chosen factor within each combination of the
// others (a coding), a table of one line per coding, the coding table, then the slot's follow-up
// for every coding. The follow-ups go to the start-up report, which is moved to the end of the
// current report at the end.
void InteractionBreakdown(FollowUpContext& context, int line, int slot, StudentizedRangeCache& cache);

} // namespace kolpex
