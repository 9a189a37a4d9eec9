#pragma once

#include "anova/AnovaDriver.h"
#include "anova_followup/ComparisonMethods.h"
#include "anova_followup/MeansTable.h"

namespace kolpex {

// The error line a source is tested against: the first error line at or after its own line.
ErrorTerm SourceErrorTerm(const AnalysisState& state, int line);

// Every option slot of line `line`: a main effect's slots each run inside their own trap, which
// reports a failure and goes on with the next slot.
void RunSourceFollowUps(FollowUpContext& context, int line, StudentizedRangeCache& cache);

// One slot of a main effect: the means table, then the test, contrasts or regression it asks for,
// appended to the current report.
void MainEffectFollowUp(FollowUpContext& context, int line, int slot, StudentizedRangeCache& cache);

// The regression on the level means (level order) of a factor column; a text factor is qualitative.
// A `record` also receives the fit and the error line. A regression that cannot be fitted marks the
// state's followUpFailed.
void RunLevelRegressionOnMeans(FollowUpContext& context, const OptionSlot& request, const MeansTable& means,
                               int column, const std::string& columnName, const ErrorTerm& error,
                               bool breakdown, ReportDocument& report, MeansFollowUpResult* record = nullptr);

// The level labels of the contrast window: texts as they are, numbers rounded to integers in 16
// columns.
std::vector<std::string> ContrastLevelLabels(const FollowUpContext& context, const MeansTable& means,
                                             int column);

// A new follow-up entry in the current analysis of the state's record, or null when nothing is
// recorded. The pointer is valid until the next entry is added.
MeansFollowUpResult* NewFollowUpRecord(FollowUpContext& context, const std::string& source,
                                       const std::string& factor, TestCode test);

// The runner the analysis-of-variance driver calls after each table; it keeps one cache of
// studentized range quantiles for the whole run.
FollowUpRunner MakeFollowUpRunner();

} // namespace kolpex
