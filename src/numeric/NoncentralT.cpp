// The non-central t distribution function and quantile.
//
// NoncentralTCdf: the Poisson mixture of K. Krishnamoorthy and D. Benton ("Computing discrete
// mixtures of continuous distributions", Computational Statistics & Data Analysis 43, 2003):
//   P(T <= t) = Phi(-d) + 1/2 sum_j [ p_j I_x(j + 1/2, nu/2) + (d/sqrt 2) q_j I_x(j + 1, nu/2) ],
// x = t^2/(nu + t^2), lambda = d^2/2, p_j = e^-lambda lambda^j / j!, q_j = e^-lambda lambda^j /
// Gamma(j + 3/2), summed from j = k outwards in both directions with the weights and incomplete
// betas carried by their recurrences. Departures, part of the system's numbers: the sum starts at
// k = ceiling(lambda) (the paper: the integer part), and the stopping tolerance is 1e-19 with at
// most 10,000 steps. Negative t uses the reflection P(T <= t; d) = 1 - P(T <= -t; -d); the central
// case delta = 0 is one incomplete beta.
//
// NoncentralTQuantile: the system's own search: a bracket grown around delta (by 10 % of the end
// when it is at least 1 in size, else by 2), then the regula falsi shared with GammaQuantile (at
// most 199 passes, 999 above p = 0.9999). The written bracket loop has no limit; here it stops with
// fault 9 when an end stops being a finite number or the distribution function stops being one,
// which the written loop would never leave.

#include "numeric/Distributions.h"
#include "numeric/NumericDetail.h"

#include <cmath>

namespace kolpex {

namespace {

constexpr Extended kTolerance = 1e-19L;
constexpr long kMaxSteps = 10000;

// The beta-density term x^a (1 - x)^b Gamma(a + b) / (Gamma(a + 1) Gamma(b)) that links
// I_x(a, b) and I_x(a + 1, b).
Extended betaStep(Extended a, Extended b, Extended x) {
    int fault = 0;
    return std::exp(LogGammaLanczos(a + b, fault) - LogGammaLanczos(a + 1.0L, fault) -
                    LogGammaLanczos(b, fault) + a * std::log(x) + b * std::log(1.0L - x));
}

// The mixture for t > 0 and d != 0 (d already carries the sign of t).
Extended mixtureSum(Extended d, Extended nu, Extended t) {
    int fault = 0;
    const Extended x = t * t / (nu + t * t);
    const Extended lambda = d * d / 2.0L;
    const Extended k = std::ceil(lambda);
    const Extended b = nu / 2.0L;
    const Extended aP = k + 0.5L; // shape of the p_j betas at j = k
    const Extended aQ = k + 1.0L; // shape of the q_j betas at j = k
    const Extended dOverRoot2 = d / std::sqrt(2.0L);

    const Extended logPoisson = -lambda + k * std::log(lambda);
    const Extended pK = std::exp(logPoisson - LogGammaLanczos(k + 1.0L, fault));
    const Extended qK = std::exp(logPoisson - LogGammaLanczos(k + 1.5L, fault));
    const Extended iaK = IncompleteBeta(aP, b, x, fault);
    const Extended ibK = IncompleteBeta(aQ, b, x, fault);

    // Forward: I(a + i) = I(a + i - 1) - step(a + i - 1); backward: I(a - i) = I(a - i + 1) +
    // step(a - i). The steps move by x (a + b)/(a + 1) upwards and a/(x (a + b - 1)) downwards.
    Extended stepPForward = betaStep(aP, b, x);
    Extended stepQForward = betaStep(aQ, b, x);
    Extended stepPBackward = stepPForward * aP / (x * (aP + b - 1.0L));
    Extended stepQBackward = stepQForward * aQ / (x * (aQ + b - 1.0L));

    Extended pForward = pK, qForward = qK, iaForward = iaK, ibForward = ibK;
    Extended pBackward = pK, qBackward = qK, iaBackward = iaK, ibBackward = ibK;
    Extended sum = pK * iaK + dOverRoot2 * qK * ibK;
    Extended remaining = 1.0L - pK;
    const Extended errorScale = (std::fabs(d) / 2.0L + 1.0L) / 2.0L;

    for (long i = 1;; ++i) {
        const Extended ei = i;
        iaForward -= stepPForward;
        ibForward -= stepQForward;
        stepPForward *= x * (aP + ei - 1.0L + b) / (aP + ei);
        stepQForward *= x * (aQ + ei - 1.0L + b) / (aQ + ei);
        pForward *= lambda / (k + ei);
        qForward *= lambda / (k + ei + 0.5L);
        sum += pForward * iaForward + dOverRoot2 * qForward * ibForward;
        const Extended error = remaining * errorScale * iaForward;
        remaining -= pForward;

        if (ei <= k) {
            iaBackward += stepPBackward;
            ibBackward += stepQBackward;
            pBackward *= (k - ei + 1.0L) / lambda;
            qBackward *= (k - ei + 1.5L) / lambda;
            sum += pBackward * iaBackward + dOverRoot2 * qBackward * ibBackward;
            remaining -= pBackward;
            if (!(remaining > kTolerance) || i >= kMaxSteps)
                break;
            stepPBackward *= (aP - ei) / (x * (aP - ei - 1.0L + b));
            stepQBackward *= (aQ - ei) / (x * (aQ - ei - 1.0L + b));
        } else if (!(error > kTolerance) || i > kMaxSteps) {
            break;
        }
    }
    return sum;
}

} // namespace

Extended NoncentralTCdf(Extended delta, Extended nu, Extended t, int& fault) {
    fault = 0;
    if (nu <= 0) {
        fault = -1;
        return 0.0L;
    }
    if (t == 0)
        return NormalCdf(-delta);
    const bool negative = t < 0;
    const Extended d = negative ? -delta : delta;
    const Extended at = std::fabs(t);
    if (delta == 0) {
        int betaFault = 0;
        const Extended r = IncompleteBeta(nu / 2.0L, 0.5L, nu / (nu + t * t), betaFault) / 2.0L;
        return negative ? r : 1.0L - r;
    }
    const Extended result = NormalCdf(-d) + mixtureSum(d, nu, at) / 2.0L;
    return negative ? 1.0L - result : result;
}

Extended NoncentralTQuantile(Extended delta, Extended nu, Extended p, int& fault) {
    fault = 0;
    if (nu <= 0) {
        fault = 1;
        return 0.0L;
    }
    if (!(p > 0 && p < 1)) {
        fault = 2;
        return 0.0L;
    }
    int cdfFault = 0;
    auto cdf = [&](Extended t) { return NoncentralTCdf(delta, nu, t, cdfFault); };
    auto widened = [](Extended end) { return std::fabs(end) >= 1.0L ? 0.1L * std::fabs(end) : 2.0L; };

    Extended lo = delta;
    Extended hi = delta;
    for (;;) {
        const Extended fLo = cdf(lo);
        const Extended fHi = cdf(hi);
        if (std::isnan(fLo) || std::isnan(fHi) || !std::isfinite(lo) || !std::isfinite(hi)) {
            fault = 9;
            return 0.0L;
        }
        const bool bracketed = fLo <= p && p <= fHi;
        if (p >= fHi) {
            lo = hi;
            hi = hi + widened(hi);
        }
        if (p <= fLo) {
            hi = lo;
            lo = lo - widened(lo);
        }
        if (bracketed)
            break;
    }
    const int passes = p <= 0.9999L ? 199 : 999;
    return numeric_detail::RegulaFalsiQuantile(cdf, p, lo, hi, passes);
}

} // namespace kolpex
