#include "calculators/Calculator.h"

#include "core/ReportFormat.h"
#include "core/Text.h"
#include "core/TypedNumber.h"

#include <cfloat>
#include <cmath>

namespace kolpex {

const char* calculatorTitle(Distribution d) {
    switch (d) {
    case Distribution::Binomial:
        return "Cálculo de probabilidade para a Binomial";
    case Distribution::Poisson:
        return "Cálculo de probabilidade para a Poisson";
    case Distribution::Normal:
        return "Cálculo de probabilidade para a Normal";
    case Distribution::StudentT:
        return "Cálculo de probabilidade para a distribuição de t";
    case Distribution::ChiSquare:
        return "Cálculo de probabilidade para qui-quadrado";
    case Distribution::F:
        return "Cálculo de probabilidade para a distribuição F";
    }
    return "";
}

std::string SciField(Extended x, int w) {
    return padLeft(Sci(x, w), static_cast<std::size_t>(w));
}

std::string FixedField(Extended x, int w, int d) {
    std::string fixed = Fixed(x, w, d);
    return fixed.size() <= static_cast<std::size_t>(w) ? fixed : SciField(x, w);
}

std::optional<Extended> typedCalculatorReal(const std::string& text) {
    const std::optional<Extended> v = typedReal(text);
    if (!v || !(std::fabs(*v) <= static_cast<Extended>(DBL_MAX)))
        return std::nullopt;
    return v;
}

bool quantileGivesBack(Extended p, Extended upperAtX) {
    // Loose on purpose: the tails are formed as 1 - CDF, and approximations serve very large degrees
    // of freedom; what is caught is a point that has nothing to do with p.
    return std::isfinite(upperAtX) && std::fabs(upperAtX - p) <= 1e-3L * p + 1e-15L;
}

void beginCalculator(Distribution d, ReportDocument& startup) {
    startup.clear();
    startup.append(std::string(calculatorTitle(d)) + "\r\n");
}

} // namespace kolpex
