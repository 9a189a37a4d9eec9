#include "kernel/batch/KernelBatch.h"

#include "batch/AnalysisTable.h"
#include "batch/ChartFiles.h"
#include "core/ReportFormat.h"
#include "core/TypedNumber.h"
#include "kernel/DensityChart.h"
#include "kernel/KernelAnalysis.h"
#include "kernel/batch/KernelJson.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace kolpex::batch {

namespace {

int codeField(const nlohmann::json& file, const std::string& name, int fallback) {
    if (!file.contains(name))
        return fallback;
    const std::string text = typedText(file, name);
    const auto code = typedInteger(text);
    if (!code || *code < 1 || *code > 5)
        throw FieldError("campo \"" + name + "\": use um código de 1 a 5 (recebido \"" + text + "\")");
    return *code;
}

bool reportField(const nlohmann::json& file) {
    if (!file.contains("report"))
        return true;
    const auto& value = file.at("report");
    if (!value.is_boolean())
        throw FieldError("campo \"report\": use true ou false");
    return value.get<bool>();
}

} // namespace

BatchOutcome runKernelBatch(BatchContext& ctx) {
    const auto& file = ctx.file;
    allowOnlyFields(file,
                    {"table", "variable", "kernel", "bandwidth", "h", "points", "report", "chart", "seed"});
    const std::string variable = stringField(file, "variable");
    KernelSettings settings;
    settings.kernel = static_cast<KernelCode>(codeField(file, "kernel", static_cast<int>(kDefaultKernel)));
    settings.rule = static_cast<BandwidthRule>(codeField(file, "bandwidth", static_cast<int>(kDefaultRule)));
    const bool printReport = reportField(file);
    // Files saved when a text column was filled with random values carry their seed; a text
    // column is refused now, so the seed is checked as before and otherwise unused.
    seedField(file);
    std::optional<std::filesystem::path> chart;
    if (file.contains("chart")) {
        chart = ctx.pathField(file, "chart");
        const std::string ext = chartExtension(*chart);
        if (ext != ".svg" && ext != ".png")
            throw FieldError(
                "campo \"chart\": o gráfico é gravado em SVG ou PNG; use um nome terminado em .svg "
                "ou .png");
        if (ext == ".png" && !canWritePng())
            throw FieldError(std::string("campo \"chart\": ") + kNoPng + "; use um nome terminado em .svg");
    }

    // The chart window's boxes: "h:" opens with "1", and the user's h counts only under rule 5.
    const std::string hText = file.contains("h") ? typedText(file, "h") : "1";
    const auto typedH = typedReal(hText);
    if (!typedH)
        throw FieldError("campo \"h\": \"" + hText + "\" não é um valor numérico válido para h");
    if (settings.rule == BandwidthRule::Usuario) {
        if (!(*typedH > 0)) {
            ctx.ui.error(kernel_text::kErroH);
            return BatchOutcome::Refused;
        }
        settings.userH = *typedH;
    }
    if (file.contains("points")) {
        const std::string pointsText = typedText(file, "points");
        const auto points = typedInteger(pointsText);
        if (!points)
            throw FieldError("campo \"points\": \"" + pointsText +
                             "\" não é um número inteiro válido para o número de pontos");
        if (const auto refusal = pointsRefusal(*points)) {
            ctx.ui.error(*refusal);
            return BatchOutcome::Refused;
        }
        settings.points = *points;
    }

    const std::unique_ptr<DataTable> opened = openAnalysisTable(ctx, "table");
    if (!opened)
        return BatchOutcome::Refused;
    const DataTable& table = *opened;
    const int column = table.columnIndex(variable);
    if (column < 0)
        throw FieldError("campo \"variable\": a tabela não tem a coluna \"" + variable + "\"");
    if (const auto refusal = textColumnRefusal(table, column)) {
        ctx.ui.error(*refusal);
        return BatchOutcome::Refused;
    }

    // What the editor holds: its title, then the matrices when the report is asked for.
    ReportDocument trelat;
    trelat.setText(kernel_text::kTitulo);
    KernelSample sample = readKernelSample(table, column);
    noteLeftOut(sample, trelat);
    if (const auto tooSmall = sampleTooSmall(sample, variable)) {
        ctx.ui.error(*tooSmall);
        return BatchOutcome::Refused;
    }
    const Matrizes estimate = EstimateKernel(sample.data, settings);
    ctx.ui.information("h = " + General(settings.userH) +
                       "; células vazias deixadas de fora: " + std::to_string(sample.leftOut));
    if (estimate.error) {
        ctx.ui.error(bandwidthFailure(settings.userH));
        return BatchOutcome::Refused;
    }
    if (chart) {
        std::vector<Extended> x(static_cast<std::size_t>(estimate.rows())), f(x.size());
        for (std::int32_t k = 0; k < estimate.rows(); ++k) {
            x[k] = estimate.item(k, 0);
            f[k] = estimate.item(k, 1);
        }
        if (const auto failure = writeChartFile(densityChart(x, f), *chart, ctx.ui)) {
            ctx.ui.error(*failure);
            return BatchOutcome::Refused;
        }
    }
    if (printReport) {
        PrintKernelReport(sample.data, estimate, trelat);
        ctx.report.append(trelat.text());
    }
    if (ctx.results != nullptr)
        *ctx.results = kernelResultsJson(sample, estimate, settings);
    return BatchOutcome::Ran;
}

} // namespace kolpex::batch
