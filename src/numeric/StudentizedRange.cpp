// The studentized range distribution: the upper critical values of Tukey's and the
// Student-Newman-Keuls tests.
//
// StudentizedRangeCdf: R. E. Lund and J. R. Lund, Algorithm AS 190 (PRTRNG), Applied Statistics 32
// (1983): a Gauss-Hermite-like double sum over the normal range integral (outer nodes around
// ln(r)/2) and the chi density of the error mean square (inner nodes around its mode), with the
// published truncation rules. Departures: VMAX = 1,000,000 (AS 190: 120), so the inner quadrature runs
// up to a million degrees of freedom; tighter truncation constants PCUTJ = 0.0000003 and
// PCUTK = 0.00001 when v <= 7; a term is taken as 0 when its exponent is below -80 (an underflow
// guard).
//
// Evaluation: each term is formed as e^(W0) e^(VW) X^R1 in double precision, with X from the normal
// tails of NormalCdf's own formula and X^R1 by repeated squaring for whole r; the nodes and weights,
// which do not depend on q, are computed once per quantile search. Over a dense grid of r, v and p
// the quantiles stay within 2e-13 relative of the sum evaluated term by term in extended precision
// as written (tests/numeric/StudentizedRangeAgreementTest.cpp), far below the method's own error.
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
#include <cstddef>
#include <cstdint>
#include <iterator>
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
const double kTermFloor = std::exp(-80.0);

constexpr Extended kPcut = 0.0001L;
constexpr int kLastPass = 18;
// The walk from the starting value reaches q = 4174 (8547 steps) for r = 100, v = 1, p = 0.999, far
// beyond the tests' p <= 0.99; past 10,000 steps (q about 4,000 above the start) it gives up.
constexpr long kUpperBracketSteps = 10'000;

// The terms of the double sum are formed in double precision: each is about 1e-16 relative of its
// extended value, and the quantiles stay within 2e-13 relative of an all-extended sum
// (tests/numeric/StudentizedRangeAgreementTest.cpp measures this over a dense grid) at a fifth of
// the cost. The normal tail is the one NormalCdf computes: Hart's rational function (5666) below the
// literal split 7.071, the continued fraction above, and 0 beyond 37.
constexpr double kHartNumerator[] = {0.03526249659989109, 0.7003830644436881, 6.37396220353165,
                                     33.912866078383,     112.0792914978709,  221.2135961699311,
                                     220.2068679123761};
constexpr double kHartDenominator[] = {0.08838834764831844, 1.755667163182642, 16.06417757920695,
                                       86.78073220294608,   296.5642487796737, 637.3336333788311,
                                       793.8265125199484,   440.4137358247522};

// (...(c[0] x + c[1]) x ...) x + c[Last], unrolled at compile time (the tail is formed for most
// terms of the sum, and the loop's own bookkeeping cost as much as its products).
template <std::size_t Last, std::size_t N> double hornerDouble(double x, const double (&c)[N]) {
    if constexpr (Last == 0)
        return c[0];
    else
        return hornerDouble<Last - 1>(x, c) * x + c[Last];
}

// The upper normal tail at a >= 0.
double normalTail(double a) {
    if (a > 37.0)
        return 0.0;
    const double e = std::exp(-a * a / 2.0);
    if (a < 7.071)
        return e * hornerDouble<std::size(kHartNumerator) - 1>(a, kHartNumerator) /
               hornerDouble<std::size(kHartDenominator) - 1>(a, kHartDenominator);
    return e / 2.506628274631 / (a + 1.0 / (a + 2.0 / (a + 3.0 / (a + 4.0 / (a + 0.65)))));
}

// Phi(upper) - Phi(lower) for a fixed lower and any upper > lower, from the tails on each side so
// that a mass far out in one tail keeps its digits. The tail at the lower end, normalTail(|lower|),
// is given.
//
// An upper end far enough out changes nothing in double precision, and its tail (an exponential
// and a continued fraction) is not formed: the tail ratio T(b)/T(a) is at most e^-((b^2 - a^2)/2)
// for 0 <= a < b, so b^2 >= a^2 + 80 puts T(b) below 2^-55 T(a), under half a unit in the last
// place of T(a), and b^2 >= 80 puts it below 2^-54, so that 1 - T(b) rounds to 1. The result is
// then the very number the subtraction would give.
class NormalMassAbove {
public:
    NormalMassAbove(double lower, double lowerTail)
        : lower_(lower), lowerTail_(lowerTail), negligibleSquare_((lower > 0 ? lower * lower : 0.0) + 80.0) {}

