// The F distribution: two distribution functions and the quantile.
//
// FCdf: the incomplete beta ratio by K. L. Majumder and G. P. Bhattacharjee, Algorithm AS 63,
// Applied Statistics 22 (1973) - the series with Soper's reduction formula - arranged to return
// P(F <= f) = I_(1-X)(df1/2, df2/2) with X = df2/(df1 f + df2). Departures: the series is summed on
// the opposite side from AS 63's own choice (for I_X(p, q) with the result 1 minus the sum when
// p < (p + q) X, otherwise for I_(1-X)(q, p)); it stops at 5e-6 (AS 63: 1e-15); ln B comes from the
// unshifted Stirling series; 1 degree of freedom on either side goes to FCdfPeizerPratt. In the main
// behaviour f < 1e-8 is taken as 1e-5 and the result is clamped to [0, 1]. In the follow-up
// behaviour f <= 0 returns 0: the written series would divide by zero there and never stop, while
// P(F <= 0) = 0.
//
// FCdfPeizerPratt: the Peizer-Pratt normal approximation of the incomplete beta (J. B. Peizer and
// J. W. Pratt, JASA 1968), with the exact forms 2 T_n(sqrt f) - 1 and 2 - 2 T_m(sqrt(1/f)) through
// StudentTCdf when one side has 1 degree of freedom. The main behaviour takes f <= 0 as 1e-11; the
// follow-up one returns 0 there (the written form gives not-a-number for most degrees of freedom).
//
// FQuantilePaulson: Paulson's cube-root approximation with the published small-n correction
// (n <= 3) of the normal deviate.
//
// FQuantile: Paulson above p = 0.998, t quantiles for 1 degree of freedom, otherwise a secant
// iteration on FCdf (main behaviour) started from two Paulson values and stopped when two iterates
// are within 1e-4 (absolute). The written iteration has no limit; the one added here is never
// reached by an iteration that settles, and when it is reached the last iterate is returned.

#include "numeric/Distributions.h"
#include "numeric/NumericDetail.h"

#include <cmath>
#include <cstdint>

