#pragma once

#include "core/Extended.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kolpex {

// The numbers of an analysis of variance and its follow-ups as they were computed, kept beside the
// report for readers that want values rather than text (kolpex-batch --format json). Filled only
// when AnalysisState::record points to one; the report never reads it.

struct AnovaRowResult {
    std::string source; // the model line as typed, "erro 1".. or "erro" for the error lines
    bool error = false;
    std::int32_t df = 0;
    Extended ss = 0;
    Extended ms = 0;
    std::optional<Extended> f;  // not for error lines
    std::optional<Extended> pr; // Pr>Fc
};

struct MeanResult {
    std::string level; // the level's label as the report prints it, uncut
    Extended mean = 0;
    Extended count = 0;              // observations in the mean
    std::vector<std::string> groups; // "a1", "a2"... the groups holding this mean
};

// The critical difference used for means `span` positions apart (every span for Tukey, Bonferroni
// and LSD, which use one).
struct CriticalValue {
    int span = 0;
    Extended value = 0;
};

// An error line as a follow-up's own table prints it (possibly the combined error of a breakdown).
struct ErrorLineResult {
    std::int32_t df = 0;
    Extended ss = 0;
    Extended ms = 0;
};

// One contrast: its report and its line of the contrasts' table (whose SS and MS are both `ss`).
struct RecordedContrast {
    int number = 0;
    std::vector<Extended> coefficients; // as typed, before the rescaling by `positiveSum`, `negativeSum`
    Extended positiveSum = 0;
    Extended negativeSum = 0;
    Extended estimate = 0;
    Extended scheffeDifference = 0;
    Extended alpha = 0; // as the contrast used it
    Extended variance = 0;
    Extended standardError = 0;
    Extended t = 0, prT = 0;
    Extended f = 0, prF = 0;
    Extended prScheffe = 0;
    Extended ss = 0;
};

struct RegressionEstimateResult {
    int parameter = 0; // b0, b1...
    bool collinear = false;
    Extended estimate = 0;
    Extended standardError = 0;
    Extended t = 0;
    Extended pr = 0;
};

struct RegressionFittedMean {
    Extended x = 0;
    Extended observed = 0;
    Extended fitted = 0;
};

// The sequential model with the first `terms` regressors.
struct RegressionModelResult {
    int terms = 0;
    std::vector<RegressionEstimateResult> estimates;
    Extended r2 = 0; // in percent
    std::vector<RegressionFittedMean> fitted;
};

struct RegressionTypeOneRow {
    std::int32_t df = 0;
    Extended ss = 0;
    Extended ms = 0;
    Extended f = 0;
    Extended pr = 0;
};

// A regression of the level means on functions of the level values.
struct LevelRegressionResult {
    std::vector<int> termCodes;
    std::vector<std::string> termLabels;
    std::vector<RegressionModelResult> models;
    std::vector<RegressionTypeOneRow> sequential; // one per regressor, in order
    RegressionTypeOneRow deviation;
};

// One follow-up of a source on its means: a test of means, or the means behind contrasts or a
// regression on the levels (then without groups or critical values).
struct MeansFollowUpResult {
    std::string source; // the model line
    std::string factor; // the column whose levels are compared
    std::string test;   // "tukey", "snk", "bonferroni", "lsd", "scott-knott", "contrastes", "regressao"
    Extended alpha = 0; // as the test used it
    int coding = 0;     // in a breakdown, the number of the level combination; 0 otherwise
    std::vector<std::string> codingLevels; // in a breakdown, the other factors' values
    Extended harmonicReplication = 0;
    std::optional<Extended> standardError;
    std::vector<CriticalValue> criticalValues;
    std::vector<MeanResult> means;                   // ascending for the tests, level order otherwise
    std::optional<ErrorLineResult> error;            // contrasts and regression: their table's error line
    std::vector<RecordedContrast> contrasts;         // those computed, in order
    std::optional<LevelRegressionResult> regression; // none when the factor is qualitative
};

struct BreakdownRowResult {
    int coding = 0;
    std::vector<std::string> codingLevels;
    std::int32_t df = 0;
    Extended ss = 0;
    Extended ms = 0;
    Extended f = 0;
    Extended pr = 0;
};

// The table of a breakdown of an interaction: the broken-down factor within each combination of
// the others.
struct BreakdownTableResult {
    std::string source;
    std::string factor;
    std::vector<std::string> within;
    std::vector<BreakdownRowResult> rows;
    std::int32_t errorDf = 0;
    Extended errorSs = 0;
    Extended errorMs = 0;
};

struct AnovaAnalysisResult {
    std::string response;
    int transformation = 0; // the transformation's code, 0 none
    std::string transformationLabel;
    std::vector<AnovaRowResult> rows;
    std::int32_t totalDf = 0;
    Extended totalSs = 0;
    std::vector<Extended> cv; // per error stratum, in percent
    Extended mean = 0;
    Extended observations = 0;
    std::vector<MeansFollowUpResult> followUps;
    std::vector<BreakdownTableResult> breakdowns;
};

// A test of the residual checks; `notComputed` holds the report's reason when it was not computed,
// and then the numbers mean nothing.
struct ResidualTestResult {
    std::optional<std::string> notComputed;
    Extended statistic = 0;
    std::int32_t df1 = 0;
    std::int32_t df2 = 0; // Levene only
    Extended pr = 0;
};

struct ResidualFactorResult {
    std::string source;
    ResidualTestResult bartlett;
    ResidualTestResult levene;
};

// The residual checks of one response and transformation. `skipped` is the reason printed when
// there were no residuals; `converged` false when the model's fit did not settle (no tests).
struct ResidualChecksResult {
    std::string response;
    int transformation = 0;
    std::string transformationLabel;
    std::optional<std::string> skipped;
    bool converged = true;
    int n = 0;
    ResidualTestResult normality; // statistic is W, df unused
    bool largeSample = false;
    std::vector<ResidualFactorResult> factors;
};

struct AnovaResults {
    std::vector<AnovaAnalysisResult> analyses;
    std::optional<std::vector<ResidualChecksResult>> residualChecks; // when the checks were asked for
};

} // namespace kolpex
