#include "calculators/batch/ProbabilidadeBatch.h"

#include "batch/JsonOutput.h"
#include "calculators/AnalysisFileNames.h"
#include "calculators/BinomialCalculator.h"
#include "calculators/ChiSquareCalculator.h"
#include "calculators/FCalculator.h"
#include "calculators/NormalCalculator.h"
#include "calculators/PoissonCalculator.h"
#include "calculators/StudentTCalculator.h"
#include "core/StartupReport.h"
#include "core/TypedNumber.h"

#include <string>

namespace kolpex::batch {

namespace {

using nlohmann::json;

Distribution distributionField(const json& file) {
    const std::string d = stringField(file, "distribution");
    for (std::size_t i = 0; i < kCalculatorNames.size(); ++i)
        if (d == kCalculatorNames[i].distribution)
            return static_cast<Distribution>(i);
    throw FieldError("campo \"distribution\": distribuição desconhecida \"" + d +
                     "\" (use binomial, poisson, normal, t, qui-quadrado ou F)");
}

// A typed box must hold a number, whatever the calculator then makes of it: a text that is none
// stops the file naming the field (exit 2), as every other typed box of an analysis file does.
std::string typedNumberBox(const json& step, std::string_view key, const std::string& where) {
    std::string text = typedText(step, std::string(key));
    if (!typedReal(text))
        throw FieldError("campo \"" + fieldPath(where, std::string(key)) + "\": \"" + text +
                         "\" não é um número");
    return text;
}

// A box named by the step takes its text; otherwise it keeps what it had.
void box(const json& step, std::string_view key, std::string& text, const std::string& where) {
    if (step.contains(key))
        text = typedNumberBox(step, key, where);
}

bool isTableClick(const json& step) {
    if (!step.contains(kTableStepName))
        return false;
    if (!step.at(kTableStepName).is_boolean())
        throw FieldError("campo \"table\" deve ser true ou false");
    return step.at(kTableStepName).get<bool>();
}

void event(const json& step, DiscreteEvent& e) {
    if (!step.contains(kEventName))
        return;
    const std::string text = stringField(step, std::string(kEventName));
    for (std::size_t i = 0; i < kDiscreteEventNames.size(); ++i)
        if (text == kDiscreteEventNames[i]) {
            e = static_cast<DiscreteEvent>(i);
            return;
        }
    throw FieldError("campo \"event\": use \"=\", \">\" ou \"<=\"");
}

// The continuous calculators read x (the probability mode) or p (the quantile mode).
CalculatorMode modeOf(const json& step, std::string_view xKey, std::string& value, const std::string& where) {
    const bool hasX = step.contains(xKey);
    const bool hasP = step.contains(kQuantileBoxName);
    if (hasX == hasP)
        throw FieldError("cada passo deve ter \"" + std::string(xKey) + "\" ou \"p\" (um dos dois)");
    value = typedNumberBox(step, hasX ? xKey : kQuantileBoxName, where);
    return hasX ? CalculatorMode::Probability : CalculatorMode::Quantile;
}

// The boxes of every calculator, kept across steps as the windows keep them.
struct Boxes {
    BinomialRequest binomial;
    std::string binomialTableN, binomialTableP;
    PoissonRequest poisson;
    std::string poissonTableK;
    NormalRequest normal;
    StudentTRequest t;
    ChiSquareRequest chi;
    FRequest f;
};

// With dryRun the step only has its fields read, so that a fault in a later step stops the file
// before anything runs.
bool runStep(Distribution d, const json& step, const std::string& where, Boxes& b, BatchContext& ctx,
             bool dryRun, CalculatorResult* result = nullptr) {
    const auto onlyKeys = [&](const std::vector<std::string_view>& keys) {
        allowOnlyFields(step, keys, where);
    };
    const CalculatorNames& names = kCalculatorNames[static_cast<std::size_t>(d)];
    Interaction& ui = ctx.ui;
    ReportDocument& out = ctx.startup;
    // The continuous calculators share their shape: two parameters and the value or p.
    const auto continuous = [&](auto& request, std::string& first, std::string& second, auto calculate) {
        onlyKeys({names.first, names.second, names.value, kQuantileBoxName});
        box(step, names.first, first, where);
        box(step, names.second, second, where);
        request.mode = modeOf(step, names.value, request.value, where);
        if (dryRun)
            return true;
        return calculate(request, ui, out, result).has_value();
    };
    switch (d) {
    case Distribution::Binomial:
        if (isTableClick(step)) {
            onlyKeys({kTableStepName, names.first, names.second});
            box(step, names.first, b.binomial.n, where);
            box(step, names.second, b.binomial.P, where);
            if (dryRun)
                return true;
            return tabulateBinomialWithResult(b.binomial.n, b.binomial.P, ui, out, result);
        }
        onlyKeys({kTableStepName, names.first, names.value, names.second, kEventName});
        box(step, names.first, b.binomial.n, where);
        box(step, names.value, b.binomial.y, where);
        box(step, names.second, b.binomial.P, where);
        event(step, b.binomial.event);
        if (dryRun)
            return true;
        return calculateBinomialWithResult(b.binomial, ui, out, result).has_value();
    case Distribution::Poisson:
        if (isTableClick(step)) {
            onlyKeys({kTableStepName, names.first});
            box(step, names.first, b.poisson.k, where);
            if (dryRun)
                return true;
            return tabulatePoissonWithResult(b.poisson.k, ui, out, result);
        }
        onlyKeys({kTableStepName, names.first, names.value, kEventName});
        box(step, names.first, b.poisson.k, where);
        box(step, names.value, b.poisson.y, where);
        event(step, b.poisson.event);
        if (dryRun)
            return true;
        return calculatePoissonWithResult(b.poisson, ui, out, result).has_value();
    case Distribution::Normal:
        return continuous(b.normal, b.normal.mean, b.normal.variance, calculateNormalWithResult);
    case Distribution::StudentT:
        return continuous(b.t, b.t.df, b.t.ncp, calculateStudentTWithResult);
    case Distribution::ChiSquare:
        return continuous(b.chi, b.chi.df, b.chi.ncp, calculateChiSquareWithResult);
    case Distribution::F:
        return continuous(b.f, b.f.v1, b.f.v2, calculateFWithResult);
    }
    return false;
}

// One step's numbers for --format json: a table click gives its rows; a discrete "Calcular" the
// value y, the event and its probability; a continuous one x and P(X >= x).
json stepJson(Distribution d, const json& step, const Boxes& b, const CalculatorResult& r) {
    if (d == Distribution::Binomial || d == Distribution::Poisson) {
        if (isTableClick(step)) {
            json rows = json::array();
            for (const DiscreteTableRow& row : r.table)
                rows.push_back({{"y", row.y},
                                {"probability", jsonNumber(row.probability)},
                                {"cumulative", jsonNumber(row.cumulative)}});
            return {{"table", rows}};
        }
        const DiscreteEvent e = d == Distribution::Binomial ? b.binomial.event : b.poisson.event;
        return {{"y", jsonNumber(r.x)},
                {"event", kDiscreteEventNames[static_cast<std::size_t>(e)]},
                {"probability", jsonNumber(r.p)}};
    }
    return {{"x", jsonNumber(r.x)}, {"p", jsonNumber(r.p)}};
}

} // namespace

BatchOutcome runProbabilidadeBatch(BatchContext& ctx) {
    allowOnlyFields(ctx.file, {"distribution", "steps"});
    const Distribution d = distributionField(ctx.file);
    if (!ctx.file.contains("steps") || !ctx.file.at("steps").is_array())
        throw FieldError("campo \"steps\" deve ser uma lista de passos");
    for (const auto& step : ctx.file.at("steps"))
        if (!step.is_object())
            throw FieldError("cada item de \"steps\" deve ser um objeto");

    const auto& steps = ctx.file.at("steps");
    Boxes scratch;
    for (std::size_t i = 0; i < steps.size(); ++i)
        runStep(d, steps[i], fieldPath("steps", i), scratch, ctx, true);

    beginCalculator(d, ctx.startup);
    Boxes boxes;
    bool allRan = true;
    json results = json::array();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        CalculatorResult result;
        const bool ran = runStep(d, steps[i], fieldPath("steps", i), boxes, ctx, false, &result);
        allRan = ran && allRan;
        // A refused step keeps its place in the list, as null.
        results.push_back(ran ? stepJson(d, steps[i], boxes, result) : json(nullptr));
    }
    moveStartupReport(ctx.startup, ctx.report);
    if (ctx.results != nullptr)
        *ctx.results = {{"steps", results}};
    return allRan ? BatchOutcome::Ran : BatchOutcome::Refused;
}

} // namespace kolpex::batch
