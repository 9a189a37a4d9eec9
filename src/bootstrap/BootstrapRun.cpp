#include "bootstrap/BootstrapRun.h"

#include "bootstrap/BootstrapReport.h"
#include "core/Interaction.h"
#include "core/Random.h"
#include "core/ReportDocument.h"
#include "core/TypedNumber.h"
#include "data/DataTable.h"

#include <algorithm>
#include <new>

namespace kolpex {

namespace {

const std::string kEol = "\r\n";

struct Settings {
    int decimals = 6;
    std::int64_t resamples = 2000;
    Extended alpha = 0.05L;
};

Settings readSettings(const BootstrapRequest& request) {
    Settings s;
    if (const auto d = typedInteger(request.decimals))
        // Beyond 18 decimals an extended value has no digits left to show; below 0 is no format.
        s.decimals = std::clamp(*d, 0, 18);
    if (const auto b = typedInteger(request.resamples))
        s.resamples = *b;
    if (const auto a = typedReal(request.alpha))
        s.alpha = *a;
    s.alpha = std::clamp(s.alpha, Extended(1e-4L), Extended(0.9999L));
    return s;
}

// The control's treatment: its name as the level names are written; the first treatment when
// none matches.
int resolveControl(const DataTable& table, const BootstrapRequest& request, const OneWayData& data,
                   int decimals, bool& matched) {
    std::string name = request.control;
    if (table.column(request.classColumn).type == ColumnType::Numeric)
        name = numericLevelName(typedReal(request.control).value_or(1), decimals);
    for (int i = 0; i < data.treatments(); ++i)
        if (data.names[static_cast<std::size_t>(i)] == name) {
            matched = true;
            return i;
        }
    matched = false;
    return 0;
}

} // namespace

BootstrapOutcome runBootstrapComparisons(const DataTable* table, const BootstrapRequest& request,
                                         ReportDocument& report, Interaction& ui, const RunControl& control) {
    std::string text =
        "Procedimentos de comparações múltiplas via bootstrap\r\nQuorrin - Versão 1.0\r\n\r\n\r\n";
    text += " Arquivo:  " + kEol + (table ? request.dataPath : std::string()) + kEol + kEol;
    auto publish = [&](BootstrapOutcome outcome) {
        report.clear();
        report.append(text);
        return outcome;
    };
    if (!table) {
        ui.error(kBootstrapNoTable);
        return publish(BootstrapOutcome::Refused);
    }
    const Settings settings = readSettings(request);
    if (request.responseColumn == request.classColumn)
        return publish(BootstrapOutcome::Ran);
    if (settings.resamples < 1) {
        ui.error(kBootstrapResamplesBelowOne);
        return publish(BootstrapOutcome::Refused);
    }

    const OneWayData data =
        readOneWayData(*table, request.classColumn, request.responseColumn, settings.decimals);
    text += " Análise da variável:  " + table->column(request.responseColumn).name + kEol + kEol;
    if (data.omittedRows > 0)
        text += "Linhas omitidas por valor ausente: " + std::to_string(data.omittedRows) + kEol + kEol;
    if (data.treatments() < 2) {
        ui.error(kBootstrapFewTreatments);
        return publish(BootstrapOutcome::Refused);
    }
    const ObservedAnalysis observed = observedAnalysis(data);
    if (observed.fit.dfError < 1 || !(observed.fit.mse > 0)) {
        ui.error(kBootstrapNoErrorVariance);
        return publish(BootstrapOutcome::Refused);
    }

    // One draw of the generator seeds the run; blocks derive their streams from it. A seed of the
    // request's own gives the draw --seed would, so a saved run repeats whatever the command line says.
    std::uint64_t runSeed = 0;
    if (request.seed) {
        Random own;
        own.seed(*request.seed);
        runSeed = own.bits();
    } else {
        runSeed = processRandom().bits();
    }
    const std::string& className = table->column(request.classColumn).name;
    const std::int64_t b = settings.resamples;
    const Extended alpha = settings.alpha;
    if (request.record != nullptr)
        *request.record = {data, alpha, b, std::nullopt, std::nullopt, std::nullopt};
    // The resample statistics are kept for the quantiles: a B far beyond the memory is refused with
    // a message instead of ending the program.
    try {
        switch (request.procedure) {
        case BootstrapProcedure::Tukey:
        case BootstrapProcedure::Snk: {
            const bool tukey = request.procedure == BootstrapProcedure::Tukey;
            text += std::string(tukey ? "Comparações múltiplas bootstrap análogas ao procedimento de Tukey"
                                      : "Comparações múltiplas bootstrap análogas ao procedimento SNK") +
                    kEol + kEol;
            const auto r = pairwiseComparisons(data, b, alpha, runSeed, control);
            if (!r)
                return BootstrapOutcome::Cancelled;
            if (request.record != nullptr)
                request.record->pairwise = *r;
            text += analysisOfVarianceBlock(r->anova, request.resamples, className) +
                    pairwiseTable(*r, data) + (tukey ? tukeyGrouping(*r, alpha) : snkGrouping(*r, alpha));
            break;
        }
        case BootstrapProcedure::Clustering: {
            text += "Análise de agrupamento de Scott e Knott via bootstrap" + kEol + kEol;
            const auto r = bootstrapClustering(data, b, alpha, runSeed, control);
            if (!r)
                return BootstrapOutcome::Cancelled;
            if (request.record != nullptr)
                request.record->clustering = *r;
            text += analysisOfVarianceBlock(r->anova, request.resamples, className) +
                    clusteringReport(*r, data, alpha);
            break;
        }
        case BootstrapProcedure::Control: {
            bool matched = false;
            const int c = resolveControl(*table, request, data, settings.decimals, matched);
            const auto r = controlComparisons(data, c, b, alpha, runSeed, control);
            if (!r)
                return BootstrapOutcome::Cancelled;
            if (request.record != nullptr)
                request.record->control = *r;
            text += analysisOfVarianceBlock(r->anova, request.resamples, className);
            if (!matched)
                text += "O controle \"" + request.control +
                        "\" não corresponde a nenhum tratamento; usado o tratamento " + "1 (" +
                        data.names.front() + ")." + kEol + kEol;
            text += controlReport(*r, data, alpha);
            break;
        }
        }
    } catch (const std::bad_alloc&) {
        ui.error(kBootstrapOutOfMemory);
        return publish(BootstrapOutcome::Refused);
    }
    return publish(BootstrapOutcome::Ran);
}

} // namespace kolpex
