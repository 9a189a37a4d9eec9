#include "anova_followup/LevelTerms.h"

#include "core/ReportFormat.h"

#include <array>
#include <cmath>

namespace kolpex {

namespace {

constexpr std::array<const char*, 25> kLabels = {
    "X",         "X",       "X^2",           "X^3",          "X^4",
    "X^5",       "X^6",     "X^0.5",         "X^(1/3)",      "1/X",
    "Log10(X)",  "Ln(X)",   "Sen(X)",        "Cos(X)",       "Tan(X)",
    "1/(X+0.5)", "Exp(X)",  "Exp(-(X^2)/2)", "Log2(X)",      "Senh(X)",
    "Cosh(X)",   "Tanh(X)", "Cotan(X)",      "Ln(X)*Tan(X)", "Exp(X)*Senh(X)",
};

// Repeated squaring, so that a negative X keeps its sign for odd powers and each power is the
// product of the same factors whatever the platform's pow does.
Extended WholePower(Extended x, int n) {
    Extended result = 1;
    Extended base = x;
    while (n > 0) {
        if (n & 1) {
            result *= base;
        }
        base *= base;
        n >>= 1;
    }
    return result;
}

// A fractional power of a negative number has no real value; 0 to a positive power is 0.
std::optional<Extended> RootPower(Extended x, Extended exponent) {
    if (x < 0) {
        return std::nullopt;
    }
    if (x == 0) {
        return Extended{0};
    }
    return std::pow(x, exponent);
}

std::optional<Extended> Logarithm(Extended x, Extended (*log)(Extended)) {
    if (!(x > 0)) {
        return std::nullopt;
    }
    return log(x);
}

std::optional<Extended> Reciprocal(Extended d) {
    if (d == 0) {
        return std::nullopt;
    }
    return 1 / d;
}

Extended Log10(Extended x) {
    return std::log10(x);
}
Extended Ln(Extended x) {
    return std::log(x);
}
Extended Log2(Extended x) {
    return std::log2(x);
}

std::optional<Extended> Raw(int code, Extended x) {
    switch (code) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
        return WholePower(x, code);
    case 7:
        return RootPower(x, 0.5L);
    case 8:
        return RootPower(x, 0.33333333333333333334L);
    case 9:
        return Reciprocal(x);
    case 10:
        return Logarithm(x, Log10);
    case 11:
        return Logarithm(x, Ln);
    case 12:
        return std::sin(x);
    case 13:
        return std::cos(x);
    case 14:
        return std::tan(x);
    case 15:
        return Reciprocal(x + 0.5L);
    case 16:
        return std::exp(x);
    case 17:
        return std::exp(-(x * x) / 2);
    case 18:
        return Logarithm(x, Log2);
    case 19:
        return std::sinh(x);
    case 20:
        return std::cosh(x);
    case 21:
        return std::tanh(x);
    case 22:
        return Reciprocal(std::tan(x));
    case 23: {
        const auto ln = Logarithm(x, Ln);
        if (!ln) {
            return std::nullopt;
        }
        return std::tan(x) * *ln;
    }
    case 24:
        return std::exp(x) * std::sinh(x);
    default:
        return x;
    }
}

} // namespace

std::string IllegalTermMessage(int code, Extended x, const std::string& factor) {
    return std::string("Tentativa de aplicar o termo de regressão ") + LevelTermLabel(code) + "\rao nível " +
           General(x) + " de " + factor +
           " - operação ilegal\rA regressão não foi feita.\r"
           "Certifique-se dos valores de X e do modelo que está tentando ajustar";
}

const char* LevelTermLabel(int code) {
    if (code < 1 || code > 24) {
        return kLabels[0];
    }
    return kLabels[static_cast<std::size_t>(code)];
}

std::optional<Extended> EvaluateLevelTerm(int code, Extended x) {
    const auto value = Raw(code, x);
    // Whatever escaped the domain checks above ends as an infinity or not-a-number: an overflow
    // (exp, cosh, high powers) or an X that was not a finite number to begin with.
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace kolpex
