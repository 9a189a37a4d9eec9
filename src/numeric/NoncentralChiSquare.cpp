// The non-central chi-square distribution function.
//
// NoncentralChiSquareCdf: the Poisson mixture of central gamma ratios of K. Krishnamoorthy and
// D. Benton ("Computing discrete mixtures of continuous distributions", Computational Statistics &
// Data Analysis 43, 2003): P(X <= x) = sum_j w_j P(nu/2 + j, x/2) with w_j = e^(-lambda/2)
// (lambda/2)^j / j!, summed from the mode k = trunc(lambda/2) outwards in both directions, the
// gamma ratios and weights carried by their recurrences. Stopping: while backward terms remain,
// when the Poisson mass not yet used is at most 1e-19 or after 10,000 steps; afterwards, when that
// mass times the current gamma ratio is at most 1e-19 or after 10,000 steps. x = 0 gives 0 directly
// (the written recurrence meets 0 times infinity there when nu <= 2).

#include "numeric/Distributions.h"

#include <cmath>

namespace kolpex {

namespace {
constexpr Extended kTolerance = 1e-19L;
constexpr long kMaxSteps = 10000;
} // namespace

Extended NoncentralChiSquareCdf(Extended lambda, Extended nu, Extended x, int& fault) {
    fault = 0;
    if (nu <= 0) {
        fault = -1;
        return 0.0L;
    }
    if (x < 0) {
        fault = -2;
        return 0.0L;
    }
    if (lambda < 0) {
        fault = -3;
        return 0.0L;
    }
    if (x == 0)
        return 0.0L; // the gamma density term below would be 0 * infinity for nu <= 2
    const Extended halfLambda = lambda / 2.0L;
    const Extended k = std::trunc(halfLambda);
    const Extended a = k + nu / 2.0L;
    const Extended y = x / 2.0L;
    int innerFault = 0;
    const Extended pK = IncompleteGammaP(a, y, innerFault);
    if (lambda == 0)
        return pK;

    const Extended wK =
        std::exp(k * std::log(halfLambda) - halfLambda - LogGammaLanczos(k + 1.0L, innerFault));
    // g = y^(a-1) e^-y / Gamma(a); P(a + 1, y) = P(a, y) - g y / a and P(a - 1, y) = P(a, y) + g.
    const Extended g = std::exp((a - 1.0L) * std::log(y) - y - LogGammaLanczos(a, innerFault));

    Extended gForward = g;
    Extended gBackward = g * y / a;
    Extended pForward = pK, pBackward = pK;
    Extended wForward = wK, wBackward = wK;
    Extended sum = wK * pK;
    Extended remaining = 1.0L - wK;

    for (long i = 1;; ++i) {
        const Extended ei = i;
        gForward *= y / (a + ei - 1.0L);
        pForward -= gForward;
        wForward *= halfLambda / (k + ei);
        sum += wForward * pForward;
        const Extended error = remaining * pForward;
        remaining -= wForward;

        if (ei <= k) {
            gBackward *= (a - ei + 1.0L) / y;
            pBackward += gBackward;
            wBackward *= (k - ei + 1.0L) / halfLambda;
            sum += wBackward * pBackward;
            remaining -= wBackward;
            if (!(remaining > kTolerance) || i > kMaxSteps)
                break;
        } else if (!(error > kTolerance) || i > kMaxSteps) {
            break;
        }
    }
    return sum;
}

} // namespace kolpex
