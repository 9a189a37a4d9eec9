#pragma once

#include "plans/LatticePlan.h"
#include "plans/RandomizedPlan.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolpex {

class Interaction;

// What the design dialog of a DIC or DBC plan holds, as typed.
struct DesignEntry {
    std::string repetitions = "2";
    std::string wholePlotFactors = "1";
    std::string subplotFactors = "0";
    std::string firstPlot = "1";
};

struct DesignCounts {
    std::int32_t repetitions = 0;
    std::int32_t wholePlotFactors = 0;
    std::int32_t subplotFactors = 0;
    std::int64_t firstPlot = 1; // a negative number typed becomes 1
};

// The checks of the design dialog's "Ok", in order; each failed check shows its message (a first plot
// that is not an integer shows none). nullopt when any check failed.
std::optional<DesignCounts> checkDesignEntry(const DesignEntry& entry, Interaction& ui);

// "Fator j da parcela" or "Fator j da subparcela" for factor j (1-based) of the factor dialog.
std::string factorLabel(int j, int wholePlotFactors);

// Why factor j (1-based) as typed was refused, naming the factor and what was typed.
std::string refusedFactorMessage(int j, int wholePlotFactors, const std::string& name,
                                 const std::string& levels);

// The levels of a factor the factor dialog accepts: a name that is not empty and an integer >= 2.
std::optional<std::int32_t> acceptedLevels(const std::string& name, const std::string& levels);

// The name in upper case (accented Latin letters included), as the plan table's column is named.
std::string upperCaseName(std::string_view name);

// Whether two of the factors have the same (upper-case) name.
bool repeatedNames(const std::vector<PlanFactor>& factors);

// The plan is small enough to be made; otherwise shows kPlanTooLarge.
bool checkPlanSize(std::int64_t plots, Interaction& ui);

// What the lattice dialog holds, as typed.
struct LatticeEntry {
    std::string repetitions = "2";
    std::string blocks;
    std::string blockSize;
    std::string firstPlot = "1";
};

// The checks of the lattice dialog's "Ok", in order: errors and warnings are shown as met, and a
// warning never cancels an error found before it. nullopt when any error was found.
std::optional<LatticeRequest> checkLatticeEntry(const LatticeEntry& entry, Interaction& ui);

} // namespace kolpex
