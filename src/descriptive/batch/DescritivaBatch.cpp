#include "descriptive/batch/DescritivaBatch.h"

#include "batch/ChartFiles.h"
#include "core/TypedNumber.h"
#include "data/AnalysisTableFile.h"
#include "data/DataTable.h"
#include "descriptive/AnalysisFileNames.h"
#include "descriptive/DescriptiveAnalysis.h"
#include "descriptive/FrequencyDistribution.h"
#include "descriptive/HistogramChart.h"
#include "descriptive/batch/DescritivaJson.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace kolpex::batch {

namespace {

int columnField(const DataTable& table, const std::string& field, const std::string& name) {
    const int c = table.columnIndex(name);
    if (c < 0)
        throw FieldError("campo \"" + field + "\": a tabela não tem a coluna \"" + name + "\"");
    return c;
}

// An option given as an object of its fields; anything else ("rows": true, "percentiles": null)
// would otherwise drop the section without a word.
const nlohmann::json& optionObject(const nlohmann::json& file, const char* name) {
    const auto& o = file.at(name);
    if (!o.is_object())
        throw FieldError(std::string("campo \"") + name + "\" deve ser um objeto com os seus campos ({...})");
    return o;
}

// A box's text, refused naming its field when the box would refuse it.
std::string checkedBox(const nlohmann::json& obj, const char* name, const std::string& field,
                       std::optional<std::string> (*problem)(std::string_view)) {
    const std::string text = typedText(obj, name);
    if (const auto why = problem(text))
        throw FieldError("campo \"" + field + "\": " + *why);
    return text;
}

std::string checkedRow(const nlohmann::json& rows, const char* name, const char* box) {
    const std::string text = typedText(rows, name);
    if (const auto why = rowBoxProblem(text, box))
        throw FieldError(std::string("campo \"rows.") + name + "\": " + *why);
    return text;
}

void readPercentiles(const nlohmann::json& file, DescriptiveSettings& o) {
    if (!file.contains("percentiles"))
        return;
    const auto& p = optionObject(file, "percentiles");
    allowOnlyFields(p, {"method", "step"}, "percentiles");
    o.percentiles = true;
    if (p.contains("method")) {
        const std::string text = typedText(p, "method");
        const auto m = typedInteger(text);
        if (!m || *m < 1 || *m > 5)
            throw FieldError("campo \"percentiles.method\": use 1, 2, 3, 4 ou 5 (\"" + text + "\")");
        o.percentileMethod = *m;
    }
    if (p.contains("step")) {
        const std::string step = typedText(p, "step");
        const auto* named =
            std::ranges::find_if(kPercentileStepNames, [&](const auto& s) { return step == s.name; });
        if (named == std::end(kPercentileStepNames))
            throw FieldError("campo \"percentiles.step\": use 5, 2.5 ou 1 (\"" + step + "\")");
        o.percentileSteps = named->steps;
    }
}

void readMeanTest(const nlohmann::json& file, DescriptiveSettings& o) {
    if (!file.contains("mean_test"))
        return;
    const auto& m = optionObject(file, "mean_test");
    allowOnlyFields(m, {"m0", "tests", "alternative"}, "mean_test");
    o.meanTests = true;
    if (m.contains("m0"))
        o.m0 = hypothesisedMeanFromText(checkedBox(m, "m0", "mean_test.m0", m0Problem));
    if (m.contains("tests"))
        for (const auto& t : stringList(m, "tests")) {
            const auto* named =
                std::ranges::find_if(kMeanTestNames, [&](const auto& n) { return t == n.name; });
            if (named == std::end(kMeanTestNames))
                throw FieldError("campo \"mean_test.tests\": use t, wilcoxon ou sinal (\"" + t + "\")");
            o.*named->box = true;
        }
    if (m.contains("alternative")) {
        const std::string a = stringField(m, "alternative");
        const auto named = std::ranges::find(kMeanAlternativeNames, a);
        if (named == kMeanAlternativeNames.end())
            throw FieldError("campo \"mean_test.alternative\": use bilateral, maior ou menor (\"" + a +
                             "\")");
        o.alternative = static_cast<MeanAlternative>(named - kMeanAlternativeNames.begin());
    }
}

bool flag(const nlohmann::json& obj, const std::string& name, const std::string& where) {
    if (!obj.contains(name))
        return false;
    if (!obj.at(name).is_boolean())
        throw FieldError("campo \"" + where + name + "\" deve ser true ou false");
    return obj.at(name).get<bool>();
}

void readFrequency(const nlohmann::json& file, DescriptiveSettings& o) {
    if (!file.contains("frequency"))
        return;
    const auto& f = optionObject(file, "frequency");
    allowOnlyFields(f, {"classes", "table", "histogram", "normal"}, "frequency");
    o.frequencyTable = flag(f, "table", "frequency.");
    o.histogram = flag(f, "histogram", "frequency.");
    o.normalCurve = flag(f, "normal", "frequency.");
    if (f.contains("classes")) {
        const std::string k = typedText(f, "classes");
        if (const auto named = std::ranges::find(kClassRuleNames, k); named != kClassRuleNames.end())
            o.classRule = static_cast<ClassRule>(named - kClassRuleNames.begin());
        else if (manualClassCountFromText(k, o.manualClasses))
            o.classRule = ClassRule::Manual;
        else
            throw FieldError(
                "campo \"frequency.classes\": use empirico, scott ou um número de classes acima de 1 "
                "e no máximo " +
                std::to_string(kMaxFrequencyClasses) + " (\"" + k + "\")");
    }
}

// A file name from a chart's title: the variable, then "_" and the level in by-level mode; characters
// that a file name may not hold become "_".
std::string chartFileStem(const std::string& title) {
    static const std::string kLevel = " - Nível: ";
    std::string stem = title;
    if (const auto at = stem.find(kLevel); at != std::string::npos)
        stem = stem.substr(0, at) + "_" + stem.substr(at + kLevel.size());
    for (char& c : stem) {
        const auto u = static_cast<unsigned char>(c);
        if (!(std::isalnum(u) || u >= 0x80 || c == '-' || c == '_' || c == '.'))
            c = '_';
    }
    if (stem.empty() || stem.front() == '.')
        stem.insert(0, "grafico");
    return stem;
}

} // namespace

