// Confidence intervals for a binomial proportion.
//
// Exact: Clopper and Pearson through F quantiles. Normal: Wald. ArcSine: the variance-stabilizing
// angular transformation. Poisson: Garwood's chi-square limits for y events. Blyth (1986): the
// score interval with continuity correction. Hall (1982), Molenaar (1973) and Pratt (1968): their
// published closed-form approximations. Except for Wald and the arcsine, a limit at y = 0 (lower)
// or y = n (upper) is the boundary itself.
//
// Departure: the arcsine interval keeps the transformed limits inside [0, pi/2] before squaring the
// sine back. Without that, the limits at y = 0 and y = n fold back over the boundary and give an
// interval that excludes its own estimate ([sin^2 c; sin^2 c] at y = 0).

#include "estimation/ProportionIntervals.h"

#include "numeric/Distributions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kolpex {

namespace {

// Degrees of freedom from this value upwards use the Wilson-Hilferty quantile. The two Poisson
// limits can fall on different sides: y = 1499 gives 2998 for the lower limit (iterative) and 3000
// for the upper (approximated).
constexpr std::int64_t kChiSquareIterativeBelowDf = 3000;

// Doubled counts can exceed 32 bits, for example 2(y + 1) with y near INT32_MAX, so the value is
// capped before narrowing.
std::int32_t dfArgument(std::int64_t df) {
    return static_cast<std::int32_t>(std::min<std::int64_t>(df, INT32_MAX));
}

// The two quantile routines take their arguments in opposite order: degrees of freedom first in
// one, probability first in the other.
Extended chiSquare(std::int64_t df, Extended p) {
    if (df < kChiSquareIterativeBelowDf)
        return ChiSquareQuantile(dfArgument(df), p);
    return ChiSquareQuantileWH(p, static_cast<Extended>(df));
}

} // namespace

const char* proportionMethodName(ProportionMethod m) {
    switch (m) {
    case ProportionMethod::Exact:
        return "Intervalo exato";
    case ProportionMethod::Normal:
        return "Aproximação normal";
    case ProportionMethod::ArcSine:
        return "Aproximação normal com convergência ArcSen";
    case ProportionMethod::Poisson:
        return "Aproximação de Poisson";
    case ProportionMethod::Blyth:
        return "Aproximação de Blyth (1986)";
    case ProportionMethod::Hall:
        return "Aproximação Hall (1982)";
    case ProportionMethod::Molenaar:
        return "Aproximação Molenaar (1973)";
    case ProportionMethod::Pratt:
        return "Aproximação Pratt (1968)";
    }
    return "";
}

const char* proportionMethodKey(ProportionMethod m) {
    switch (m) {
    case ProportionMethod::Exact:
        return "exato";
    case ProportionMethod::Normal:
        return "normal";
    case ProportionMethod::ArcSine:
        return "arcoseno";
    case ProportionMethod::Poisson:
        return "poisson";
    case ProportionMethod::Blyth:
        return "blyth";
    case ProportionMethod::Hall:
        return "hall";
    case ProportionMethod::Molenaar:
        return "molenaar";
    case ProportionMethod::Pratt:
        return "pratt";
    }
    return "";
}

