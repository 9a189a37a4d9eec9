// The studentized range distribution: the upper critical values of Tukey's and the
// Student-Newman-Keuls tests.
//
// StudentizedRangeCdf: R. E. Lund and J. R. Lund, Algorithm AS 190 (PRTRNG), Applied Statistics 32
// (1983): a Gauss-Hermite-like double sum over the normal range integral (outer nodes around
// ln(r)/2) and the chi density of the error mean square (inner nodes around its mode), with the
// published truncation rules. Departures: VMAX = 1,000,000 (AS 190: 120), so the inner quadrature runs
// up to a million degrees of freedom; tighter truncation constants PCUTJ = 0.0000003 and
// PCUTK = 0.00001 when v <= 7; a term is taken as 0 when its exponent is below -80 (an underflow
// guard). X = Phi(GK) - Phi(GK - QW) is formed as the difference of two upper tails.
//
// StudentizedRangeStart: AS 190's QTRNG0 with the constant 0.8843 (published: 0.8832).
//
// StudentizedRangeQuantile: the system's own search on the distribution function: a bracket walked
// in steps of 0.4 from the starting value, then up to 17 secant passes with the stopping rule
// |P1 - p| < 5 PCUT, PCUT = 0.0001. r = 2 is sqrt(2) times the t quantile at (1 + p)/2.
// Departures, each closing a case where the written search never ends or answers a plainly wrong
// number: v < 1 with r = 2 gives 0 with fault 1 like every other r (the written form reaches the t
// quantile with 0 degrees of freedom, a not-a-number); a lower bracket pinned at 0.1 that still
// lies above p, and an upper bracket that passes 10,000 steps (q 4,000 above the start; p out
// of the distribution function's reach), end the search with fault 9 and result 0.

#include "numeric/Distributions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kolpex {

namespace {

constexpr Extended kStep = 0.45L;
constexpr Extended kVMax = 1'000'000.0L;
constexpr int kJMin = 3;
constexpr int kJMax = 15;
constexpr int kKMin = 7;
constexpr int kKMax = 15;
constexpr Extended kCv1 = 0.193064705L;
constexpr Extended kCv2 = 0.293525326L;
constexpr Extended kCv3 = 0.39894228L;
constexpr Extended kCv[4] = {0.318309886L, -0.00268132716L, 0.00347222222L, 0.0833333333L};
constexpr Extended kExponentFloor = -80.0L;

constexpr Extended kPcut = 0.0001L;
constexpr int kLastPass = 18;
// The walk from the starting value reaches q = 4174 (8547 steps) for r = 100, v = 1, p = 0.999, far
// beyond the tests' p <= 0.99; past 10,000 steps (q about 4,000 above the start) it gives up.
constexpr long kUpperBracketSteps = 10'000;

Extended upperNormalTail(Extended y) {
    return NormalCdf(-y);
}

// One term of the double sum, 0 where X <= 0 or the exponent underflows.
Extended rangeTerm(Extended exponentBase, Extended r1, Extended x) {
    if (!(x > 0))
        return 0.0L;
    const Extended exponent = exponentBase + r1 * std::log(x);
    if (exponent < kExponentFloor)
        return 0.0L;
    return std::exp(exponent);
}

} // namespace

