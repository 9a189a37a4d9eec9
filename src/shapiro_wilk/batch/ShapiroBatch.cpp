#include "shapiro_wilk/batch/ShapiroBatch.h"

#include "batch/AnalysisTable.h"
#include "batch/JsonOutput.h"
#include "core/TypedNumber.h"
#include "data/DataTable.h"
#include "shapiro_wilk/AnalysisFileNames.h"
#include "shapiro_wilk/ShapiroWilk.h"
#include "shapiro_wilk/ShapiroWilkReports.h"

#include <memory>

namespace kolpex::batch {

namespace {

int sampleSize(const nlohmann::json& file) {
    const std::string text = typedText(file, "n");
    const auto n = typedInteger(text);
    if (!n)
        throw FieldError("campo \"n\": o tamanho da amostra deve ser um número inteiro (\"" + text + "\")");
    return *n;
}

BatchOutcome samples(BatchContext& ctx) {
    allowOnlyFields(ctx.file, {"command", "table", "variables"});
    const std::vector<std::string> names = stringList(ctx.file, "variables");
    const std::unique_ptr<DataTable> table = openAnalysisTable(ctx, "table");
    if (!table)
        return BatchOutcome::Refused;
    std::vector<int> columns;
    for (const auto& name : names) {
        const int c = table->columnIndex(name);
        if (c < 0)
            throw FieldError("campo \"variables\": a tabela não tem a coluna \"" + name + "\"");
        columns.push_back(c);
    }
    std::vector<ShapiroWilkSampleLine> lines;
    ctx.report.append(runShapiroWilkSamples(ctx.ui, *table, columns, &lines));
    if (ctx.results != nullptr) {
        nlohmann::json samples = nlohmann::json::array();
        for (const ShapiroWilkSampleLine& l : lines) {
            if (l.notComputed.empty()) {
                samples.push_back(
                    {{"variable", l.variable}, {"n", l.n}, {"W", jsonNumber(l.w)}, {"Pr", jsonNumber(l.pw)}});
                continue;
            }
            samples.push_back({{"variable", l.variable},
                               {"n", l.n},
                               {"W", nullptr},
                               {"Pr", nullptr},
                               {"not_computed", l.notComputed}});
        }
        *ctx.results = {{"samples", samples}};
    }
    return BatchOutcome::Ran;
}

BatchOutcome coefficients(BatchContext& ctx) {
    allowOnlyFields(ctx.file, {"command", "n"});
    const int n = sampleSize(ctx.file);
    const std::optional<std::string> report = runShapiroWilkCoefficients(ctx.ui, n);
    if (!report)
        return BatchOutcome::Refused;
    ctx.report.append(*report);
    if (ctx.results != nullptr) {
        // The coefficients the report prints: a(1..n div 2), then 0 for the middle one of an odd n.
        const ShapiroWilkResult r = shapiroWilkCoefficients(n);
        nlohmann::json a = nlohmann::json::array();
        for (int i = 1; i <= n / 2 + n % 2; ++i)
            a.push_back(
                jsonNumber(i <= static_cast<int>(r.a.size()) ? r.a[static_cast<std::size_t>(i - 1)] : 0));
        *ctx.results = {{"n", n}, {"a", a}};
    }
    return BatchOutcome::Ran;
}

BatchOutcome probability(BatchContext& ctx) {
    allowOnlyFields(ctx.file, {"command", "n", "W"});
    const int n = sampleSize(ctx.file);
    const std::string text = typedText(ctx.file, "W");
    const auto w = typedReal(text);
    if (!w)
        throw FieldError("campo \"W\": escreva um número (\"" + text + "\")");
    const std::optional<std::string> report = runShapiroWilkProbability(ctx.ui, n, *w);
    if (!report)
        return BatchOutcome::Refused;
    ctx.report.append(*report);
    if (ctx.results != nullptr)
        *ctx.results = {
            {"n", n}, {"W", jsonNumber(*w)}, {"Pr", jsonNumber(shapiroWilkProbabilityValue(n, *w))}};
    return BatchOutcome::Ran;
}

} // namespace

BatchOutcome runShapiroBatch(BatchContext& ctx) {
    const std::string command = stringField(ctx.file, "command");
    if (command == kShapiroSampleCommand)
        return samples(ctx);
    if (command == kShapiroCoefficientsCommand)
        return coefficients(ctx);
    if (command == kShapiroProbabilityCommand)
        return probability(ctx);
    throw FieldError("campo \"command\": use amostra, coeficientes ou probabilidade (\"" + command + "\")");
}

} // namespace kolpex::batch
