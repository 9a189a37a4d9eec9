// The studentized range quantile is computed by a faster evaluation of the same double sum and a
// faster walk over the same bracketing points; the critical values, which reports print with up to
// 15 significant digits, must not move. The reference below is the written method term by term (each
// term as exp(W0 + VW + R1 ln X), nodes q e^(hj) by exp, both normal tails by NormalCdf, the walks
// step by step) and the fast routine must agree with it to the rounding of the extended format: the
// distribution function within 2e-18, the quantile within 2e-16 relative over a dense grid, with the
// same fault codes.

#include "NumericTestSupport.h"

#include "numeric/Distributions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

using namespace kolpex;
using kolpex::test::relativeError;
using kolpex::test::WorstError;

namespace {

// ---- Reference of the written method: kept as written, never optimised -----------------------

Extended referenceTerm(Extended exponentBase, Extended r1, Extended x) {
    if (!(x > 0))
        return 0.0L;
    const Extended exponent = exponentBase + r1 * std::log(x);
    if (exponent < -80.0L)
        return 0.0L;
    return std::exp(exponent);
}

Extended referenceCdf(Extended q, Extended v, Extended r, int& fault) {
    constexpr Extended kStep = 0.45L;
    constexpr int kJMin = 3, kJMax = 15, kKMin = 7, kKMax = 15;
    constexpr Extended kCv[4] = {0.318309886L, -0.00268132716L, 0.00347222222L, 0.0833333333L};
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
    Extended c = std::log(r * g * 0.39894228L);
    Extended h = 0.0L;
    const bool chiQuadrature = v <= 1'000'000.0L;
    if (chiQuadrature) {
        h = kStep * std::pow(v, -0.5L);
        const Extended v2 = v / 2.0L;
        if (v == 1.0L)
            c = 0.193064705L;
        else if (v == 2.0L)
            c = 0.293525326L;
        else
            c = std::sqrt(v2) * kCv[0] / (1.0L + ((kCv[1] / v2 + kCv[2]) / v2 + kCv[3]) / v2);
        c = std::log(c * r * g * h);
    }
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
                const Extended pz = NormalCdf(-gk);
                pk = referenceTerm(w0, r1, NormalCdf(-(gk - q)) - pz);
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
                            const Extended pj =
                                referenceTerm(w0 + vw[jj], r1, NormalCdf(-(gk - qw[jj])) - pz);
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

Extended referenceQuantile(Extended p, Extended v, Extended r, int& fault) {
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
        const Extended value = referenceCdf(q, v, r, f);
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
        if (step == 10'000)
            return failed();
        q2 += 0.4L;
        if (q2 < 0)
            q2 = 1.0L;
        p2 = cdf(q2);
    }
    if (q2 < q1)
        q2 = q1 + 0.01L;
    Extended evaluatedQ2 = q2;
    for (int pass = 2; pass <= 18; ++pass) {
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
            const bool last = std::fabs(p1 - p) < 5.0L * 0.0001L;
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

// A dense grid over the callers' range, with the truncation switch at v = 7/8, a non-integral r
// (its power goes through exp and ln) and a non-integral v.
const Extended kMeans[] = {2, 3, 3.5L, 4, 5, 6, 7, 8, 9, 10, 12, 15, 20, 25, 30, 40, 50, 60, 75, 100};
const Extended kDegrees[] = {1,  2,  3,  4,  5,  6,  7,   7.5L, 8,    9,    10,   12,   15,
                             20, 24, 30, 40, 60, 90, 120, 500,  1000, 1e4L, 1e5L, 1e6L, 2e6L};
const Extended kProbabilities[] = {0.90L, 0.925L, 0.95L, 0.975L, 0.99L};

} // namespace

TEST(StudentizedRangeAgreement, QuantilesMatchTheWrittenMethod) {
    WorstError error("StudentizedRangeQuantile relative to the written method");
    for (Extended r : kMeans)
        for (Extended v : kDegrees)
            for (Extended p : kProbabilities) {
                int fault = -1, referenceFault = -1;
                const Extended q = StudentizedRangeQuantile(p, v, r, fault);
                const Extended reference = referenceQuantile(p, v, r, referenceFault);
                EXPECT_EQ(fault, referenceFault) << r << ' ' << v << ' ' << p;
                error.note(relativeError(q, reference), r, v, p);
            }
    error.expectAtMost(2e-16L);
}

TEST(StudentizedRangeAgreement, DistributionFunctionMatchesTheWrittenMethod) {
    WorstError error("StudentizedRangeCdf absolute difference from the written method");
    for (Extended r : kMeans)
        for (Extended v : kDegrees)
            for (Extended q : {0.05L, 0.7L, 2.0L, 3.9L, 6.5L, 12.0L, 40.0L, 400.0L}) {
                int fault = -1, referenceFault = -1;
                const Extended value = StudentizedRangeCdf(q, v, r, fault);
                const Extended reference = referenceCdf(q, v, r, referenceFault);
                EXPECT_EQ(fault, referenceFault);
                error.note(value - reference, r, v, q);
            }
    error.expectAtMost(2e-18L);
}