    double operator()(double upper) const {
        if (upper > 0 && upper * upper >= negligibleSquare_)
            return lower_ >= 0 ? lowerTail_ : 1.0 - lowerTail_;
        if (lower_ >= 0)
            return lowerTail_ - normalTail(upper);
        if (upper <= 0)
            return normalTail(-upper) - lowerTail_;
        return 1.0 - normalTail(upper) - lowerTail_;
    }

private:
    double lower_;
    double lowerTail_;
    double negligibleSquare_;
};

// x^n for a whole n >= 1 by repeated squaring: a dozen products instead of a logarithm and an
// exponential, and no less accurate (the relative error grows with n as that of exp(n ln x) does).
double wholePower(double x, std::uint32_t n) {
    double result = 1.0;
    for (;;) {
        if (n & 1u)
            result *= x;
        n >>= 1;
        if (n == 0)
            return result;
        x *= x;
    }
}

// X^R1 of one term. Callers pass whole numbers of means, which take the product form; any other
// r keeps exp(R1 ln X). The last X is remembered: far out in q the inner nodes lie beyond the
// normal's reach and X = 1 - PZ repeats node after node.
class RangePower {
public:
    explicit RangePower(Extended r1)
        : r1_(static_cast<double>(r1)), whole_(r1 >= 1.0L && r1 <= 1e6L && r1 == std::trunc(r1)),
          n_(whole_ ? static_cast<std::uint32_t>(r1) : 0u) {}

    double operator()(double x) {
        if (x == lastX_)
            return lastPower_;
        lastX_ = x;
        lastPower_ = whole_ ? wholePower(x, n_) : std::exp(r1_ * std::log(x));
        return lastPower_;
    }

private:
    double r1_;
    bool whole_;
    std::uint32_t n_;
    double lastX_ = -1.0;
    double lastPower_ = 0.0;
};

// One term of the double sum, e^(W0 + VW) X^R1 with the two exponentials given and
// X = Phi(node - GK) - Phi(-GK); 0 where X <= 0 or the term lies below e^-80. Since X <= 1, a
// weight already below the floor needs no X at all.
double rangeTerm(double weight, double gk, const NormalMassAbove& mass, double node, RangePower& power) {
    if (weight < kTermFloor)
        return 0.0;
    const double x = mass(node - gk);
    if (!(x > 0))
        return 0.0;
    const double term = weight * power(x);
    return term < kTermFloor ? 0.0 : term;
}

// The double sum for one (v, r). Its nodes do not depend on q: the outer nodes GK with their
// weights e^(W0) and lower normal tails, and the inner nodes e^(hj) with their weights e^(VW), are
// computed on first use and kept, so the quantile search, which evaluates the sum at one (v, r)
// many times, computes each exponential once. The values are those a fresh call would compute.
class RangeQuadrature {
public:
    RangeQuadrature(Extended v, Extended r)
        : v_(v), pcutj_(v > 7.0L ? 0.00003L : 0.0000003L), pcutk_(v > 7.0L ? 0.0001L : 0.00001L),
          g_(kStep * std::pow(r, -0.2L)), gmid_(std::log(r) / 2.0L), chiQuadrature_(v <= kVMax),
          power_(r - 1.0L) {
        c_ = std::log(r * g_ * kCv3);
        if (chiQuadrature_) {
            h_ = kStep * std::pow(v, -0.5L);
            const Extended v2 = v / 2.0L;
            if (v == 1.0L)
                c_ = kCv1;
            else if (v == 2.0L)
                c_ = kCv2;
            else
                c_ = std::sqrt(v2) * kCv[0] / (1.0L + ((kCv[1] / v2 + kCv[2]) / v2 + kCv[3]) / v2);
            c_ = std::log(c_ * r * g_ * h_);
        }
    }

