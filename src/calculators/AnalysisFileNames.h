#pragma once
// The names an analysis file gives the calculators, their boxes and the discrete events: read by the
// batch runner, written by "Salvar análise…", so that a saved analysis always reads back.

#include "calculators/Calculator.h"
#include "calculators/DiscreteEvent.h"

#include <array>
#include <string_view>

namespace kolpex {

// A calculator's name and the names of its boxes. The discrete calculators use `first` and
// `second` for their parameters (n and P; the Poisson mean alone) and `value` for y; the continuous
// ones their two parameters and the value of the probability option (xc, tc, x2c, fc).
struct CalculatorNames {
    std::string_view distribution;
    std::string_view first;
    std::string_view second; // empty when the calculator has one parameter
    std::string_view value;
};

// By Distribution.
inline constexpr std::array<CalculatorNames, 6> kCalculatorNames = {{
    {"binomial", "n", "P", "y"},
    {"poisson", "k", "", "y"},
    {"normal", "mean", "variance", "xc"},
    {"t", "df", "ncp", "tc"},
    {"qui-quadrado", "df", "ncp", "x2c"},
    {"F", "v1", "v2", "fc"},
}};
static_assert(kCalculatorNames.size() == static_cast<std::size_t>(Distribution::F) + 1);

// The quantile option's box, the same in every continuous calculator.
inline constexpr std::string_view kQuantileBoxName = "p";
// The discrete calculators' event, and the step that is a click on "Distribuição de probabilidade".
inline constexpr std::string_view kEventName = "event";
inline constexpr std::string_view kTableStepName = "table";

// By DiscreteEvent.
inline constexpr std::array<std::string_view, 3> kDiscreteEventNames = {"=", ">", "<="};
static_assert(kDiscreteEventNames.size() == static_cast<std::size_t>(DiscreteEvent::AtMost) + 1);

} // namespace kolpex
