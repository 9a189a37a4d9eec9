#pragma once

#include "core/Extended.h"
#include "core/ReportDocument.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kolpex {

// The six calculators the chooser offers, in its order.
enum class Distribution { Binomial, Poisson, Normal, StudentT, ChiSquare, F };

// What the continuous calculators compute from their entry field.
enum class CalculatorMode {
    Probability, // p = P(X > x) from the typed x
    Quantile,    // x with P(X > x) = p from the typed p
};

// The numbers of one "Calcular" or table click, for readers that want values rather than text. The
// continuous calculators give x (xc, tc, x2c or fc) and p = P(X >= x); the discrete ones y and the
// probability of the event asked for; a table click gives its rows.
struct DiscreteTableRow {
    std::int64_t y = 0;
    Extended probability = 0; // P(Y = y)
    Extended cumulative = 0;  // P(Y <= y)
};
struct CalculatorResult {
    Extended x = 0;
    Extended p = 0;
    std::vector<DiscreteTableRow> table;
};

// The title line the chooser writes for a calculator (without the line end).
const char* calculatorTitle(Distribution d);

// The chooser's "Ok": the start-up report window is emptied and receives the calculator's title.
void beginCalculator(Distribution d, ReportDocument& startup);

// Scientific notation in a field of w characters. Sci keeps at most 18 significant digits, so a
// field wider than 26 characters is filled with blanks on the left up to its width.
std::string SciField(Extended x, int w);

// A typed or computed value in fixed notation, w.d, while it fits in w characters; in scientific
// notation of the same width when it does not (1e300 would be 300 digits across the report).
std::string FixedField(Extended x, int w, int d);

// A real typed into a calculator's box: a number with "," or "." as its decimal mark that a double
// can hold (the results and analysis files carry doubles: 1e4000 would come back as null).
std::optional<Extended> typedCalculatorReal(const std::string& text);

// A quantile x searched for the upper-tail probability p is given only when the distribution gives
// p back at x (upperAtX): for a p so close to 0 or 1 that 1 - p loses it, or parameters the search
// cannot reach, it ends on a point that does not (x = 0 for p = 1e-30, say).
bool quantileGivesBack(Extended p, Extended upperAtX);
inline constexpr const char* kQuantileOutOfReach =
    "Valor de p fora do alcance do cálculo do quantil (muito próximo de 0 ou de 1)!";

// Upper-tail probabilities are formed as 1 - CDF; a CDF a hair above 1 must not print as a
// negative probability.
inline Extended upperTail(Extended cdf) {
    const Extended p = 1 - cdf;
    return p < 0 ? 0 : p;
}

} // namespace kolpex
