#include "estimation/batch/EstimacaoBatch.h"

#include "core/StartupReport.h"
#include "data/AnalysisTableFile.h"
#include "data/DataTable.h"
#include "estimation/AnalysisFileNames.h"
#include "estimation/FileEstimation.h"
#include "estimation/KeyboardEstimation.h"
#include "estimation/batch/BatchBoxes.h"
#include "estimation/batch/EstimationJson.h"

#include <memory>

namespace kolpex::batch {

namespace {

struct ParameterEntry {
    EstimationParameter parameter;
    BoxKeys keys;
};

ParameterEntry parameterField(const nlohmann::json& file) {
    const std::string name = stringField(file, "parameter");
    for (std::size_t i = 0; i < kEstimationParameterNames.size(); ++i)
        if (name == kEstimationParameterNames[i].parameter)
            return {static_cast<EstimationParameter>(i), kEstimationParameterNames[i].boxes};
    throw FieldError("campo \"parameter\": parâmetro desconhecido \"" + name +
                     "\" (use media, proporcao, variancia, desvio, cv ou diferenca)");
}

// The significance box opens with "0.05"; the others open empty.
EstimationBoxes openedBoxes(const ParameterEntry& e) {
    EstimationBoxes boxes;
    for (std::size_t i = 0; i < e.keys.size(); ++i)
        if (e.keys[i] == kAlphaBoxName)
            boxes[i] = "0.05";
    return boxes;
}

BatchOutcome keyboard(BatchContext& ctx) {
    allowOnlyFields(ctx.file, {"input", "parameter", "steps"});
    const ParameterEntry entry = parameterField(ctx.file);
    const auto& steps = stepList(ctx.file);
    EstimationBoxes scratch = openedBoxes(entry);
    for (std::size_t i = 0; i < steps.size(); ++i)
        fillBoxes(steps[i], fieldPath("steps", i), entry.keys, scratch);

    beginKeyboardEstimation(entry.parameter, ctx.startup);
    EstimationBoxes boxes = openedBoxes(entry);
    bool allRan = true;
    nlohmann::json results = nlohmann::json::array();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        fillBoxes(steps[i], fieldPath("steps", i), entry.keys, boxes);
        EstimationResult result;
        const bool ran = calculateKeyboardEstimation(entry.parameter, boxes, ctx.ui, ctx.startup, &result);
        results.push_back(ran ? estimationJson(result, false) : nlohmann::json(nullptr));
        allRan = ran && allRan;
    }
    moveStartupReport(ctx.startup, ctx.report);
    if (ctx.results != nullptr)
        *ctx.results = {{"steps", results}};
    return allRan ? BatchOutcome::Ran : BatchOutcome::Refused;
}

int columnNamed(const DataTable& table, const std::string& name, const std::string& field) {
    const int c = table.columnIndex(name);
    if (c < 0)
        throw FieldError("campo \"" + field + "\": a tabela não tem a coluna \"" + name + "\"");
    return c;
}

BatchOutcome fromFile(BatchContext& ctx) {
    FileEstimationRequest request;
    const std::string option = stringField(ctx.file, "option");
    if (option == kFileEstimationOptionNames[static_cast<std::size_t>(FileEstimationOption::Parameters)])
        request.option = FileEstimationOption::Parameters;
    else if (option == kFileEstimationOptionNames[static_cast<std::size_t>(FileEstimationOption::Difference)])
        request.option = FileEstimationOption::Difference;
    else
        throw FieldError("campo \"option\": use parametros ou diferenca");
    // The classification names the two populations of a difference; with parametros it would be
    // ignored, so it is refused as a field of another option.
    if (request.option == FileEstimationOption::Difference)
        allowOnlyFields(ctx.file, {"input", "table", "option", "alpha", "variables", "classification"});
    else
        allowOnlyFields(ctx.file, {"input", "table", "option", "alpha", "variables"});
    if (ctx.file.contains("alpha")) {
        request.alpha = typedText(ctx.file, "alpha");
        if (const auto problem = fileAlphaProblem(request.alpha))
            throw FieldError("campo \"alpha\": " + *problem);
    }
    const auto variableNames = stringList(ctx.file, "variables");
    const std::string classificationName =
        request.option == FileEstimationOption::Difference ? stringField(ctx.file, "classification") : "";

    const std::unique_ptr<DataTable> opened =
        openAnalysisTableOrSay(ctx.pathField(ctx.file, "table").string(), std::nullopt, ctx.ui);
    if (!opened)
        return BatchOutcome::Refused;
    const DataTable& table = *opened;
    for (const auto& name : variableNames)
        request.variables.push_back(columnNamed(table, name, "variables"));
    if (request.option == FileEstimationOption::Difference)
        request.classification = columnNamed(table, classificationName, "classification");

    const std::size_t messagesBefore = ctx.ui.log().size();
    std::vector<EstimationResult> results;
    const bool moved = runFileEstimation(table, request, ctx.ui, ctx.startup, ctx.report, {}, &results);
    if (ctx.results != nullptr) {
        nlohmann::json variables = nlohmann::json::array();
        for (const EstimationResult& r : results)
            variables.push_back(estimationJson(r, true));
        *ctx.results = {{"variables", variables}};
    }
    // A skipped column still moves its heading; the run counts as refused when any column was.
    return moved && ctx.ui.log().size() == messagesBefore ? BatchOutcome::Ran : BatchOutcome::Refused;
}

} // namespace

BatchOutcome runEstimacaoBatch(BatchContext& ctx) {
    const std::string input = stringField(ctx.file, "input");
    if (input == kKeyboardInputName)
        return keyboard(ctx);
    if (input == kFileInputName)
        return fromFile(ctx);
    throw FieldError("campo \"input\": use teclado ou arquivo");
}

} // namespace kolpex::batch
