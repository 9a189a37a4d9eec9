#pragma once

// Pieces shared by several distribution routines; not for callers outside src/numeric.

#include "core/Extended.h"

#include <cmath>
#include <cstddef>

namespace kolpex::numeric_detail {

// The inner series and continued fractions whose published form has no iteration limit (each pass
// a few arithmetic operations) get this one: about a tenth of a second of work, far beyond what
// they take on arguments they can answer, so it only stops a loop that would otherwise run for
// ever on a not-a-number or an argument far outside its domain.
constexpr long kSafetyPasses = 10'000'000;

// The polynomial with coefficients c (highest degree first) at x, by Horner's rule:
// (...((c[0] x + c[1]) x + c[2]) ...) x + c[N-1].
template <std::size_t N> constexpr Extended Horner(Extended x, const Extended (&c)[N]) {
    Extended r = c[0];
    for (std::size_t i = 1; i < N; ++i)
        r = r * x + c[i];
    return r;
}

// The Stirling remainder divided by x, with w = x*x:
// (1/(12w)) * (1 - (1/w) * (1/30 - (1/w) * (1/105 - 1/(140w)))).
inline Extended StirlingCorrection(Extended w) {
    const Extended inv = 1.0L / w;
    return (1.0L / (12.0L * w)) * (1.0L - inv * (1.0L / 30.0L - inv * (1.0L / 105.0L - 1.0L / (140.0L * w))));
}

// The g function of the Peizer-Pratt approximations: (1 - x^2 + 2x ln x)/(1 - x)^2, with its
// limits 1 at 0 and 0 at 1 taken over near those points.
inline Extended PeizerPrattG(Extended x) {
    if (x < 1e-9L)
        return 1.0L;
    if (std::fabs(1.0L - x) < 0.001L)
        return 0.0L;
    const Extended d = 1.0L - x;
    return (1.0L - x * x + 2.0L * x * std::log(x)) / (d * d);
}

// 1 + PeizerPrattG(x). Above x = 1e12 the written sum cancels to noise (g tends to -1) and the
// identical form 2(1 - x + x ln x)/(1 - x)^2 is used instead.
inline Extended OnePlusPeizerPrattG(Extended x) {
    if (x > 1e12L) {
        const Extended d = 1.0L - x;
        return 2.0L * (1.0L - x + x * std::log(x)) / d / d;
    }
    return 1.0L + PeizerPrattG(x);
}

// value * exp(logNumerator) / exp(logDenominator), evaluated as written while that is finite and
// both exponentials are finite and non-zero; as value * exp(logNumerator - logDenominator) only
// where the written form overflows or vanishes (inf/inf, 0/0, a spurious 0 or infinity).
inline Extended TimesRatioOfExponentials(Extended value, Extended logNumerator, Extended logDenominator) {
    const Extended num = std::exp(logNumerator);
    const Extended den = std::exp(logDenominator);
    if (std::isfinite(num) && std::isfinite(den) && num > 0 && den > 0) {
        const Extended written = value * num / den;
        if (std::isfinite(written))
            return written;
    }
    return value * std::exp(logNumerator - logDenominator);
}

// The regula falsi of the gamma and non-central t quantile searches. `lower` and `x` bracket the
// answer of cdf(t) = p (cdf(lower) <= p < cdf(x) on entry). Each pass moves x to the new estimate;
// lower follows x only when x is the closer of the two and not above p. The search ends with the
// new estimate once cdf(lower) is within 5e-19 of p, or with the last estimate after maxPasses.
template <class Cdf>
Extended RegulaFalsiQuantile(const Cdf& cdf, Extended p, Extended lower, Extended x, int maxPasses) {
    Extended fLower = cdf(lower);
    Extended estimate = x;
    for (int pass = 0; pass < maxPasses; ++pass) {
        const Extended fx = cdf(x);
        const Extended d = (fx - p) - (fLower - p);
        if (std::fabs(d) <= 1e-14L)
            estimate = (lower + x) / 2.0L;
        else
            estimate = (lower * (fx - p) - x * (fLower - p)) / d;
        if (std::fabs(fLower - p) >= std::fabs(fx - p) && fx <= p) {
            lower = x;
            fLower = fx;
        }
        if (std::fabs(fLower - p) < 5e-19L)
            break;
        x = estimate;
    }
    return estimate;
}

} // namespace kolpex::numeric_detail
