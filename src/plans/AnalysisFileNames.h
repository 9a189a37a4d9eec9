#pragma once
// The names an analysis file gives the designs of a plan: read by the batch runner, written by
// "Salvar análise…", so that a saved plan always reads back.

#include "plans/RandomizedPlan.h"

#include <array>
#include <string_view>

namespace kolpex {

// By PlanDesign.
inline constexpr std::array<std::string_view, 2> kPlanDesignNames = {"dic", "dbc"};

inline constexpr std::string_view kLatticeDesignName = "latice";

inline constexpr std::string_view planDesignName(PlanDesign design) {
    return kPlanDesignNames[static_cast<std::size_t>(design)];
}

} // namespace kolpex
