// ln Gamma from Stirling's series and the regularized lower incomplete gamma P(a, x) of the
// chi-square quantile.
//
// LogGammaStirling: Stirling's series (x - 1/2) ln x - x + ln sqrt(2 pi) + 1/(12x) - 1/(360x^3) +
// 1/(1260x^5) - 1/(1680x^7), evaluated at x itself with no upward shift of the argument. It is meant
// for half-integers; at 1.5 it is off by about 1e-5 and the error falls quickly with x. Below 1 only
// x = 0.5 has a value, ln(1.77246) (sqrt(pi) to five decimals); x = 1 and anything else below 1 give
// 0. These are the system's numbers (they explain ChiSquareQuantile(3, 0.5) = 2.36594 against the
// exact 2.365974).
//
// GammaRatioLower: Pearson's series below the mode and Legendre's continued fraction for the upper
// tail above it, both stopped at the tolerance 5e-7 (absolute on the series term, relative between
// successive approximants of the fraction).
// The continued fraction runs the forward three-term recurrence of its numerators and denominators.
// Two safeguards never change a value the written form produces: the recurrence terms are rescaled
// by a power of two (an exact operation) before they overflow, and the prefactor
// exp(a ln x - x)/exp(lng) is taken as one exponential only where the two written exponentials
// overflow (from about a = 1700 on, where the written form gives inf/inf).

#include "numeric/Distributions.h"
#include "numeric/NumericDetail.h"

#include <cmath>

namespace kolpex {

using numeric_detail::kSafetyPasses;
using numeric_detail::StirlingCorrection;
using numeric_detail::TimesRatioOfExponentials;

Extended LogGammaStirling(Extended x) {
    if (x > 1.0L)
        return (x - 0.5L) * std::log(x) - x + std::log(2.5066282746310005025L) +
               x * StirlingCorrection(x * x);
    if (x == 0.5L)
        return std::log(1.77246L);
    return 0.0L;
}

Extended GammaRatioLower(Extended lng, Extended a, Extended x) {
    constexpr Extended kTolerance = 5e-7L;
    const Extended logPower = a * std::log(x) - x;
    if (x < a || x <= 1.0L) {
        Extended term = x / (a + 1.0L);
        Extended sum = 1.0L + term;
        Extended k = 1.0L;
        for (long pass = 0; pass < kSafetyPasses; ++pass) {
            k += 1.0L;
            term = term * x / (a + k);
            sum += term;
            if (!(term > kTolerance))
                break;
        }
        return TimesRatioOfExponentials(sum, logPower, lng) / a;
    }

    // Rescaling bounds: the recurrence terms grow roughly like x^(i/2); keep them far from the
    // extended range's limit of about 2^16384.
    constexpr Extended kRescaleAbove = 0x1p+8000L;
    constexpr Extended kRescaleBy = 0x1p-4000L;
    Extended aPrev = 0.0L, aCur = 1.0L;
    Extended bPrev = 1.0L, bCur = x;
    Extended previous = 1.0L / x;
    Extended d = previous;
    for (long i = 2; i < kSafetyPasses; ++i) {
        Extended den, num;
        if (i % 2 == 1) {
            den = x;
            num = static_cast<Extended>(i - 1) / 2.0L;
        } else {
            den = 1.0L;
            num = static_cast<Extended>(i) / 2.0L - a;
        }
        const Extended aNext = den * aCur + num * aPrev;
        const Extended bNext = den * bCur + num * bPrev;
        aPrev = aCur;
        aCur = aNext;
        bPrev = bCur;
        bCur = bNext;
        d = aCur / bCur;
        if (!(std::fabs(d / previous - 1.0L) > kTolerance))
            break;
        previous = d;
        if (std::fabs(bCur) > kRescaleAbove || std::fabs(aCur) > kRescaleAbove) {
            aPrev *= kRescaleBy;
            aCur *= kRescaleBy;
            bPrev *= kRescaleBy;
            bCur *= kRescaleBy;
        }
    }
    return 1.0L - TimesRatioOfExponentials(d, logPower, lng);
}

} // namespace kolpex
