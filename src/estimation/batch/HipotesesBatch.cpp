#include "estimation/batch/HipotesesBatch.h"

#include "core/StartupReport.h"
#include "estimation/AnalysisFileNames.h"
#include "estimation/HypothesisTest.h"
#include "estimation/batch/BatchBoxes.h"
#include "estimation/batch/EstimationJson.h"

namespace kolpex::batch {

namespace {

struct ParameterEntry {
    HypothesisParameter parameter;
    BoxKeys keys;
};

ParameterEntry parameterField(const nlohmann::json& file) {
    const std::string name = stringField(file, "parameter");
    for (std::size_t i = 0; i < kHypothesisParameterNames.size(); ++i)
        if (name == kHypothesisParameterNames[i].parameter)
            return {static_cast<HypothesisParameter>(i), kHypothesisParameterNames[i].boxes};
    throw FieldError("campo \"parameter\": parâmetro desconhecido \"" + name +
                     "\" (use media, proporcao, variancia ou diferenca)");
}

struct Boxes {
    HypothesisBoxes boxes;
    std::string h0;
};

Boxes openedBoxes(const ParameterEntry& e) {
    Boxes b;
    for (std::size_t i = 0; i < e.keys.size(); ++i)
        if (e.keys[i] == kAlphaBoxName)
            b.boxes[i] = "0.05";
    return b;
}

void fill(const nlohmann::json& step, const std::string& where, const ParameterEntry& e, Boxes& b) {
    fillBoxes(step, where, e.keys, b.boxes, {kHypothesisValueName});
    if (step.contains(kHypothesisValueName))
        b.h0 = typedText(step, std::string(kHypothesisValueName));
}

} // namespace

BatchOutcome runHipotesesBatch(BatchContext& ctx) {
    allowOnlyFields(ctx.file, {"parameter", "steps"});
    const ParameterEntry entry = parameterField(ctx.file);
    const auto& steps = stepList(ctx.file);
    Boxes scratch = openedBoxes(entry);
    for (std::size_t i = 0; i < steps.size(); ++i)
        fill(steps[i], fieldPath("steps", i), entry, scratch);

    beginHypothesisTest(entry.parameter, ctx.startup);
    Boxes b = openedBoxes(entry);
    bool allRan = true;
    nlohmann::json results = nlohmann::json::array();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        fill(steps[i], fieldPath("steps", i), entry, b);
        HypothesisResult result;
        const bool ran =
            calculateHypothesisTest(entry.parameter, b.boxes, b.h0, ctx.ui, ctx.startup, &result);
        results.push_back(ran ? hypothesisJson(result) : nlohmann::json(nullptr));
        allRan = ran && allRan;
    }
    moveStartupReport(ctx.startup, ctx.report);
    if (ctx.results != nullptr)
        *ctx.results = {{"steps", results}};
    return allRan ? BatchOutcome::Ran : BatchOutcome::Refused;
}

} // namespace kolpex::batch