Interval proportionInterval(ProportionMethod m, std::int32_t yInt, std::int32_t nInt, Extended alpha) {
    // Widening before any arithmetic keeps expressions such as 2 * (n - y + 1) from overflowing 32
    // bits; the floating-point copies Y and N serve the formulas.
    const std::int64_t y = yInt;
    const std::int64_t n = nInt;
    const auto Y = static_cast<Extended>(y);
    const auto N = static_cast<Extended>(n);
    const Extended z = NormalQuantile(1 - alpha / 2);
    const Extended z2 = z * z;
    const Extended phat = Y / N;
    // Estimates shifted by half a success for the continuity correction: y = 3 of n = 10 gives p1
    // = 0.25 and p2 = 0.35. At y = 0 p1 is negative, and at y = n p2 exceeds 1, which would put a
    // negative number under Hall's square root; the atZero and atN guards prevent that.
    const Extended p1 = (Y - 0.5L) / N;
    const Extended p2 = (Y + 0.5L) / N;
    const bool atZero = y == 0;
    const bool atN = y == n;

    // Starting from [0; 1] lets a guarded case skip a limit and leave the boundary value in place.
    Interval r{0, 1};
    switch (m) {
    case ProportionMethod::Exact:
        if (!atZero) {
            // For y = 3 of n = 10 the lower limit uses F with 16 and 6 degrees of freedom, and the
            // upper one F with 8 and 14. At y = 0 or y = n one of the degrees of freedom would be
            // 0, hence the guards.
            const Extended F1 = FQuantile(dfArgument(2 * (n - y + 1)), dfArgument(2 * y), 1 - alpha / 2);
            r.lower = 1 / (1 + (N - Y + 1) * F1 / Y);
        }
        if (!atN) {
            const Extended F2 = FQuantile(dfArgument(2 * (y + 1)), dfArgument(2 * (n - y)), 1 - alpha / 2);
            r.upper = 1 / (1 + (N - Y) / ((Y + 1) * F2));
        }
        break;
    case ProportionMethod::Normal: {
        // The limits are not clipped to [0; 1]: y = 1 of n = 10 at alpha 0.05 gives a lower limit
        // near -0.086. At y = 0 or y = n the half-width is 0 and the interval is a single point.
        const Extended half = z * std::sqrt(phat * (1 - phat) / N);
        r = {phat - half, phat + half};
        break;
    }
    case ProportionMethod::ArcSine: {
        const Extended angle = std::asin(std::sqrt(phat));
        // On the angle scale the half-width depends on n but not on y. For y = 0, n = 25 and z =
        // 1.96 it is 0.196, so the clamped angles 0 and 0.196 give about [0; 0.038].
        const Extended half = z / (2 * std::sqrt(N));
        const Extended lo = std::max<Extended>(0, angle - half);
        const Extended hi = std::min<Extended>(std::numbers::pi_v<Extended> / 2, angle + half);
        r = {std::sin(lo) * std::sin(lo), std::sin(hi) * std::sin(hi)};
        break;
    }
    case ProportionMethod::Poisson:
        // The quantiles depend on y alone, with 2y and 2(y + 1) degrees of freedom; halving gives
        // limits for the count, and dividing by N turns them into a proportion.
        if (!atZero)
            r.lower = chiSquare(2 * y, alpha / 2) / (2 * N);
        if (!atN)
            r.upper = chiSquare(2 * (y + 1), 1 - alpha / 2) / (2 * N);
        break;
    case ProportionMethod::Blyth: {
        const Extended centre = z2 / (2 * N);
        const Extended extra = z2 / (4 * N * N);
        const Extended scale = 1 + z2 / N;
        if (!atZero)
            r.lower = (p1 + centre - z * std::sqrt(p1 * (1 - p1) / N + extra)) / scale;
        if (!atN)
            r.upper = (p2 + centre + z * std::sqrt(p2 * (1 - p2) / N + extra)) / scale;
        break;
    }
    case ProportionMethod::Hall: {
        // The skewness term moves both limits towards 0.5: it is positive for a shifted estimate
        // below one half, negative above it and zero at one half.
        const Extended skew = (z2 + 0.5L) / (3 * N);
        if (!atZero)
            r.lower = p1 - z * std::sqrt(p1 * (1 - p1) / N) + skew * (1 - 2 * p1);
        if (!atN)
            r.upper = p2 + z * std::sqrt(p2 * (1 - p2) / N) + skew * (1 - 2 * p2);
        break;
    }
    case ProportionMethod::Molenaar: {
        const Extended B = z2;
        const Extended C = (B + 2) / 3;
        const Extended R = (7 - B) / (18 * N);
        const Extended slope = (1 - B) / (3 * N) + 1;
        const Extended shift = C + (1 - B) / (6 * N);
        // This is the upper formula with y - 1 in place of y and the sign of the z term reversed,
        // so a change to one limit needs its counterpart in the other.
        if (!atZero)
            r.lower = (slope * (Y - 1) + shift - z * std::sqrt((N - Y + 1) * Y / N * (R + 1) - R * (N + 1))) /
                      (C + N);
        if (!atN)
            r.upper =
                (slope * Y + shift + z * std::sqrt((Y + 1) * (N - Y) / N * (R + 1) - R * (N + 1))) / (C + N);
        break;
    }
    case ProportionMethod::Pratt: {
        // The guard is essential here: at y = 0 ratio is 0 and the formula would return a lower
        // limit of 1.
        if (!atZero) {
            const Extended e = 3 * z * std::sqrt(9 * Y * (N - Y + 1) * (9 * N + 5 - z2) + N + 1);
            const Extended f = (81 * Y * (N - Y + 1) - 9 * N - 8 + e) / (81 * Y * Y - 9 * Y * (z2 + 2) + 1);
            const Extended ratio = Y / (N - Y + 1);
            r.lower = 1 / (1 + ratio * ratio * f * f * f);
        }
        // Same form as the lower limit with Y + 1 for Y and N - Y for N - Y + 1, but e is
        // subtracted, which raises the limit. At y = n ratio would divide by zero.
        if (!atN) {
            const Extended e = 3 * z * std::sqrt(9 * (Y + 1) * (N - Y) * (9 * N + 5 - z2) + N + 1);
            const Extended g = (81 * (Y + 1) * (N - Y) - 9 * N - 8 - e) /
                               (81 * (Y + 1) * (Y + 1) - 9 * (Y + 1) * (z2 + 2) + 1);
            const Extended ratio = (Y + 1) / (N - Y);
            r.upper = 1 / (1 + ratio * ratio * g * g * g);
        }
        break;
    }
    }
    return r;
}

} // namespace kolpex
