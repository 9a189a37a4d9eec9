#include "plans/batch/PlanoBatch.h"

#include "core/Random.h"
#include "core/StartupReport.h"
#include "core/TypedNumber.h"
#include "data/TableFiles.h"
#include "plans/AnalysisFileNames.h"
#include "plans/PlanEntries.h"
#include "plans/PlanMessages.h"
#include "plans/PlanRun.h"
#include "plans/batch/PlanoJson.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace kolpex::batch {

namespace {

std::string typedOr(const nlohmann::json& obj, const std::string& name, const std::string& otherwise) {
    return obj.contains(name) ? typedText(obj, name) : otherwise;
}

// The window stays open without a word on a first plot that is not an integer; a batch run says why.
bool firstPlotRefused(const std::string& firstPlot, ScriptedInteraction& ui) {
    if (typedInteger(firstPlot))
        return false;
    ui.error("Número da parcela inicial inválido: \"" + firstPlot + "\"");
    return true;
}

// The window would ask for a file name here; a batch run names it and never replaces a file.
bool outputRefused(const std::filesystem::path& output, ScriptedInteraction& ui) {
    if (!fileExists(output.string()))
        return false;
    ui.error("O arquivo \"" + output.string() + "\" já existe; o plano não substitui arquivos.");
    return true;
}

// A plan saved from the windows carries the seed it was drawn with, and is drawn from it again
// whatever --seed says; without one the run's generator draws it.
std::optional<Random> savedSeedGenerator(const nlohmann::json& file) {
    const std::optional<std::uint64_t> seed = seedField(file);
    if (!seed)
        return std::nullopt;
    Random random;
    random.seed(*seed);
    return random;
}

struct FactorEntry {
    std::string name;
    std::string levels;
    bool subplot = false;
};

std::vector<FactorEntry> readFactors(const nlohmann::json& file) {
    if (!file.contains("factors") || !file.at("factors").is_array())
        throw FieldError("campo \"factors\" deve ser uma lista de fatores");
    std::vector<FactorEntry> factors;
    for (const auto& item : file.at("factors")) {
        const std::string where = "factors[" + std::to_string(factors.size()) + "]";
        if (!item.is_object())
            throw FieldError("campo \"" + where + "\" deve ser um objeto");
        allowOnlyFields(item, {"name", "levels", "subplot"}, where);
        FactorEntry f;
        f.name = stringField(item, "name");
        f.levels = typedText(item, "levels");
        if (item.contains("subplot")) {
            if (!item.at("subplot").is_boolean())
                throw FieldError("campo \"" + where + ".subplot\" deve ser true ou false");
            f.subplot = item.at("subplot").get<bool>();
        }
        if (!factors.empty() && factors.back().subplot && !f.subplot)
            throw FieldError("campo \"" + where +
                             "\": os fatores da parcela vêm antes dos fatores da subparcela");
        factors.push_back(std::move(f));
    }
    return factors;
}

BatchOutcome randomizedPlan(BatchContext& ctx, PlanDesign design) {
    const auto& file = ctx.file;
    allowOnlyFields(file, {"design", "repetitions", "first_plot", "factors", "output", "seed"});
    std::optional<Random> saved = savedSeedGenerator(file);
    const std::vector<FactorEntry> factors = readFactors(file);
    const std::string shown = stringField(file, "output");
    const std::filesystem::path output = ctx.pathField(file, "output");

    DesignEntry entry;
    entry.repetitions = typedOr(file, "repetitions", entry.repetitions);
    entry.firstPlot = typedOr(file, "first_plot", entry.firstPlot);
    int wholePlot = 0;
    for (const FactorEntry& f : factors)
        wholePlot += f.subplot ? 0 : 1;
    entry.wholePlotFactors = std::to_string(wholePlot);
    entry.subplotFactors = std::to_string(factors.size() - wholePlot);
    const auto counts = checkDesignEntry(entry, ctx.ui);
    if (!counts) {
        firstPlotRefused(entry.firstPlot, ctx.ui);
        return BatchOutcome::Refused;
    }

    RandomizedPlanRequest request;
    request.design = design;
    request.repetitions = counts->repetitions;
    request.wholePlotFactors = counts->wholePlotFactors;
    request.firstPlot = counts->firstPlot;
    for (std::size_t j = 0; j < factors.size(); ++j) {
        const auto levels = acceptedLevels(factors[j].name, factors[j].levels);
        if (!levels) {
            ctx.ui.error(
                refusedFactorMessage(static_cast<int>(j) + 1, wholePlot, factors[j].name, factors[j].levels));
            return BatchOutcome::Refused;
        }
        request.factors.push_back({upperCaseName(factors[j].name), *levels});
    }
    if (repeatedNames(request.factors)) {
        ctx.ui.error(kRepeatedFactorNames);
        return BatchOutcome::Refused;
    }
    if (!checkPlanSize(request.plots(), ctx.ui))
        return BatchOutcome::Refused;
    if (ctx.ui.question(kFactorsConfirm, Buttons::YesNo, Answer::Yes) != Answer::Yes)
        return BatchOutcome::Refused;
    if (outputRefused(output, ctx.ui))
        return BatchOutcome::Refused;
    const PlanTable plan =
        makeRandomizedPlan(request, output.string(), shown, saved ? *saved : processRandom(), ctx.startup);
    if (ctx.results != nullptr)
        *ctx.results = planResultsJson(plan, shown);
    return BatchOutcome::Ran;
}

BatchOutcome latticePlan(BatchContext& ctx) {
    const auto& file = ctx.file;
    allowOnlyFields(file, {"design", "repetitions", "blocks", "block_size", "first_plot", "output", "seed"});
    std::optional<Random> saved = savedSeedGenerator(file);
    const std::string shown = stringField(file, "output");
    const std::filesystem::path output = ctx.pathField(file, "output");
    LatticeEntry entry;
    entry.repetitions = typedOr(file, "repetitions", entry.repetitions);
    entry.blocks = typedText(file, "blocks");
    entry.blockSize = typedText(file, "block_size");
    entry.firstPlot = typedOr(file, "first_plot", entry.firstPlot);
    const auto request = checkLatticeEntry(entry, ctx.ui);
    if (!request) {
        firstPlotRefused(entry.firstPlot, ctx.ui);
        return BatchOutcome::Refused;
    }
    if (outputRefused(output, ctx.ui))
        return BatchOutcome::Refused;
    const PlanTable plan = makeLatticePlan(*request, output.string(), shown, saved ? *saved : processRandom(),
                                           ctx.ui, ctx.startup);
    if (ctx.results != nullptr)
        *ctx.results = planResultsJson(plan, shown);
    return BatchOutcome::Ran;
}

} // namespace

BatchOutcome runPlanoBatch(BatchContext& ctx) {
    const std::string design = stringField(ctx.file, "design");
    ctx.report.setFontSize(8);
    BatchOutcome outcome;
    if (const auto named = std::ranges::find(kPlanDesignNames, design); named != kPlanDesignNames.end())
        outcome = randomizedPlan(ctx, static_cast<PlanDesign>(named - kPlanDesignNames.begin()));
    else if (design == kLatticeDesignName)
        outcome = latticePlan(ctx);
    else
        throw FieldError("campo \"design\": delineamento desconhecido \"" + design +
                         "\" (use dic, dbc ou latice)");
    // The sheet is written where the window writes it and then moves to the report, as in the program.
    moveStartupReport(ctx.startup, ctx.report);
    return outcome;
}

} // namespace kolpex::batch
