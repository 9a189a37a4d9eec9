#include "calculators/Calculator.h"

#include "core/ReportFormat.h"
#include "core/Text.h"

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

void beginCalculator(Distribution d, ReportDocument& startup) {
    startup.clear();
    startup.append(std::string(calculatorTitle(d)) + "\r\n");
}

} // namespace kolpex
