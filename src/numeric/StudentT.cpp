// Student's t distribution function and quantile.
//
// StudentTCdf: closed forms for 1 to 4 degrees of freedom; from 5 on, G. W. Hill's normal
// approximation (CACM algorithm 395, 1970) turned into a lower tail through NormalCdf. The closed
// form for 3 degrees of freedom uses sqrt(3) as the 11-digit literal 1.7320508076.
//
// StudentTQuantile: closed forms for 1 and 2 degrees of freedom and, from 3 on, a variant of
// G. W. Hill's algorithm 396 (CACM 1970). The variant is the system's own and its numbers are kept:
// the constant 2700 (Hill: 20700) in C, the switch to the normal-based branch at y > A + 0.25
// (Hill: 0.05), the correction (n - 4.5)(x + 0.6) for n < 5 without Hill's factor 0.3, and the
// two-sided probability P = 2(1 - p) with x = NormalQuantile(p) taken for every p, so that the
// result is not odd-symmetric about p = 0.5 (t(5, 0.975) = 2.57080, t(5, 0.025) = -2.57058).
// The differences from the exact quantile reach about 1e-4 relative for 3 to 10 degrees of freedom.
//
// A probability outside [0, 1] writes its diagnostic line to standard output. The main behaviour
// then raises NumericFault so that no analysis continues with a result; the follow-up behaviour
// returns 0.

#include "numeric/Distributions.h"

#include "core/Errors.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

namespace kolpex {

namespace {

constexpr Extended kPi = std::numbers::pi_v<Extended>;

// Writes the diagnostic of a probability outside [0, 1] and returns it.
std::string reportBadProbability(Extended p) {
    std::string line = "probabilidade em apinvte ";
    line += p < 0 ? "menor que zero " : "maior que 1 ";
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    return line;
}

// Hill's algorithm 396 as this system runs it, for real n (n >= 3 in practice).
Extended hillQuantile(Extended n, Extended p) {
    const Extended A = 1.0L / (n - 0.5L);
    const Extended B = 48.0L / (A * A);
    Extended C = ((2700.0L * A / B - 98.0L) * A - 16.0L) * A + 96.36L;
    const Extended D = ((94.5L / (B + C) - 3.0L) / B + 1.0L) * std::sqrt(A * kPi / 2.0L) * n;
    const Extended P = 2.0L * (1.0L - p);
    Extended y = std::exp(2.0L * std::log(D * P) / n);
    if (y > A + 0.25L) {
        const Extended x = NormalQuantile(p);
        const Extended s = x * x;
        if (n < 5.0L)
            C = C + (n - 4.5L) * (x + 0.6L);
        C = (((0.05L * D * x - 5.0L) * x - 7.0L) * x - 2.0L) * x + B + C;
        y = (((((0.4L * s + 6.3L) * s + 36.0L) * s + 94.5L) / C - s - 3.0L) / B + 1.0L) * x;
        y = A * y * y;
        y = y <= 0.002L ? y + 0.5L * y * y : std::exp(y) - 1.0L;
    } else {
        y = ((1.0L / (((n + 6.0L) / (n * y) - 0.089L * D - 0.822L) * (n + 2.0L) * 3.0L) + 0.5L / (n + 4.0L)) *
                 y -
             1.0L) *
                (n + 1.0L) / (n + 2.0L) +
            1.0L / y;
    }
    const Extended t = std::sqrt(n * y);
    return p < 0.5L ? -t : t;
}

Extended oneDegreeQuantile(Extended p) {
    return -std::cos(kPi * p) / std::sin(kPi * p);
}

Extended twoDegreesQuantile(Extended p) {
    const Extended t = std::sqrt(1.0L / (2.0L * p * (1.0L - p)) - 2.0L);
    return p < 0.5L ? -t : t;
}

// The argument check and the limits shared by both quantile forms. Returns true with `result`
// set when the probability settles the answer.
bool settledQuantile(Extended p, DistributionCopy copy, Extended& result) {
    if (p < 0 || p > 1) {
        const std::string line = reportBadProbability(p);
        if (copy == DistributionCopy::Main)
            throw NumericFault(line);
        result = 0.0L;
        return true;
    }
    if (p == 0) {
        result = -1e10L;
        return true;
    }
    if (p == 1) {
        result = 1e10L;
        return true;
    }
    return false;
}

} // namespace

Extended StudentTCdf(std::int32_t df, Extended t) {
    switch (df) {
    case 1:
        return std::atan(t) / kPi + 0.5L;
    case 2:
        return t * 0.5L / std::sqrt(t * t + 2.0L) + 0.5L;
    case 3:
        return (std::atan(t / 1.7320508076L) + t * 1.7320508076L / (t * t + 3.0L)) / kPi + 0.5L;
    case 4:
        return t * 0.5L * (1.0L + 2.0L / (t * t + 4.0L)) / std::sqrt(t * t + 4.0L) + 0.5L;
    default:
        break;
    }
    const Extended n = df;
    const Extended c = t * t / n;
    const Extended b = n - 0.5L;
    Extended z;
    if (c < 0.04L)
        z = b * c * (1.0L + c * (c * (1.0L - 0.75L * c) / 3.0L - 0.5L));
    else
        z = b * std::log(1.0L + c);
    const Extended B = 48.0L * b * b;
    const Extended w =
        std::sqrt(z) *
        ((z - (((0.4L * z + 3.3L) * z + 24.0L) * z + 85.5L) / (0.8L * z * z + 100.0L + B) + 3.0L) / B + 1.0L);
    return t >= 0 ? NormalCdf(w) : 1.0L - NormalCdf(w);
}

Extended StudentTQuantile(std::int32_t df, Extended p, DistributionCopy copy) {
    Extended result;
    if (settledQuantile(p, copy, result))
        return result;
    if (df == 1)
        return oneDegreeQuantile(p);
    if (df == 2)
        return twoDegreesQuantile(p);
    return hillQuantile(df, p);
}

Extended StudentTQuantileReal(Extended p, Extended df) {
    Extended result;
    if (settledQuantile(p, DistributionCopy::Main, result))
        return result;
    // nearbyint rounds ties to even under the default rounding mode.
    const Extended rounded = std::nearbyint(df);
    if (rounded == 1)
        return oneDegreeQuantile(p);
    if (rounded == 2)
        return twoDegreesQuantile(p);
    return hillQuantile(df, p);
}

} // namespace kolpex
