#include "bootstrap/batch/BootstrapBatch.h"

#include "bootstrap/AnalysisFileNames.h"
#include "bootstrap/BootstrapRun.h"
#include "bootstrap/batch/BootstrapJson.h"
#include "core/Errors.h"
#include "core/StartupReport.h"
#include "data/AnalysisTableFile.h"
#include "data/DataTable.h"

#include <memory>

namespace kolpex::batch {

namespace {

BootstrapProcedure procedureField(const nlohmann::json& file) {
    const std::string p = stringField(file, "procedure");
    for (std::size_t i = 0; i < kBootstrapProcedureNames.size(); ++i)
        if (p == kBootstrapProcedureNames[i])
            return static_cast<BootstrapProcedure>(i);
    throw FieldError("campo \"procedure\": use tukey, snk, controle ou agrupamento (\"" + p + "\")");
}

int columnField(const BatchContext& ctx, const DataTable& table, const std::string& field) {
    const std::string name = stringField(ctx.file, field);
    const int c = table.columnIndex(name);
    if (c < 0)
        throw FieldError("campo \"" + field + "\": a tabela não tem a coluna \"" + name + "\"");
    return c;
}

} // namespace

BatchOutcome runBootstrapBatch(BatchContext& ctx) {
    allowOnlyFields(ctx.file, {"table", "sheet", "classification", "response", "procedure", "resamples",
                               "alpha", "decimals", "control", "seed"});
    BootstrapRequest request;
    request.procedure = procedureField(ctx.file);
    request.seed = seedField(ctx.file);
    if (ctx.file.contains("resamples"))
        request.resamples = typedText(ctx.file, "resamples");
    if (ctx.file.contains("alpha"))
        request.alpha = typedText(ctx.file, "alpha");
    if (ctx.file.contains("decimals"))
        request.decimals = typedText(ctx.file, "decimals");
    if (ctx.file.contains("control"))
        request.control = typedText(ctx.file, "control");
    stringField(ctx.file, "classification");
    stringField(ctx.file, "response");
    const std::filesystem::path path = ctx.pathField(ctx.file, "table");
    // A text, CSV or workbook table is read as every analysis reads it.
    const std::unique_ptr<DataTable> table =
        openAnalysisTableOrSay(path.string(), optionalString(ctx.file, "sheet"), ctx.ui);
    if (!table)
        return BatchOutcome::Refused;
    // The table as the analysis file names it, so that a report does not depend on the folder it ran in.
    request.dataPath = stringField(ctx.file, "table");
    request.classColumn = columnField(ctx, *table, "classification");
    request.responseColumn = columnField(ctx, *table, "response");
    BootstrapRecord record;
    request.record = &record;
    const BootstrapOutcome outcome = runBootstrapComparisons(table.get(), request, ctx.startup, ctx.ui);
    moveStartupReport(ctx.startup, ctx.report);
    if (ctx.results != nullptr)
        *ctx.results = bootstrapResultsJson(record, request.procedure);
    return outcome == BootstrapOutcome::Ran ? BatchOutcome::Ran : BatchOutcome::Refused;
}

} // namespace kolpex::batch