    // P(Q(r, v) <= q) for q > 0.
    Extended cdf(Extended q) {
        // Inner nodes q e^(hj), indices 0..14 for the steps +h, 15..29 for -h, formed per call on
        // first use from the kept e^(hj).
        std::array<double, 2 * kJMax> qw;
        qw.fill(-1.0);

        Extended sum = 0.0L;
        Extended gstep = g_;
        Extended pk1 = 1.0L;
        Extended pk2 = 1.0L;
        int node = 0;
        for (int k = 1; k <= kKMax; ++k) {
            gstep -= g_;
            do {
                gstep = -gstep;
                const OuterNode& outer = outerNode(node++, gstep);
                Extended pk = 0.0L;
                if (!(pk2 <= pcutk_ && k > kKMin)) {
                    const NormalMassAbove mass(-outer.gk, outer.lowerTail);
                    pk = rangeTerm(outer.expW0, outer.gk, mass, static_cast<double>(q), power_);
                    if (chiQuadrature_) {
                        for (int side = 0; side < 2; ++side) {
                            const int jump = side * kJMax;
                            for (int j = 1; j <= kJMax; ++j) {
                                const int jj = j + jump - 1;
                                if (!(qw[jj] > 0))
                                    qw[jj] = static_cast<double>(q * innerNode(jj, j, side).ehj);
                                const Extended pj =
                                    rangeTerm(outer.expW0 * inner_[jj].expVw, outer.gk, mass, qw[jj], power_);
                                pk += pj;
                                if (pj > pcutj_)
                                    continue;
                                if (jj + 1 > kJMin || k > kKMin)
                                    break;
                            }
                        }
                    }
                }
                sum += pk;
                if (k > kKMin && pk <= pcutk_ && pk1 <= pcutk_)
                    return sum;
                pk2 = pk1;
                pk1 = pk;
            } while (gstep > 0);
        }
        return sum;
    }

private:
    struct OuterNode {
        bool ready = false;
        double gk = 0, expW0 = 0, lowerTail = 0;
    };
    struct InnerNode {
        bool ready = false;
        Extended ehj = 0;
        double expVw = 0;
    };

    // GK = GMID + GSTEP runs through the same sequence on every call, so the n-th is kept.
    const OuterNode& outerNode(int n, Extended gstep) {
        OuterNode& outer = outer_[static_cast<std::size_t>(n)];
        if (!outer.ready) {
            const Extended gk = gmid_ + gstep;
            outer.gk = static_cast<double>(gk);
            outer.expW0 = std::exp(static_cast<double>(c_ - gk * gk / 2.0L));
            outer.lowerTail = normalTail(std::fabs(outer.gk));
            outer.ready = true;
        }
        return outer;
    }

    const InnerNode& innerNode(int jj, int j, int side) {
        InnerNode& inner = inner_[static_cast<std::size_t>(jj)];
        if (!inner.ready) {
            const Extended hj = (side == 0 ? h_ : -h_) * j;
            inner.ehj = std::exp(hj);
            inner.expVw = std::exp(static_cast<double>(v_ * (hj + 0.5L - inner.ehj * inner.ehj / 2.0L)));
            inner.ready = true;
        }
        return inner;
    }

    Extended v_;
    Extended pcutj_, pcutk_;
    Extended g_, gmid_, c_;
    Extended h_ = 0.0L;
    bool chiQuadrature_;
    RangePower power_;
    std::array<OuterNode, 2 * kKMax> outer_{};
    std::array<InnerNode, 2 * kJMax> inner_{};
};

} // namespace

Extended StudentizedRangeCdf(Extended q, Extended v, Extended r, int& fault) {
    fault = kFaultNone;
    if (v < 1.0L || r < 2.0L)
        fault = kFaultBadArguments;
    if (q <= 0 || fault == kFaultBadArguments)
        return 0.0L;
    return RangeQuadrature(v, r).cdf(q);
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

    // With v and r valid the distribution function has no fault to report (q <= 0 is 0), so the
    // search's fault 9 comes only from a bracket it cannot close.
    RangeQuadrature quadrature(v, r);
    auto cdf = [&](Extended q) { return q <= 0 ? 0.0L : quadrature.cdf(q); };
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
            if (last)
                break;
        }
    }
    return result;
}

} // namespace kolpex