Extended StudentizedRangeCdf(Extended q, Extended v, Extended r, int& fault) {
    fault = kFaultNone;
    if (v < 1.0L || r < 2.0L)
        fault = kFaultBadArguments;
    if (q <= 0 || fault == kFaultBadArguments)
        return 0.0L;

    const Extended pcutj = v > 7.0L ? 0.00003L : 0.0000003L;
    const Extended pcutk = v > 7.0L ? 0.0001L : 0.00001L;

    const Extended g = kStep * std::pow(r, -0.2L);
    const Extended gmid = std::log(r) / 2.0L;
    const Extended r1 = r - 1.0L;
    Extended c = std::log(r * g * kCv3);
    Extended h = 0.0L;
    const bool chiQuadrature = v <= kVMax;
    if (chiQuadrature) {
        h = kStep * std::pow(v, -0.5L);
        const Extended v2 = v / 2.0L;
        if (v == 1.0L)
            c = kCv1;
        else if (v == 2.0L)
            c = kCv2;
        else
            c = std::sqrt(v2) * kCv[0] / (1.0L + ((kCv[1] / v2 + kCv[2]) / v2 + kCv[3]) / v2);
        c = std::log(c * r * g * h);
    }

    // Inner nodes q e^(hj) and their log-weights, computed once per call on first use
    // (indices 0..14 for the steps +h, 15..29 for -h).
    std::array<Extended, 2 * kJMax> qw;
    std::array<Extended, 2 * kJMax> vw;
    qw.fill(-1.0L);

    Extended sum = 0.0L;
    Extended gstep = g;
    Extended pk1 = 1.0L;
    Extended pk2 = 1.0L;
    for (int k = 1; k <= kKMax; ++k) {
        gstep -= g;
        do {
            gstep = -gstep;
            const Extended gk = gmid + gstep;
            Extended pk = 0.0L;
            if (!(pk2 <= pcutk && k > kKMin)) {
                const Extended w0 = c - gk * gk / 2.0L;
                const Extended pz = upperNormalTail(gk);
                pk = rangeTerm(w0, r1, upperNormalTail(gk - q) - pz);
                if (chiQuadrature) {
                    for (int side = 0; side < 2; ++side) {
                        const int jump = side * kJMax;
                        for (int j = 1; j <= kJMax; ++j) {
                            const int jj = j + jump - 1;
                            if (!(qw[jj] > 0)) {
                                const Extended hj = h * j;
                                const Extended ehj = std::exp(hj);
                                qw[jj] = q * ehj;
                                vw[jj] = v * (hj + 0.5L - ehj * ehj / 2.0L);
                            }
                            const Extended pj = rangeTerm(w0 + vw[jj], r1, upperNormalTail(gk - qw[jj]) - pz);
                            pk += pj;
                            if (pj > pcutj)
                                continue;
                            if (jj + 1 > kJMin || k > kKMin)
                                break;
                        }
                        h = -h;
                    }
                }
            }
            sum += pk;
            if (k > kKMin && pk <= pcutk && pk1 <= pcutk)
                return sum;
            pk2 = pk1;
            pk1 = pk;
        } while (gstep > 0);
    }
    return sum;
}

Extended StudentizedRangeStart(Extended p, Extended v, Extended r) {
    Extended t = NormalQuantile(0.5L + 0.5L * p);
    if (v < 120.0L)
        t = t + (t * t * t + t) / v / 4.0L;
    Extended q = 0.8843L - 0.2368L * t;
    if (v < 120.0L)
        q = q - 1.214L / v + 1.208L * t / v;
    return t * (q * std::log(r - 1.0L) + 1.4142L);
}

Extended StudentizedRangeQuantile(Extended p, Extended v, Extended r, int& fault) {
    if (r == 2.0L && v >= 1.0L) {
        const Extended df =
            std::min(std::trunc(v), static_cast<Extended>(std::numeric_limits<std::int32_t>::max()));
        return std::sqrt(2.0L) * StudentTQuantile(static_cast<std::int32_t>(df), p / 2.0L + 0.5L);
    }
    fault = kFaultNone;
    if (v < 1.0L || r < 2.0L) {
        fault = kFaultBadArguments;
        return 0.0L;
    }

    bool cdfFault = false;
    auto cdf = [&](Extended q) {
        int f = kFaultNone;
        const Extended value = StudentizedRangeCdf(q, v, r, f);
        cdfFault = cdfFault || f != kFaultNone;
        return value;
    };
    auto failed = [&] {
        fault = kFaultInSearch;
        return 0.0L;
    };

    Extended q1 = StudentizedRangeStart(p, v, r);
    Extended p1 = cdf(q1);
    while (p1 >= p) {
        const bool pinned = q1 == 0.1L;
        q1 -= 0.4L;
        if (q1 < 0)
            q1 = 0.1L;
        if (pinned && q1 == 0.1L)
            return failed();
        p1 = cdf(q1);
    }
    if (cdfFault)
        return failed();
    Extended result = q1;

    Extended q2 = q1 + 0.5L;
    Extended p2 = cdf(q2);
    for (long step = 0; p2 <= p; ++step) {
        if (step == kUpperBracketSteps)
            return failed();
        q2 += 0.4L;
        if (q2 < 0)
            q2 = 1.0L;
        p2 = cdf(q2);
    }
    if (q2 < q1)
        q2 = q1 + 0.01L;

    // The pass recomputes P2 at Q2; Q2 often has not moved since the last pass, and the distribution
    // function is pure, so the previous value is reused then.
    Extended evaluatedQ2 = q2;
    for (int pass = 2; pass <= kLastPass; ++pass) {
        if (q2 != evaluatedQ2) {
            p2 = cdf(q2);
            evaluatedQ2 = q2;
        }
        if (cdfFault)
            return failed();
        const Extended e1 = p1 - p;
        const Extended e2 = p2 - p;
        if (e2 != e1)
            result = (e2 * q1 - e1 * q2) / (e2 - e1);
        if (std::fabs(e1) >= std::fabs(e2)) {
            q1 = q2;
            p1 = p2;
            q2 = result;
        } else {
            const bool last = std::fabs(p1 - p) < 5.0L * kPcut;
            q1 = result;
            p1 = cdf(result);
            if (cdfFault)
                return failed();
            if (last)
                break;
        }
    }
    return result;
}

} // namespace kolpex
