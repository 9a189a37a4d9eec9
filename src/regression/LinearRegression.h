#pragma once

#include "core/Interaction.h"
#include "core/ReportDocument.h"
#include "data/DataTable.h"
#include "regression/RegressionReport.h"

#include <optional>
#include <string>
#include <vector>

namespace kolpex {

// The boxes of the options dialog, all cleared by default.
struct RegressionOptions {
    bool sequential = false;    // "Soma de quadrados tipo I"
    bool partial = false;       // "Soma de quadrados tipo II"
    bool partialR2 = false;     // "R^2 parciais e semi-parciais"
    bool crossProducts = false; // "X'X"
    bool inverse = false;       // "X'X inversa"
    bool predicted = false;     // "Valores preditos e residuais"
    bool standardized = false;  // "Coeficientes padronizados"
};

// A regression as the model dialog leaves it: the terms as typed (column names as in the table) and
// the response columns (indices into the table).
// The numbers of one response's fit, for readers that want values rather than text.
struct RegressionResult {
    std::string response;
    std::vector<std::string> terms; // as typed, in model order
    std::int64_t used = 0, leftOut = 0;
    std::int64_t modelDf = 0, errorDf = 0, totalDf = 0;
    ModelSummary summary;
    std::vector<ParameterEstimate> estimates; // 0 the intercept, then the terms in model order
    // The Type I and Type II tables, each only when the report prints it.
    std::optional<std::vector<TermSumOfSquares>> typeOne, typeTwo;
};

struct RegressionRequest {
    std::vector<std::string> terms;
    std::vector<int> responses;
    RegressionOptions options;
    // Where each fitted response's numbers also go; null keeps only the report.
    std::vector<RegressionResult>* record = nullptr;
};

inline constexpr int kMaxModelTerms = 100;

// Fits and reports every response, in table order, appending to `report`. A fault that concerns
// the whole model (a malformed term, a name without a column) is shown once and nothing is fitted;
// one that concerns a response (a text column, too few rows, a term that gives no number on a row)
// is shown and that response skipped. Returns false when anything was refused.
bool runLinearRegression(const DataTable& table, const RegressionRequest& request, ReportDocument& report,
                         Interaction& ui);

// Shared by the regression and the selection: the checks of the model before any row is read, and
// of one response. Each shows its message and returns false on a fault.
bool modelIsUsable(const DataTable& table, const std::vector<std::string>& terms, Interaction& ui);
bool responseIsNumeric(const DataTable& table, int column, Interaction& ui);

} // namespace kolpex
