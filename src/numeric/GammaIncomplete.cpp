// ln Gamma by Lanczos' approximation, the regularized incomplete gamma P(a, x), and the gamma and
// Poisson distribution functions built on it.
//
// LogGammaLanczos: C. Lanczos' approximation (SIAM J. Numer. Anal., 1964) with g = 7 and nine
// coefficients. The coefficients are the system's own set, which differs in the last digits from
// the widely published double-precision one.
//
// IncompleteGammaP: B. L. Shea, Algorithm AS 239 (GAMMAD), Applied Statistics 37 (1988): Pearson's
// series below the mode, the continued fraction with rescaling by 1e37 above it, both to 1e-14,
// and exponents below -88 giving exactly 0 (series) or 1 (fraction). Departures: the Wilson-Hilferty
// normal approximation takes over above a = 5000 (AS 239: 1000) and x > 1e18 gives 1 (AS 239:
// 1e8). When the fraction stops, the approximant before the last one is used, as AS 239 does. The
// fraction has no pass limit in AS 239; the safety limit added here is never reached by a fraction
// that converges, and a not-a-number argument ends it at once.

#include "numeric/Distributions.h"
#include "numeric/NumericDetail.h"

#include <algorithm>
#include <cmath>

namespace kolpex {

using numeric_detail::kSafetyPasses;

namespace {
constexpr Extended kTolerance = 1e-14L;
constexpr Extended kExponentLimit = -88.0L;
constexpr Extended kRescale = 1e37L;
} // namespace

Extended LogGammaLanczos(Extended x, int& fault) {
    fault = 0;
    if (x <= 0) {
        fault = 1;
        return 0.0L;
    }
    constexpr Extended c[9] = {0.9999999999995183L,  676.5203681218835L,    -1259.139216722289L,
                               771.3234287757674L,   -176.6150291498386L,   12.50734324009056L,
                               -0.1385710331296526L, 9.934937113930748e-6L, 1.659470187408462e-7L};
    Extended series = c[0];
    for (int j = 1; j <= 8; ++j)
        series += c[j] / (x + static_cast<Extended>(j - 1));
    return (x - 0.5L) * std::log(x + 6.5L) - (x + 6.5L) + 0.9189385332046727L + std::log(series);
}

Extended IncompleteGammaP(Extended a, Extended x, int& fault) {
    fault = 0;
    if (a <= 0 || x < 0) {
        fault = 1;
        return 0.0L;
    }
    if (x == 0)
        return 0.0L;
    if (a > 5000.0L)
        return NormalCdf(3.0L * std::sqrt(a) * (std::cbrt(x / a) + 1.0L / (9.0L * a) - 1.0L));
    if (x > 1e18L)
        return 1.0L;

    int lgFault = 0;
    if (x <= 1.0L || x < a) {
        Extended arg = a * std::log(x) - x - LogGammaLanczos(a + 1.0L, lgFault);
        Extended term = 1.0L;
        Extended sum = 1.0L;
        Extended ap = a;
        do {
            ap += 1.0L;
            term = term * x / ap;
            sum += term;
        } while (term > kTolerance);
        arg += std::log(sum);
        return arg >= kExponentLimit ? std::exp(arg) : 0.0L;
    }

    Extended arg = a * std::log(x) - x - LogGammaLanczos(a, lgFault);
    Extended A = 1.0L - a;
    Extended B = A + x + 1.0L;
    Extended C = 0.0L;
    Extended pn1 = 1.0L;
    Extended pn2 = x;
    Extended pn3 = x + 1.0L;
    Extended pn4 = x * B;
    Extended fraction = pn3 / pn4;
    for (long pass = 0; pass < kSafetyPasses; ++pass) {
        A += 1.0L;
        B += 2.0L;
        C += 1.0L;
        const Extended an = A * C;
        const Extended pn5 = B * pn3 - an * pn1;
        const Extended pn6 = B * pn4 - an * pn2;
        if (std::fabs(pn6) > 0) {
            const Extended rn = pn5 / pn6;
            if (std::fabs(fraction - rn) <= std::min(kTolerance * rn, kTolerance))
                break;
            if (std::isnan(rn))
                break;
            fraction = rn;
        } else if (std::isnan(pn6)) {
            break;
        }
        pn1 = pn3;
        pn2 = pn4;
        pn3 = pn5;
        pn4 = pn6;
        if (std::fabs(pn5) >= kRescale) {
            pn1 /= kRescale;
            pn2 /= kRescale;
            pn3 /= kRescale;
            pn4 /= kRescale;
        }
    }
    arg += std::log(fraction);
    return arg >= kExponentLimit ? 1.0L - std::exp(arg) : 1.0L;
}

Extended GammaCdf(Extended s, Extended a, Extended x) {
    if (!(x > 0))
        return 0.0L;
    int fault = 0;
    return IncompleteGammaP(a, x / s, fault);
}

Extended PoissonCdf(Extended y, Extended lambda) {
    if (!(lambda > 0 && y >= 0))
        return 0.0L;
    int fault = 0;
    return 1.0L - IncompleteGammaP(y + 1.0L, lambda, fault);
}

} // namespace kolpex
