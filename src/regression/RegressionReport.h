#pragma once

#include "core/Extended.h"
#include "regression/ModelRows.h"
#include "regression/RegressionFit.h"

#include <optional>
#include <string>
#include <vector>

namespace kolpex {

// The substitutes a report prints where a statistic has no value: the error mean square when there
// are no error degrees of freedom or it is not positive, and the standard error of an aliased term.
// The regression and the selection steps use different ones.
struct ReportConstants {
    Extended mseWithoutErrorDf;
    Extended mseNotPositive;
    Extended aliasedStandardError;
};
inline constexpr ReportConstants kRegressionConstants{1e-19L, 1e-29L, 1e-19L};
inline constexpr ReportConstants kSelectionConstants{1e-13L, 1e-9L, 1e-29L};

// The statistics of the whole model.
struct ModelSummary {
    Extended ss0 = 0, sse = 0, ssm = 0, msm = 0, mse = 0, f = 0, probability = 0;
    Extended mean = 0, rootMse = 0, r2 = 0;
    std::optional<Extended> adjustedR2; // none without error degrees of freedom
    std::optional<Extended> cv;         // none when the mean is 0
    Extended uncorrectedTotal = 0;
};
ModelSummary summarize(const RegressionFit& fit, const ReportConstants& constants);

// One term's test with 1 and e degrees of freedom: F ≤ 0 counts as 1e-9, 1e-8 from F = 1e8 on,
// and 1e-4 without error degrees of freedom.
Extended termProbability(Extended f, std::int64_t e);
// The partial (type II) sum of squares of term j, 0 when it is aliased.
Extended partialSumOfSquares(const RegressionFit& fit, int j);

// One line of the Type I or Type II table: term j's sum of squares with its df (0 when aliased), F
// and probability; the mean square printed is the sum of squares.
struct TermSumOfSquares {
    int df = 0;
    Extended ss = 0, f = 0, probability = 0;
};
std::vector<TermSumOfSquares> termSumsOfSquares(const RegressionFit& fit, const ModelSummary& s,
                                                bool sequential);

// One line of "Estimativas dos parâmetros": j = 0 the intercept, j = 1 .. k the terms.
struct ParameterEstimate {
    bool aliased = false;
    Extended b = 0, se = 0, t = 0, probability = 0;
};
std::vector<ParameterEstimate> parameterEstimates(const RegressionFit& fit, const ModelSummary& s,
                                                  const ReportConstants& constants);

// The report's blocks, each as the text to append (lines end in "\r\n").
std::string responseBlock(const std::string& response, const std::vector<std::string>& typedTerms,
                          std::int64_t used, std::int64_t leftOut);
std::string analysisOfVarianceBlock(const RegressionFit& fit, const ModelSummary& s);
std::string sequentialBlock(const RegressionFit& fit, const ModelSummary& s);
std::string partialBlock(const RegressionFit& fit, const ModelSummary& s);
std::string estimatesBlock(const RegressionFit& fit, const ModelSummary& s, const ReportConstants& constants);
std::string partialR2Block(const RegressionFit& fit, const ModelSummary& s);
std::string crossProductBlock(const RegressionFit& fit);
std::string inverseBlock(const RegressionFit& fit);
std::string standardizedBlock(const RegressionFit& fit);
// Predicted values, residuals and intervals for every used row (one more pass over the rows).
std::string predictedBlock(const RegressionFit& fit, const ModelSummary& s, ModelRows& rows);

} // namespace kolpex