BatchOutcome runDescritivaBatch(BatchContext& ctx) {
    const auto& file = ctx.file;
    allowOnlyFields(file, {"table", "variables", "decimals", "alpha", "by", "rows", "percentiles",
                           "normality", "mean_test", "frequency", "charts"});
    std::optional<std::filesystem::path> chartsFolder;
    if (file.contains("charts")) {
        chartsFolder = ctx.pathField(file, "charts");
        if (!canWritePng())
            throw FieldError(std::string("campo \"charts\": ") + kNoPng);
    }
    DescriptiveRequest request;
    DescriptiveSettings& o = request.settings;
    if (file.contains("decimals"))
        o.decimals = reportDecimalsFromText(checkedBox(file, "decimals", "decimals", decimalsProblem));
    if (file.contains("alpha"))
        o.alpha = alphaFromText(checkedBox(file, "alpha", "alpha", alphaProblem));
    readPercentiles(file, o);
    o.normality = flag(file, "normality", "");
    readMeanTest(file, o);
    readFrequency(file, o);
    const std::vector<std::string> names = stringList(file, "variables");
    if (names.empty())
        throw FieldError("campo \"variables\": escolha ao menos uma variável");

    const std::filesystem::path path = ctx.pathField(file, "table");
    const std::unique_ptr<DataTable> table = openAnalysisTableOrSay(path.string(), std::nullopt, ctx.ui);
    if (!table)
        return BatchOutcome::Refused;
    for (const auto& name : names)
        request.variables.push_back(columnField(*table, "variables", name));
    if (file.contains("by"))
        request.byVariable = columnField(*table, "by", stringField(file, "by"));
    if (file.contains("rows")) {
        const auto& r = optionObject(file, "rows");
        allowOnlyFields(r, {"first", "last"}, "rows");
        const std::string first = r.contains("first") ? checkedRow(r, "first", "Observação inicial") : "1";
        const std::string last = r.contains("last") ? checkedRow(r, "last", "Observação final")
                                                    : std::to_string(table->rowCount());
        request.rows = rowRangeFromText(first, last, table->rowCount());
    }
    // Each histogram the windows would show goes to <folder>/<stem>.svg and .png; two stems that
    // come out equal get "_2", "_3"... in the order drawn.
    std::map<std::string, int> stems;
    std::optional<std::string> chartFailure;
    std::function<void(const HistogramRequest&)> onHistogram;
    if (chartsFolder)
        onHistogram = [&](const HistogramRequest& histogram) {
            if (chartFailure)
                return;
            std::string stem = chartFileStem(histogram.title);
            if (const int seen = ++stems[stem]; seen > 1)
                stem += "_" + std::to_string(seen);
            const Chart chart = histogramChart(histogram);
            for (const char* ext : {".svg", ".png"})
                if (!chartFailure)
                    chartFailure = writeChartFile(chart, *chartsFolder / (stem + ext), ctx.ui);
        };
    if (chartsFolder) {
        std::error_code ec;
        std::filesystem::create_directories(*chartsFolder, ec);
        if (ec) {
            ctx.ui.error("Não foi possível criar a pasta dos gráficos " + chartsFolder->string());
            return BatchOutcome::Refused;
        }
    }
    std::vector<DescriptiveSampleResult> samples;
    if (ctx.results != nullptr)
        request.record = &samples;
    if (!runDescriptive(*table, request, ctx.report, onHistogram)) {
        ctx.ui.warning(kTooManyColumns);
        return BatchOutcome::Refused;
    }
    if (chartFailure) {
        ctx.ui.error(*chartFailure);
        return BatchOutcome::Refused;
    }
    if (ctx.results != nullptr)
        *ctx.results = descritivaResultsJson(samples);
    return BatchOutcome::Ran;
}

BatchOutcome runAmostraBatch(BatchContext& ctx) {
    allowOnlyFields(ctx.file, {"values"});
    std::vector<Extended> values;
    for (const auto& text : stringList(ctx.file, "values")) {
        const auto v = typedReal(text);
        if (!v) {
            ctx.ui.warning("O valor deve ser um número real!");
            return BatchOutcome::Refused;
        }
        values.push_back(*v);
    }
    if (values.size() < 2) {
        ctx.ui.warning(kTypedSampleTooSmall);
        return BatchOutcome::Refused;
    }
    const TypedSampleReport sample = typedSampleReport(values);
    ctx.report.append(sample.text);
    if (ctx.results != nullptr)
        *ctx.results = amostraResultsJson(sample, values);
    return BatchOutcome::Ran;
}

} // namespace kolpex::batch
