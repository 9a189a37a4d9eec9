#include "anova/batch/AnavaBatch.h"

#include "anova/AnovaDriver.h"
#include "anova/AnovaMessages.h"
#include "anova/batch/AnavaBatchRequest.h"
#include "anova/batch/AnavaJson.h"
#include "anova_followup/FollowUpCharts.h"
#include "anova_followup/FollowUpDispatcher.h"
#include "anova_followup/MeansReport.h"
#include "anova_followup/ResidualReport.h"
#include "batch/ChartFiles.h"
#include "core/Errors.h"
#include "data/AnalysisTableFile.h"
#include "data/CurrentTable.h"
#include "data/DataTable.h"
#include "data/ImportedTable.h"

#include <algorithm>
#include <optional>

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

// "medias.svg" for the first chart of a request, then "medias_2.svg", "medias_3.svg"...
std::filesystem::path numberedPath(const std::filesystem::path& path, int number) {
    if (number <= 1)
        return path;
    std::filesystem::path numbered = path;
    numbered.replace_filename(path.stem().string() + "_" + std::to_string(number) +
                              path.extension().string());
    return numbered;
}

std::string analysisName(const AnovaAnalysisResult& analysis) {
    return analysis.transformation == 0 ? analysis.response
                                        : analysis.response + " - " + analysis.transformationLabel;
}

// The charts of the tests of means asked for with "plot", in report order: each test of a slot's line
// and method goes to that slot, the k-th slot of a line and method taking the k-th such test of each
// analysis and coding. A slot whose test never ran is told through `ui`. The message of the first
// file that could not be written, or none.
std::optional<std::string> writeMeansPlots(const std::vector<MeansPlotRequest>& requests,
                                           const AnovaResults& results, Interaction& ui) {
    std::vector<int> written(requests.size(), 0);
    for (const AnovaAnalysisResult& analysis : results.analyses) {
        std::vector<std::pair<std::string, int>> seen; // "line|method|coding", how many so far
        for (const MeansFollowUpResult& test : analysis.followUps) {
            const std::string key = test.source + "|" + test.test + "|" + std::to_string(test.coding);
            auto it = std::find_if(seen.begin(), seen.end(), [&](const auto& s) { return s.first == key; });
            if (it == seen.end())
                it = seen.insert(seen.end(), {key, 0});
            const int occurrence = it->second++;
            int matched = 0;
            for (std::size_t r = 0; r < requests.size(); ++r) {
                if (requests[r].source != test.source || followUpName(requests[r].test) != test.test)
                    continue;
                if (matched++ != occurrence)
                    continue;
                const auto path = numberedPath(requests[r].path, ++written[r]);
                std::error_code ec;
                if (path.has_parent_path())
                    std::filesystem::create_directories(path.parent_path(), ec); // a failure shows on writing
                if (const auto failure = writeChartFile(meansChart(test, analysisName(analysis)), path, ui))
                    return failure;
                break;
            }
        }
    }
    for (std::size_t r = 0; r < requests.size(); ++r)
        if (written[r] == 0)
            ui.warning("Gráfico " + requests[r].path.filename().string() +
                       " não gravado: nenhum teste de médias de \"" + requests[r].source + "\" foi feito.");
    return std::nullopt;
}

// "diagnostics_plots": the folder for the residual plots, or none.
std::optional<std::filesystem::path> residualPlotsFolder(const BatchContext& ctx) {
    if (!ctx.file.contains("diagnostics_plots"))
        return std::nullopt;
    return ctx.pathField(ctx.file, "diagnostics_plots");
}

// residuos_1.svg (against the fitted values) and residuos_qq_1.svg of the first analysis, _2 of the
// second..., and the same names in .png when a PNG writer is installed.
std::optional<std::string> writeResidualPlots(const std::vector<ResidualPlots>& plots,
                                              const std::filesystem::path& folder, Interaction& ui) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return "Não foi possível criar a pasta dos gráficos " + folder.string();
    for (std::size_t i = 0; i < plots.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        for (const char* ext : {".svg", ".png"}) {
            if (std::string(ext) == ".png" && !canWritePng())
                continue;
            if (const auto failure = writeChartFile(plots[i].residuals, folder / ("residuos_" + n + ext), ui))
                return failure;
            if (const auto failure =
                    writeChartFile(plots[i].normalQQ, folder / ("residuos_qq_" + n + ext), ui))
                return failure;
        }
    }
    return std::nullopt;
}

} // namespace

BatchOutcome runAnavaBatch(BatchContext& ctx) {
    allowOnlyFields(ctx.file,
                    {"table", "sheet", "model", "options", "responses", "diagnostics", "diagnostics_plots"});
    const bool diagnostics = residualChecksAsked(ctx.file);
    const auto plotsFolder = residualPlotsFolder(ctx);
    if (plotsFolder && !diagnostics)
        throw FieldError("campo \"diagnostics_plots\": só se aplica com \"diagnostics\": true");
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

    std::vector<MeansPlotRequest> meansPlots;
    if (!applyModel(ctx, state) || !applyOptions(ctx, state, &meansPlots) ||
        !applyResponses(ctx, state, numeric))
        return BatchOutcome::Refused;

    AnovaResults results;
    if (ctx.results != nullptr || !meansPlots.empty())
        state.record = &results;
    ctx.report.append(std::string(anova_msg::kAnalysedFile) + "\r\n\r\n" + state.tablePath + "\r\n\r\n");
    const std::size_t headerSize = ctx.report.text().size();
    const AnavaOutcome outcome =
        runAnava(state, table.get(), ctx.report, ctx.startup, ctx.ui, MakeFollowUpRunner());
    const bool followUpFailed = state.followUpFailed;
    // Every analysis may have been skipped with its warning (an empty table, a response without
    // values): the driver ran, but nothing that was asked for is in the report.
    const bool anyTable = ctx.report.text().size() > headerSize;
    if (ctx.results != nullptr)
        *ctx.results = anavaResultsJson(results);
    if (outcome != AnavaOutcome::Ran || !anyTable)
        return BatchOutcome::Refused;
    if (const auto failure = writeMeansPlots(meansPlots, results, ctx.ui)) {
        ctx.ui.error(*failure);
        return BatchOutcome::Refused;
    }
    // The residual checks come after the whole report, as the program's command appends them.
    if (diagnostics) {
        if (ctx.results != nullptr)
            results.residualChecks.emplace();
        const bool appended =
            appendResidualChecks(state, table.get(), ctx.report, ctx.ui,
                                 results.residualChecks ? &*results.residualChecks : nullptr);
        if (!appended)
            results.residualChecks.reset(); // the report holds no block either
        if (ctx.results != nullptr)
            *ctx.results = anavaResultsJson(results);
        if (!appended)
            return BatchOutcome::Refused;
    }
    if (plotsFolder) {
        const auto plots = residualPlots(state, table.get(), ctx.ui);
        if (!plots)
            return BatchOutcome::Refused;
        if (const auto failure = writeResidualPlots(*plots, *plotsFolder, ctx.ui)) {
            ctx.ui.error(*failure);
            return BatchOutcome::Refused;
        }
    }
    // A follow-up that could not be computed was told and left out of the report: the run failed,
    // even though everything else was written.
    return followUpFailed ? BatchOutcome::Refused : BatchOutcome::Ran;
}

} // namespace kolpex::batch
