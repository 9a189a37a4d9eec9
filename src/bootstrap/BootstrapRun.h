#pragma once

#include "bootstrap/BootstrapProcedures.h"
#include "bootstrap/ResampleBlocks.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kolpex {

class DataTable;
class Interaction;
class ReportDocument;

enum class BootstrapProcedure { Tukey, Snk, Control, Clustering };

// The numbers of one run, for readers that want values rather than text: the data as grouped, the
// settings used and the result of the procedure that ran.
struct BootstrapRecord {
    OneWayData data;
    Extended alpha = 0;
    std::int64_t resamples = 0;
    std::optional<PairwiseResult> pairwise; // Tukey and SNK
    std::optional<ControlResult> control;
    std::optional<ClusteringResult> clustering;
};

// The window's boxes as typed, read again at every run.
struct BootstrapRequest {
    std::string dataPath; // printed after " Arquivo:  "
    int classColumn = 0;
    int responseColumn = 0;
    BootstrapProcedure procedure = BootstrapProcedure::Control;
    std::string decimals = "6";
    std::string resamples = "2000";
    std::string alpha = "0.05";
    std::string control; // name or value of the control treatment
    // The generator's seed for this run, as kolpex-batch's --seed gives it; without one the run
    // takes the process generator's next draw.
    std::optional<std::uint64_t> seed;
    BootstrapRecord* record = nullptr; // also receives the numbers of a run that ends; may be null
};

inline constexpr const char* kBootstrapNoTable = "Você precisa associar um arquivo e uma variável antes.";
inline constexpr const char* kBootstrapResamplesBelowOne =
    "O número de reamostragens de bootstrap deve ser pelo menos 1.";
inline constexpr const char* kBootstrapFewTreatments =
    "São necessários pelo menos dois tratamentos com valores da variável.";
inline constexpr const char* kBootstrapNoErrorVariance =
    "O quadrado médio do erro é zero (ou não há graus de liberdade para o erro): as diferenças "
    "padronizadas não podem ser calculadas.";

inline constexpr const char* kBootstrapOutOfMemory =
    "Não há memória suficiente para este número de reamostragens de bootstrap.";

enum class BootstrapOutcome { Ran, Refused, Cancelled };

// One "Analisar": writes the whole report into `report` (replacing its text) only when the run
// ends; a cancelled run leaves the report as it was. The run's streams derive from one draw of the
// process generator (or of a generator seeded with request.seed), so a fixed seed repeats the report
// whatever the number of threads.
BootstrapOutcome runBootstrapComparisons(const DataTable* table, const BootstrapRequest& request,
                                         ReportDocument& report, Interaction& ui,
                                         const RunControl& control = {});

} // namespace kolpex
