#include "regression/batch/RegressaoBatch.h"

#include "core/StartupReport.h"
#include "data/AnalysisTableFile.h"
#include "data/DataTable.h"
#include "regression/AnalysisFileNames.h"
#include "regression/batch/RegressaoJson.h"

#include <memory>

namespace kolpex::batch {

namespace {

std::unique_ptr<DataTable> openTable(BatchContext& ctx) {
    return openAnalysisTableOrSay(ctx.pathField(ctx.file, "table").string(), std::nullopt, ctx.ui);
}

std::vector<int> responseColumns(const BatchContext& ctx, const DataTable& table) {
    std::vector<int> columns;
    for (const auto& name : stringList(ctx.file, "responses")) {
        const int c = table.columnIndex(name);
        if (c < 0)
            throw FieldError("campo \"responses\": a tabela não tem a coluna \"" + name + "\"");
        columns.push_back(c);
    }
    if (columns.empty())
        throw FieldError("campo \"responses\": escolha ao menos uma variável");
    return columns;
}

RegressionOptions optionsField(const nlohmann::json& file) {
    RegressionOptions options;
    if (!file.contains("options"))
        return options;
    for (const auto& name : stringList(file, "options")) {
        bool known = false;
        for (const auto& o : kRegressionOptionNames)
            if (name == o.name) {
                options.*o.box = true;
                known = true;
            }
        if (!known)
            throw FieldError("campo \"options\": opção desconhecida \"" + name +
                             "\" (use tipo1, tipo2, r2parciais, xx, xxinversa, preditos ou padronizados)");
    }
    return options;
}

SelectionMethod methodField(const nlohmann::json& file) {
    const std::string method = stringField(file, "method");
    for (int m = 0; m < 3; ++m)
        if (method == kSelectionMethodNames[m])
            return static_cast<SelectionMethod>(m);
    throw FieldError("campo \"method\": use backward, forward ou stepwise (\"" + method + "\")");
}

// A level typed in a box: one that is not a number from 0 to 1 is refused naming the field, even
// when the method does not use it, since the analysis file would carry it on.
std::string levelField(const nlohmann::json& file, const char* name, const char* label,
                       const std::string& otherwise) {
    if (!file.contains(name))
        return otherwise;
    const std::string text = typedText(file, name);
    if (const auto problem = selectionLevelProblem(text, label))
        throw FieldError(std::string("campo \"") + name + "\": " + *problem);
    return text;
}

} // namespace

BatchOutcome runRegressaoBatch(BatchContext& ctx) {
    allowOnlyFields(ctx.file, {"table", "responses", "terms", "options"});
    RegressionRequest request;
    request.terms = stringList(ctx.file, "terms");
    request.options = optionsField(ctx.file);
    stringList(ctx.file, "responses");
    const auto table = openTable(ctx);
    if (!table)
        return BatchOutcome::Refused;
    request.responses = responseColumns(ctx, *table);
    std::vector<RegressionResult> fits;
    request.record = &fits;
    const bool ran = runLinearRegression(*table, request, ctx.startup, ctx.ui);
    moveStartupReport(ctx.startup, ctx.report);
    if (ctx.results != nullptr)
        *ctx.results = {{"fits", regressionFitsJson(fits)}};
    return ran ? BatchOutcome::Ran : BatchOutcome::Refused;
}

BatchOutcome runSelecaoBatch(BatchContext& ctx) {
    allowOnlyFields(ctx.file,
                    {"table", "responses", "terms", "method", "alpha_entrada", "alpha_permanencia"});
    SelectionRequest request;
    request.terms = stringList(ctx.file, "terms");
    request.method = methodField(ctx.file);
    request.entryLevel = levelField(ctx.file, "alpha_entrada", kEntryLevelLabel, request.entryLevel);
    request.stayLevel = levelField(ctx.file, "alpha_permanencia", kStayLevelLabel, request.stayLevel);
    stringList(ctx.file, "responses");
    const auto table = openTable(ctx);
    if (!table)
        return BatchOutcome::Refused;
    request.responses = responseColumns(ctx, *table);
    std::vector<RegressionResult> steps;
    std::vector<SelectionDecision> decisions;
    request.record = &steps;
    request.decisions = &decisions;
    const bool ran = runModelSelection(*table, request, ctx.startup, ctx.ui);
    moveStartupReport(ctx.startup, ctx.report);
    if (ctx.results != nullptr)
        *ctx.results = {{"steps", regressionFitsJson(steps)},
                        {"decisions", selectionDecisionsJson(decisions)}};
    return ran ? BatchOutcome::Ran : BatchOutcome::Refused;
}

} // namespace kolpex::batch
