#include "regression/LinearRegression.h"

#include "core/ReportFormat.h"
#include "regression/CrossProducts.h"
#include "regression/ModelRows.h"
#include "regression/RegressionFit.h"
#include "regression/RegressionReport.h"

#include <algorithm>
#include <numeric>

namespace kolpex {

namespace {

bool fitAndReport(const DataTable& table, const ModelTerms& terms, int response,
                  const RegressionRequest& request, ReportDocument& report, Interaction& ui) {
    const RegressionOptions& options = request.options;
    const std::string& name = table.column(response).name;
    ModelRows rows(table, terms, response);
    const int k = terms.size();
    if (rows.used() < k + 1) {
        ui.error("A variável " + name + " tem " + std::to_string(rows.used()) +
                 " observações completas, menos do que os " + std::to_string(k + 1) +
                 " parâmetros do modelo; a análise não foi feita.");
        return false;
    }
    CrossProducts cp;
    if (const auto fault = accumulateCrossProducts(rows, cp)) {
        ui.error(rowFaultMessage(*fault, terms, name));
        return false;
    }
    std::vector<int> all(static_cast<std::size_t>(k));
    std::iota(all.begin(), all.end(), 0);
    const RegressionFit fit(cp, all);
    const ModelSummary s = summarize(fit, kRegressionConstants);

    if (request.record != nullptr) {
        RegressionResult result{name,
                                terms.typed,
                                rows.used(),
                                rows.leftOut(),
                                fit.p(),
                                fit.e(),
                                fit.n() - 1,
                                s,
                                parameterEstimates(fit, s, kRegressionConstants),
                                {},
                                {}};
        if (options.sequential)
            result.typeOne = termSumsOfSquares(fit, s, true);
        if (options.partial)
            result.typeTwo = termSumsOfSquares(fit, s, false);
        request.record->push_back(std::move(result));
    }

    std::string text = responseBlock(name, terms.typed, rows.used(), rows.leftOut());
    text += analysisOfVarianceBlock(fit, s);
    if (options.sequential)
        text += sequentialBlock(fit, s);
    if (options.partial)
        text += partialBlock(fit, s);
    text += Rule() + "\r\n\r\n\r\n\r\n";
    text += estimatesBlock(fit, s, kRegressionConstants);
    if (options.partialR2)
        text += partialR2Block(fit, s);
    if (options.crossProducts)
        text += crossProductBlock(fit);
    text += Rule() + "\r\n\r\n";
    if (options.inverse)
        text += inverseBlock(fit);
    text += Rule() + "\r\n\r\n";
    if (options.predicted)
        text += predictedBlock(fit, s, rows);
    if (options.standardized)
        text += standardizedBlock(fit);
    report.append(text);
    return true;
}

} // namespace

bool modelIsUsable(const DataTable& table, const std::vector<std::string>& terms, Interaction& ui) {
    if (terms.empty()) {
        ui.error("O modelo não tem nenhum termo.");
        return false;
    }
    if (static_cast<int>(terms.size()) > kMaxModelTerms) {
        ui.error("O modelo tem " + std::to_string(terms.size()) + " termos; o máximo é " +
                 std::to_string(kMaxModelTerms) + ".");
        return false;
    }
    const ModelTerms compiled(terms, columnNamesOf(table));
    if (const auto problem = modelTermsProblem(compiled, table)) {
        ui.error(*problem);
        return false;
    }
    return true;
}

bool responseIsNumeric(const DataTable& table, int column, Interaction& ui) {
    if (table.column(column).type == ColumnType::Numeric)
        return true;
    ui.error("A variável " + table.column(column).name +
             " é de texto e não pode ser analisada como resposta.");
    return false;
}

bool runLinearRegression(const DataTable& table, const RegressionRequest& request, ReportDocument& report,
                         Interaction& ui) {
    if (!modelIsUsable(table, request.terms, ui))
        return false;
    const ModelTerms terms(request.terms, columnNamesOf(table));
    std::vector<int> responses = request.responses;
    std::sort(responses.begin(), responses.end());
    responses.erase(std::unique(responses.begin(), responses.end()), responses.end());
    bool allRan = true;
    for (const int response : responses) {
        if (!responseIsNumeric(table, response, ui) ||
            !fitAndReport(table, terms, response, request, report, ui))
            allRan = false;
    }
    return allRan;
}

} // namespace kolpex
