// Chi-square quantiles and distribution function.
//
// ChiSquareQuantileWH: the Wilson-Hilferty cube-root approximation, df (z sqrt(d) + 1 - d)^3 with
// d = 2/(9 df), and 0 when the cube root is negative.
//
// ChiSquareQuantile: D. J. Best and D. E. Roberts, Algorithm AS 91 (PPCHI2), Applied Statistics 24
// (1975): a starting value and the published seven-term Taylor iteration to 5e-7 relative.
// Departures, all part of the system's numbers: ln Gamma(df/2) comes from the unshifted Stirling
// series (LogGammaStirling) and P(a, x) from GammaRatioLower; the large-quantile starting value is
// used from 4 df + 6 on (AS 91: 2.2 df + 6); below 0.000002 the result is 0 and above 0.999998 it
// is 1e10, with no fault flag; AS 91's separate start for df <= 0.32 does not exist (df is an
// integer). AS 91 has no iteration limit; the limit of 1000 passes added here lies far beyond the 4
// it ever takes.
//
// ChiSquareCdf (the follow-up paths): from 11 degrees of freedom on, the Peizer-Pratt normal
// approximation; below, the series of P(df/2, x/2) to 5e-7 relative with the prefactor
// (x/2)^h e^(-x/2) / Gamma(h + 1) from Stirling's series at h + 2. Three guards where the written
// form breaks down: where the series overflows (x above about 22700) the lower tail is 1 to every
// digit the extended format holds, and 1 is returned instead of not-a-number; in the approximation
// x <= 0 gives 0 (the written form divides by zero), and for x below (df - 1)/1e12 the factor
// 1 + g((df - 1)/x) is taken in a form that does not cancel (the written sum returns noise there,
// up to a probability of 0.5 for a statistic of 1e-20).

#include "numeric/Distributions.h"
#include "numeric/NumericDetail.h"

#include <cmath>

namespace kolpex {

using numeric_detail::kSafetyPasses;
using numeric_detail::OnePlusPeizerPrattG;
using numeric_detail::StirlingCorrection;

namespace {
constexpr Extended kLn2 = 0.69314718056L;
constexpr Extended kTolerance = 5e-7L;
// The iteration settles within 4 passes for every df from 1 to 10^7 and p in [0.000002, 0.999998].
constexpr int kMaxPasses = 1000;
} // namespace

Extended ChiSquareQuantileWH(Extended p, Extended df) {
    const Extended z = NormalQuantile(p);
    const Extended d = 2.0L / (9.0L * df);
    const Extended c = z * std::sqrt(d) + 1.0L - d;
    return c >= 0 ? df * c * c * c : 0.0L;
}

Extended ChiSquareQuantile(std::int32_t df, Extended p) {
    if (p < 0.000002L)
        return 0.0L;
    if (p > 0.999998L)
        return 1e10L;
    const Extended v = df;
    const Extended xx = v / 2.0L;
    const Extended c = xx - 1.0L;
    const Extended g = LogGammaStirling(xx);

    Extended ch;
    if (v < -1.24L * std::log(p)) {
        ch = std::pow(p * xx * std::exp(g + xx * kLn2), 1.0L / xx);
        if (ch < kTolerance)
            return ch;
    } else {
        ch = ChiSquareQuantileWH(p, v);
        if (ch >= 4.0L * v + 6.0L)
            ch = -2.0L * (std::log(1.0L - p) - c * std::log(ch / 2.0L) + g);
        if (ch < kTolerance)
            return ch;
    }

    for (int pass = 0; pass < kMaxPasses; ++pass) {
        const Extended q = ch;
        const Extended p1 = ch / 2.0L;
        const Extended p2 = p - GammaRatioLower(g, xx, p1);
        const Extended t = p2 * std::exp(xx * kLn2 + g + p1 - c * std::log(ch));
        const Extended b = t / ch;
        const Extended a = t / 2.0L - b * c;
        const Extended s1 =
            (210.0L + a * (140.0L + a * (105.0L + a * (84.0L + a * (70.0L + 60.0L * a))))) / 420.0L;
        const Extended s2 = (420.0L + a * (735.0L + a * (966.0L + a * (1141.0L + 1278.0L * a)))) / 2520.0L;
        const Extended s3 = (210.0L + a * (462.0L + a * (707.0L + 932.0L * a))) / 2520.0L;
        const Extended s4 =
            (252.0L + a * (672.0L + 1182.0L * a) + c * (294.0L + a * (889.0L + 1740.0L * a))) / 5040.0L;
        const Extended s5 = (84.0L + 264.0L * a + c * (175.0L + 606.0L * a)) / 2520.0L;
        const Extended s6 = (120.0L + c * (346.0L + 127.0L * c)) / 5040.0L;
        ch = ch +
             t * (1.0L + t * s1 / 2.0L - b * c * (s1 - b * (s2 - b * (s3 - b * (s4 - b * (s5 - b * s6))))));
        if (!(std::fabs(q / ch - 1.0L) > kTolerance))
            break;
    }
    return ch;
}

Extended ChiSquareCdf(Extended x, Extended df) {
    if (df >= 11.0L) {
        if (x <= 0)
            return 0.0L;
        return NormalCdf((x - df + 2.0L / 3.0L - 0.08L / df) *
                         std::sqrt(OnePlusPeizerPrattG((df - 1.0L) / x) / (2.0L * x)));
    }
    const Extended h = df / 2.0L;
    Extended sum = 1.0L;
    Extended term = 1.0L;
    Extended k = h;
    for (long pass = 0; pass < kSafetyPasses; ++pass) {
        k += 1.0L;
        term = term * (x / 2.0L) / k;
        sum += term;
        if (std::isinf(sum))
            return 1.0L;
        if (!(term / sum > kTolerance))
            break;
    }
    const Extended g = h + 2.0L;
    return std::exp(g + h * std::log(x / 2.0L) - g * StirlingCorrection(g * g) - (g - 0.5L) * std::log(g) -
                    x / 2.0L) *
           (h + 1.0L) * sum * 0.3989422804L;
}

} // namespace kolpex
