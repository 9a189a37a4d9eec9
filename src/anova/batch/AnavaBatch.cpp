#include "anova/batch/AnavaBatch.h"

#include "anova/AnovaDriver.h"
#include "anova/AnovaMessages.h"
#include "anova/batch/AnavaBatchRequest.h"
#include "anova/batch/AnavaJson.h"
#include "anova_followup/FollowUpDispatcher.h"
#include "anova_followup/ResidualReport.h"
#include "core/Errors.h"
#include "data/AnalysisTableFile.h"
#include "data/CurrentTable.h"
#include "data/DataTable.h"
#include "data/ImportedTable.h"

namespace kolpex::batch {

namespace {

// The importer's warnings in one box, as "importar" shows them.
std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\r" : "") + lines[i];
    return text;
}

// "diagnostics": true asks for the residual checks after the analysis.
bool residualChecksAsked(const nlohmann::json& file) {
    if (!file.contains("diagnostics"))
        return false;
    if (!file.at("diagnostics").is_boolean())
        throw FieldError("campo \"diagnostics\" deve ser true ou false");
    return file.at("diagnostics").get<bool>();
}

} // namespace

BatchOutcome runAnavaBatch(BatchContext& ctx) {
    allowOnlyFields(ctx.file, {"table", "sheet", "model", "options", "responses", "diagnostics"});
    const bool diagnostics = residualChecksAsked(ctx.file);
    const std::string tableText = stringField(ctx.file, "table");
    const std::filesystem::path tablePath = ctx.pathField(ctx.file, "table");
    const auto sheet = optionalString(ctx.file, "sheet");
    stringList(ctx.file, "model"); // a missing or malformed model is a field error before any work

    std::unique_ptr<DataTable> table;
    try {
        AnalysisTableFile opened = openAnalysisTableFile(tablePath.string(), sheet);
        if (!opened.warnings.empty())
            ctx.ui.warning(joinedLines(opened.warnings));
        table = std::move(opened.table);
    } catch (const ImportError& e) {
        ctx.ui.error(e.what());
        return BatchOutcome::Refused;
    } catch (const DataTableError& e) {
        ctx.ui.warning(CurrentTable::kOpenFailed);
        ctx.ui.error(e.what());
        return BatchOutcome::Refused;
    }

    AnalysisState state;
    state.resetModel();
    std::vector<bool> numeric;
    for (int c = 0; c < table->columnCount(); ++c) {
        state.variables.push_back(table->column(c).name);
        numeric.push_back(table->column(c).type == ColumnType::Numeric);
    }
    state.tablePath = tableText;

    if (!applyModel(ctx, state) || !applyOptions(ctx, state) || !applyResponses(ctx, state, numeric))
        return BatchOutcome::Refused;

    AnovaResults results;
    if (ctx.results != nullptr)
        state.record = &results;
    ctx.report.append(std::string(anova_msg::kAnalysedFile) + "\r\n\r\n" + state.tablePath + "\r\n\r\n");
    const std::size_t headerSize = ctx.report.text().size();
    const AnavaOutcome outcome =
        runAnava(state, table.get(), ctx.report, ctx.startup, ctx.ui, MakeFollowUpRunner());
    // Every analysis may have been skipped with its warning (an empty table, a response without
    // values): the driver ran, but nothing that was asked for is in the report.
    const bool anyTable = ctx.report.text().size() > headerSize;
    if (ctx.results != nullptr)
        *ctx.results = anavaResultsJson(results);
    if (outcome != AnavaOutcome::Ran || !anyTable)
        return BatchOutcome::Refused;
    // The residual checks come after the whole report, as the program's command appends them.
    if (diagnostics && !appendResidualChecks(state, table.get(), ctx.report, ctx.ui))
        return BatchOutcome::Refused;
    return BatchOutcome::Ran;
}

} // namespace kolpex::batch
