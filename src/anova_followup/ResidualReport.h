#pragma once
// The block of residual checks printed after an analysis of variance: for every response (and each
// of its transformations) the Shapiro-Wilk test of the residuals and the tests of equal variances
// of the residuals across the levels of each main factor.

#include "anova/AnalysisRows.h"
#include "anova/AnalysisState.h"
#include "anova/AnovaResults.h"
#include "core/Chart.h"
#include "core/Interaction.h"
#include "core/ReportDocument.h"
#include "data/DataTable.h"

#include <optional>
#include <string>
#include <vector>

namespace kolpex {

inline constexpr const char* kNoAnalysisForResiduals =
    "Execute antes uma análise de variância (Anava): os resíduos são os do seu modelo.";
inline constexpr const char* kTableChangedForResiduals =
    "A tabela atual não é a da última análise de variância: abra-a de novo ou refaça a análise.";

// The block of one analysis from its rows (as the analysis of variance used them). A `record`
// receives the tests' numbers.
std::string residualChecksText(const AnalysisState& state, const AnalysisRows& rows,
                               const std::string& responseName, Transformation transformation,
                               ResidualChecksResult* record = nullptr);

// The block of every analysis of the finished model in `state` over `table`, appended to `report`.
// The rows and values are those the analysis of variance uses (same missing-data rule, same
// transformations). Refusals and errors are shown through `ui`; returns whether a block was written.
// A `record` receives one entry per block, skipped analyses included.
bool appendResidualChecks(const AnalysisState& state, const DataTable* table, ReportDocument& report,
                          Interaction& ui, std::vector<ResidualChecksResult>* record = nullptr);

// The residuals of one analysis against the fitted values and against normal quantiles; `analysis`
// is the response, with its transformation when there is one.
struct ResidualPlots {
    std::string analysis;
    Chart residuals, normalQQ;
};

// The plots of every analysis whose residuals could be computed (skipped ones have none), after the
// same checks as appendResidualChecks; none when it would refuse.
std::optional<std::vector<ResidualPlots>> residualPlots(const AnalysisState& state, const DataTable* table,
                                                        Interaction& ui);

} // namespace kolpex
