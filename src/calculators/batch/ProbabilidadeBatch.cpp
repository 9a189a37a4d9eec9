#include "calculators/batch/ProbabilidadeBatch.h"

#include "batch/JsonOutput.h"
#include "calculators/BinomialCalculator.h"
#include "calculators/ChiSquareCalculator.h"
#include "calculators/FCalculator.h"
#include "calculators/NormalCalculator.h"
#include "calculators/PoissonCalculator.h"
#include "calculators/StudentTCalculator.h"
#include "core/StartupReport.h"

#include <string>

namespace kolpex::batch {

namespace {

using nlohmann::json;

Distribution distributionField(const json& file) {
    const std::string d = stringField(file, "distribution");
    if (d == "binomial")
        return Distribution::Binomial;
    if (d == "poisson")
        return Distribution::Poisson;
    if (d == "normal")
        return Distribution::Normal;
    if (d == "t")
        return Distribution::StudentT;
    if (d == "qui-quadrado")
        return Distribution::ChiSquare;
    if (d == "F")
        return Distribution::F;
    throw FieldError("campo \"distribution\": distribuição desconhecida \"" + d +
                     "\" (use binomial, poisson, normal, t, qui-quadrado ou F)");
}

// A box named by the step takes its text; otherwise it keeps what it had.
void box(const json& step, const char* key, std::string& text) {
    if (step.contains(key))
        text = typedText(step, key);
}

bool isTableClick(const json& step) {
    if (!step.contains("table"))
        return false;
    if (!step.at("table").is_boolean())
        throw FieldError("campo \"table\" deve ser true ou false");
    return step.at("table").get<bool>();
}

void event(const json& step, DiscreteEvent& e) {
    if (!step.contains("event"))
        return;
    const std::string text = stringField(step, "event");
    if (text == "=")
        e = DiscreteEvent::Equal;
    else if (text == ">")
        e = DiscreteEvent::Greater;
    else if (text == "<=")
        e = DiscreteEvent::AtMost;
    else
        throw FieldError("campo \"event\": use \"=\", \">\" ou \"<=\"");
}

// The continuous calculators read x (the probability mode) or p (the quantile mode).
CalculatorMode modeOf(const json& step, const char* xKey, std::string& value) {
    const bool hasX = step.contains(xKey);
    const bool hasP = step.contains("p");
    if (hasX == hasP)
        throw FieldError(std::string("cada passo deve ter \"") + xKey + "\" ou \"p\" (um dos dois)");
    value = typedText(step, hasX ? xKey : "p");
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
    Interaction& ui = ctx.ui;
    ReportDocument& out = ctx.startup;
    switch (d) {
    case Distribution::Binomial:
        if (isTableClick(step)) {
            onlyKeys({"table", "n", "P"});
            box(step, "n", b.binomial.n);
            box(step, "P", b.binomial.P);
            if (dryRun)
                return true;
            return tabulateBinomialWithResult(b.binomial.n, b.binomial.P, ui, out, result);
        }
        onlyKeys({"table", "n", "y", "P", "event"});
        box(step, "n", b.binomial.n);
        box(step, "y", b.binomial.y);
        box(step, "P", b.binomial.P);
        event(step, b.binomial.event);
        if (dryRun)
            return true;
        return calculateBinomialWithResult(b.binomial, ui, out, result).has_value();
    case Distribution::Poisson:
        if (isTableClick(step)) {
            onlyKeys({"table", "k"});
            box(step, "k", b.poisson.k);
            if (dryRun)
                return true;
            return tabulatePoissonWithResult(b.poisson.k, ui, out, result);
        }
        onlyKeys({"table", "k", "y", "event"});
        box(step, "k", b.poisson.k);
        box(step, "y", b.poisson.y);
        event(step, b.poisson.event);
        if (dryRun)
            return true;
        return calculatePoissonWithResult(b.poisson, ui, out, result).has_value();
    case Distribution::Normal:
        onlyKeys({"mean", "variance", "xc", "p"});
        box(step, "mean", b.normal.mean);
        box(step, "variance", b.normal.variance);
        b.normal.mode = modeOf(step, "xc", b.normal.value);
        if (dryRun)
            return true;
        return calculateNormalWithResult(b.normal, ui, out, result).has_value();
    case Distribution::StudentT:
        onlyKeys({"df", "ncp", "tc", "p"});
        box(step, "df", b.t.df);
        box(step, "ncp", b.t.ncp);
        b.t.mode = modeOf(step, "tc", b.t.value);
        if (dryRun)
            return true;
        return calculateStudentTWithResult(b.t, ui, out, result).has_value();
    case Distribution::ChiSquare:
        onlyKeys({"df", "ncp", "x2c", "p"});
        box(step, "df", b.chi.df);
        box(step, "ncp", b.chi.ncp);
        b.chi.mode = modeOf(step, "x2c", b.chi.value);
        if (dryRun)
            return true;
        return calculateChiSquareWithResult(b.chi, ui, out, result).has_value();
    case Distribution::F:
        onlyKeys({"v1", "v2", "fc", "p"});
        box(step, "v1", b.f.v1);
        box(step, "v2", b.f.v2);
        b.f.mode = modeOf(step, "fc", b.f.value);
        if (dryRun)
            return true;
        return calculateFWithResult(b.f, ui, out, result).has_value();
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
                {"event", e == DiscreteEvent::Equal     ? "="
                          : e == DiscreteEvent::Greater ? ">"
                                                        : "<="},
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
