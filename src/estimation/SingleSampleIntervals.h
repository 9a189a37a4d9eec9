#pragma once

#include "estimation/Interval.h"

#include <cstdint>

namespace kolpex {

// The two chi-square quantiles of an interval with nu degrees of freedom: u1 = chi2(nu, 1 - alpha/2)
// and u2 = chi2(nu, alpha/2).
struct ChiSquarePair {
    Extended u1 = 0;
    Extended u2 = 0;
};

// From the iterative quantile, or from Wilson-Hilferty's approximation (which the file path uses
// above 999 values).
ChiSquarePair chiSquarePair(std::int64_t nu, Extended alpha, bool wilsonHilferty = false);

// x-bar -/+ t sqrt(s2/n), t = StudentTQuantile(n - 1, 1 - alpha/2).
Interval meanInterval(Extended mean, Extended variance, std::int64_t n, Extended alpha);

// [nu s2/u1; nu s2/u2].
Interval varianceInterval(Extended variance, std::int64_t n, const ChiSquarePair& q);

// [s sqrt(nu/u1); s sqrt(nu/u2)].
Interval standardDeviationInterval(Extended sd, std::int64_t n, const ChiSquarePair& q);

// The modified McKay interval for a coefficient of variation K given as a fraction:
// K / sqrt(((u + 2)/n - 1) K^2 + u/nu) with u = u1 for the lower and u = u2 for the upper limit.
Interval cvInterval(Extended K, std::int64_t n, const ChiSquarePair& q);

} // namespace kolpex