namespace kolpex {

using numeric_detail::kSafetyPasses;
using numeric_detail::PeizerPrattG;

namespace {

constexpr Extended kSeriesAccuracy = 5e-6L;

// AS 63's series for I_xx(pp, qq), with Soper's reduction while qq - i stays positive.
Extended incompleteBetaSeries(Extended xx, Extended pp, Extended qq, Extended beta) {
    const Extended cx = 1.0L - xx;
    Extended psq = pp + qq;
    Extended term = 1.0L;
    Extended ai = 1.0L;
    Extended sum = 1.0L;
    std::int64_t ns = static_cast<std::int64_t>(std::trunc(qq + cx * psq));
    Extended rx = xx / cx;
    Extended temp = qq - ai;
    if (ns == 0)
        rx = xx;
    for (long pass = 0; pass < kSafetyPasses; ++pass) {
        term = term * temp * rx / (pp + ai);
        sum += term;
        const Extended size = std::fabs(term);
        if (size < kSeriesAccuracy && size < kSeriesAccuracy * sum)
            break;
        if (std::isnan(size))
            break;
        ai += 1.0L;
        --ns;
        if (ns >= 0) {
            temp = qq - ai;
            if (ns == 0)
                rx = xx;
        } else {
            temp = psq;
            psq += 1.0L;
        }
    }
    return sum * std::exp(pp * std::log(xx) + (qq - 1.0L) * std::log(cx) - beta) / pp;
}

} // namespace

Extended FCdf(std::int32_t df1, std::int32_t df2, Extended f, DistributionCopy copy) {
    const bool main = copy == DistributionCopy::Main;
    if (main && f < 1e-8L)
        f = 1e-5L;
    if (!main && f <= 0)
        return 0.0L;
    if (df1 == 1 || df2 == 1)
        return FCdfPeizerPratt(df1, df2, f, copy);
    const Extended m = df1;
    const Extended n = df2;
    const Extended X = n / (m * f + n);
    const Extended p = n / 2.0L;
    const Extended q = m / 2.0L;
    const Extended beta =
        LogGammaStirling(m / 2.0L) + LogGammaStirling(n / 2.0L) - LogGammaStirling((m + n) / 2.0L);
    Extended result;
    if (p < (p + q) * X)
        result = 1.0L - incompleteBetaSeries(X, p, q, beta);
    else
        result = incompleteBetaSeries(1.0L - X, q, p, beta);
    if (main) {
        if (result < 0)
            result = 0.0L;
        if (result > 1)
            result = 1.0L;
    }
    return result;
}

Extended FCdfPeizerPratt(std::int32_t df1, std::int32_t df2, Extended f, DistributionCopy copy) {
    if (f <= 0) {
        if (copy == DistributionCopy::Main)
            f = 1e-11L;
        else
            return 0.0L;
    }
    if (df1 == 1)
        return 2.0L * StudentTCdf(df2, std::sqrt(f)) - 1.0L;
    if (df2 == 1)
        return 2.0L - 2.0L * StudentTCdf(df1, std::sqrt(1.0L / f));
    const Extended m = df1;
    const Extended n = df2;
    const Extended g = n / (m * f + n);
    const Extended l = 1.0L - g;
    const Extended d = (n - 1.0L) / 2.0L;
    const Extended e = (m + n - 2.0L) / 2.0L;
    const Extended z =
        (d + 1.0L / 6.0L - g * (e + 1.0L / 3.0L) + 0.04L * (l / n - g / m + (l + 0.5L) / (m + n))) *
        std::sqrt((1.0L + l * PeizerPrattG(d / (e * g)) + g * PeizerPrattG(((m - 1.0L) / 2.0L) / (e * l))) /
                  ((e + 1.0L / 6.0L) * g * l));
    return NormalCdf(z);
}

Extended FQuantilePaulson(std::int32_t df1, std::int32_t df2, Extended p) {
    const Extended m = df1;
    const Extended n = df2;
    Extended z = NormalQuantile(p);
    if (n <= 3.0L) {
        const Extended d = std::pow(n * n * n, 0.25L);
        const Extended c = z / d;
        z = d * c * (1.1581L - c * (0.229L + c * (0.0042L + 0.0027L * c)));
    }
    const Extended a = 2.0L / (9.0L * m);
    const Extended b = 2.0L / (9.0L * n);
    const Extended k = a + b - a * b - 1.0L;
    const Extended e = b * (b - z * z - 2.0L) + 1.0L;
    const Extended u = (std::sqrt(k * k - e * (a * (a - z * z - 2.0L) + 1.0L)) - k) / e;
    return u * u * u;
}

Extended FQuantile(std::int32_t df1, std::int32_t df2, Extended p) {
    if (p > 0.998L)
        return FQuantilePaulson(df1, df2, p);
    if (df1 == 1) {
        const Extended t = StudentTQuantile(df2, (p + 1.0L) / 2.0L);
        return t * t;
    }
    if (df2 == 1) {
        const Extended t = StudentTQuantile(df1, (2.0L - p) / 2.0L);
        return 1.0L / (t * t);
    }
    const bool upper = p >= 0.5L;
    const std::int32_t a = upper ? df1 : df2;
    const std::int32_t b = upper ? df2 : df1;
    const Extended c = upper ? p : 1.0L - p;

    Extended q0 = FQuantilePaulson(a, b, c);
    Extended q1 = FQuantilePaulson(a, b, (c + 1.0L) / 2.0L);
    Extended f0 = FCdf(a, b, q0);
    Extended h = q1;
    for (long pass = 0; pass < kSafetyPasses; ++pass) {
        const Extended f1 = FCdf(a, b, q1);
        h = q0 + (q1 - q0) * (c - f0) / (f1 - f0);
        if (h < 0)
            h = 0.001L;
        if (std::fabs(q1 - q0) < 1e-4L || std::isnan(h))
            break;
        q0 = q1;
        q1 = h;
        f0 = f1;
    }
    return upper ? h : 1.0L / h;
}

} // namespace kolpex
