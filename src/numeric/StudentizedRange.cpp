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
// of the distribution function's reach), end the search with fault 9 and result 0; so does a
// downward walk that no longer moves (a starting value so large that q - 0.4 = q, or not a number:
// the written walk never ends there) or that passes 100,000,000 steps.
//
// How it is evaluated (the same numbers, faster): every part of the double sum that does not depend
// on q (the outer nodes with their weights and normal tails, the inner nodes' factors e^(hj) and
// weights e^VW) is computed once per (v, r) and kept while the quantile search evaluates the sum at
// many q; each term is weight * X^(r-1), the power by squaring when r is whole, instead of exp(W0 +
// VW + (r-1) ln X); the terms' normal tails take a faster exponential and a shorter evaluation of
// the same rational function (within a few units in the last place of NormalCdf), a tail that only
// reaches X through 1 - tail is taken in double precision where that cannot move 1 - tail, and not
// at all where 1 - tail rounds to 1. The regrouping moves a term by a few units in the last place
// of the extended format: the distribution function stays within 1e-18 of the written method's, the
// quantile within 1e-16 relative. The walks that bracket the quantile test the same points as the
// written step-by-step walk, but after the first few steps they double their stride and then
// bisect: the distribution function is non-decreasing in q (every term grows with q, and so does
// the set of terms the truncation keeps), so the first point past p is the same one.

#include "numeric/Distributions.h"
#include "numeric/NormalTail.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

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
// A term whose exponent lies below -80 is taken as 0.
constexpr double kTermFloor = 1.8048513878454153e-35; // e^-80

constexpr Extended kPcut = 0.0001L;
constexpr int kLastPass = 18;
// The walk from the starting value reaches q = 4174 (8547 steps) for r = 100, v = 1, p = 0.999, far
// beyond the tests' p <= 0.99; past 10,000 steps (q about 4,000 above the start) it gives up.
constexpr long kUpperBracketSteps = 10'000;
// The downward walk has no limit in the written search; q 40,000,000 below the start is far beyond
// any starting value of sensible arguments.
constexpr long kLowerBracketSteps = 100'000'000;
// Steps the walks take one at a time before they start to double their stride.
constexpr long kSingleSteps = 3;

// Below y = -9.5 the upper tail NormalCdf(-y) = 1 - t with t < 1.1e-21, under half a unit in the
// last place of the extended format below 1, so it is exactly 1.
constexpr Extended kTailIsOneBelow = -9.5L;

// Below y = -5 the tail t of NormalCdf(-y) = 1 - t is under 3e-7: its double-precision value is
// within 1e-21 of the extended one, a fiftieth of a unit in the last place of 1 - t.
constexpr Extended kTailInDoubleBelow = -5.0L;

// NormalCdf(-y) with the faster exponential.
[[gnu::always_inline]] inline Extended termNormalTail(Extended y) {
    if (y < kTailIsOneBelow)
        return 1.0L;
    if (y < kTailInDoubleBelow)
        return 1.0L - numeric_detail::HartUpperTailInDouble(-static_cast<double>(y));
    const Extended a = std::fabs(y);
    if (a > 37.0L)
        return y < 0 ? 1.0L : 0.0L;
    const Extended tail =
        numeric_detail::HartUpperTailOfMany(a, numeric_detail::ExpNonPositive(-a * a / 2.0L));
    return y <= 0 ? 1.0L - tail : tail;
}

[[gnu::always_inline]] inline Extended wholePower(Extended x, std::uint32_t n) {
    Extended result = 1.0L;
    for (;;) {
        if ((n & 1U) != 0)
            result *= x;
        n >>= 1U;
        if (n == 0)
            return result;
        x *= x;
    }
}

// The double sum for one (v, r), evaluated at any q.
class RangeSum {
public:
    RangeSum(Extended v, Extended r);
    Extended at(Extended q);

private:
    // Outer nodes in the order the sum visits them: gmid, gmid + g, gmid - g, gmid + 2g, ...
    static constexpr std::size_t kOuterNodes = 1 + 2 * (kKMax - 1);
    // Inner nodes: j = 1 ... 15 with +h, then with -h.
    static constexpr std::size_t kInnerNodes = 2 * kJMax;

    struct OuterNode {
        Extended weight = 0;         // e^W0
        Extended tail = 0;           // the upper normal tail at the node
        Extended saturatedPower = 0; // X^(r-1) where the other tail is 1
    };
    struct InnerNode {
        Extended factor = 0; // e^(hj): the node is q e^(hj)
        Extended weight = 0; // e^VW
    };

    // Where an outer and an inner node meet: the product of their weights, and the inner factor.
    struct NodePair {
        Extended weight;
        Extended factor;
    };

    const OuterNode& outer(std::size_t index, Extended gk);
    const InnerNode& inner(std::size_t index, Extended hj);
    const NodePair& pair(std::size_t outerIndex, std::size_t innerIndex, Extended hj);
    // X^(r-1), 0 where X <= 0.
    [[gnu::always_inline]] Extended power(Extended x) const;
    // weight * X^(r-1) with X = NormalCdf(-y) - (the node's tail), 0 where X <= 0 or the term lies
    // below the floor.
    [[gnu::always_inline]] Extended term(Extended weight, Extended y, const OuterNode& node) const;

    Extended v_;
    Extended r1_;
    std::uint32_t wholeR1_ = 0; // r - 1 when whole and in range, else 0
    Extended pcutj_;
    Extended pcutk_;
    Extended g_;
    Extended gmid_;
    Extended c_;
    Extended expC_;
    Extended h_ = 0.0L;
    bool chiQuadrature_;
    std::array<OuterNode, kOuterNodes> outer_{};
    std::array<bool, kOuterNodes> outerKnown_{};
    std::array<InnerNode, kInnerNodes> inner_{};
    std::array<bool, kInnerNodes> innerKnown_{};
    std::array<std::array<NodePair, kInnerNodes>, kOuterNodes> pairs_;
    std::array<std::array<bool, kInnerNodes>, kOuterNodes> pairKnown_{};
};

RangeSum::RangeSum(Extended v, Extended r)
    : v_(v), r1_(r - 1.0L), pcutj_(v > 7.0L ? 0.00003L : 0.0000003L), pcutk_(v > 7.0L ? 0.0001L : 0.00001L),
      g_(kStep * std::pow(r, -0.2L)), gmid_(std::log(r) / 2.0L), c_(std::log(r * g_ * kCv3)),
      chiQuadrature_(v <= kVMax) {
    if (r1_ >= 1.0L && r1_ <= 1e9L && r1_ == std::trunc(r1_))
        wholeR1_ = static_cast<std::uint32_t>(r1_);
    if (chiQuadrature_) {
        h_ = kStep * std::pow(v, -0.5L);
        const Extended v2 = v / 2.0L;
        Extended c;
        if (v == 1.0L)
            c = kCv1;
        else if (v == 2.0L)
            c = kCv2;
        else
            c = std::sqrt(v2) * kCv[0] / (1.0L + ((kCv[1] / v2 + kCv[2]) / v2 + kCv[3]) / v2);
        c_ = std::log(c * r * g_ * h_);
    }
    expC_ = std::exp(c_);
}

const RangeSum::OuterNode& RangeSum::outer(std::size_t index, Extended gk) {
    OuterNode& node = outer_[index];
    if (!outerKnown_[index]) {
        node.weight = expC_ * numeric_detail::ExpNonPositive(-gk * gk / 2.0L);
        node.tail = termNormalTail(gk);
        node.saturatedPower = power(1.0L - node.tail);
        outerKnown_[index] = true;
    }
    return node;
}

const RangeSum::InnerNode& RangeSum::inner(std::size_t index, Extended hj) {
    InnerNode& node = inner_[index];
    if (!innerKnown_[index]) {
        // The weight's exponent cancels to about v h^2 j^2, so e^(hj) is taken as exactly as the
        // library can.
        node.factor = std::exp(hj);
        // hj + 1/2 - e^(2hj)/2 <= 0 for every hj.
        node.weight = numeric_detail::ExpNonPositive(v_ * (hj + 0.5L - node.factor * node.factor / 2.0L));
        innerKnown_[index] = true;
    }
    return node;
}

inline const RangeSum::NodePair& RangeSum::pair(std::size_t outerIndex, std::size_t innerIndex, Extended hj) {
    NodePair& nodes = pairs_[outerIndex][innerIndex];
    if (!pairKnown_[outerIndex][innerIndex]) {
        const InnerNode& in = inner(innerIndex, hj);
        nodes = {outer_[outerIndex].weight * in.weight, in.factor};
        pairKnown_[outerIndex][innerIndex] = true;
    }
    return nodes;
}

inline Extended RangeSum::power(Extended x) const {
    if (!(x > 0))
        return 0.0L;
    return wholeR1_ != 0 ? wholePower(x, wholeR1_) : std::exp(r1_ * std::log(x));
}

inline Extended RangeSum::term(Extended weight, Extended y, const OuterNode& node) const {
    const Extended xPower = y < kTailIsOneBelow ? node.saturatedPower : power(termNormalTail(y) - node.tail);
    const Extended value = weight * xPower;
    return value < kTermFloor ? 0.0L : value;
}

Extended RangeSum::at(Extended q) {
    Extended sum = 0.0L;
    Extended gstep = g_;
    Extended pk1 = 1.0L;
    Extended pk2 = 1.0L;
    std::size_t node = 0;
    for (int k = 1; k <= kKMax; ++k) {
        gstep -= g_;
        do {
            gstep = -gstep;
            const Extended gk = gmid_ + gstep;
            Extended pk = 0.0L;
            if (!(pk2 <= pcutk_ && k > kKMin)) {
                const OuterNode& o = outer(node, gk);
                pk = term(o.weight, gk - q, o);
                if (chiQuadrature_) {
                    for (int side = 0; side < 2; ++side) {
                        const int jump = side * kJMax;
                        const Extended h = side == 0 ? h_ : -h_;
                        for (int j = 1; j <= kJMax; ++j) {
                            const int jj = j + jump - 1;
                            const NodePair& nodes = pair(node, static_cast<std::size_t>(jj), h * j);
                            const Extended pj = term(nodes.weight, gk - q * nodes.factor, o);
                            pk += pj;
                            if (pj > pcutj_)
                                continue;
                            if (jj + 1 > kJMin || k > kKMin)
                                break;
                        }
                    }
                }
            }
            ++node;
            sum += pk;
            if (k > kKMin && pk <= pcutk_ && pk1 <= pcutk_)
                return sum;
            pk2 = pk1;
            pk1 = pk;
        } while (gstep > 0);
    }
    return sum;
}

struct WalkPoint {
    Extended q;
    Extended value; // the distribution function at q
};

// A bracketing walk of the quantile search: q_0 = start, q_(i+1) = step(q_i), ending at index
// lastIndex or where a step no longer moves q (moves(q_i, q_(i+1)) false). Gives the first point
// where passed(distribution function) holds, or nothing when no point of the walk passes; passed
// must stay true along the walk once it holds. No point is evaluated twice.
template <class Step, class Moves, class Passed>
std::optional<WalkPoint> firstPassing(RangeSum& sum, Extended start, long lastIndex, Step step, Moves moves,
                                      Passed passed) {
    // Moves (index, q) forward to `target`; false when the walk ends first, (index, q) at its end.
    auto advance = [&](long& index, Extended& q, long target) {
        while (index < target) {
            if (index == lastIndex)
                return false;
            const Extended next = step(q);
            if (!moves(q, next))
                return false;
            q = next;
            ++index;
        }
        return true;
    };
    Extended value = 0.0L;
    auto passesAt = [&](Extended q) {
        value = sum.at(q);
        return passed(value);
    };

    long lo = 0;
    Extended qLo = start;
    if (passesAt(start))
        return WalkPoint{start, value};
    long hi = 0;
    Extended qHi = start;
    for (long stride = 1;; stride = lo < kSingleSteps ? 1 : 2 * stride) {
        hi = lo;
        qHi = qLo;
        const bool reached = advance(hi, qHi, lo + stride);
        if (hi == lo)
            return std::nullopt;
        if (passesAt(qHi))
            break;
        if (!reached)
            return std::nullopt;
        lo = hi;
        qLo = qHi;
    }
    Extended valueHi = value;
    while (hi - lo > 1) {
        long mid = lo;
        Extended qMid = qLo;
        advance(mid, qMid, lo + (hi - lo) / 2);
        if (passesAt(qMid)) {
            hi = mid;
            qHi = qMid;
            valueHi = value;
        } else {
            lo = mid;
            qLo = qMid;
        }
    }
    return WalkPoint{qHi, valueHi};
}

} // namespace

Extended StudentizedRangeCdf(Extended q, Extended v, Extended r, int& fault) {
    fault = kFaultNone;
    if (v < 1.0L || r < 2.0L)
        fault = kFaultBadArguments;
    if (q <= 0 || fault == kFaultBadArguments)
        return 0.0L;
    return RangeSum(v, r).at(q);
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
    auto failed = [&] {
        fault = kFaultInSearch;
        return 0.0L;
    };
    // With v and r checked the distribution function cannot fault.
    RangeSum sum(v, r);

    // Down in steps of 0.4 (held at 0.1 above 0) to the first point below p.
    const std::optional<WalkPoint> below = firstPassing(
        sum, StudentizedRangeStart(p, v, r), kLowerBracketSteps,
        [](Extended q) {
            q -= 0.4L;
            return q < 0 ? 0.1L : q;
        },
        [](Extended from, Extended to) { return to < from; }, [&](Extended value) { return !(value >= p); });
    if (!below)
        return failed();
    Extended q1 = below->q;
    Extended p1 = below->value;
    Extended result = q1;

    // Up from 0.5 above it, in steps of 0.4, to the first point above p.
    const std::optional<WalkPoint> above = firstPassing(
        sum, q1 + 0.5L, kUpperBracketSteps,
        [](Extended q) {
            q += 0.4L;
            return q < 0 ? 1.0L : q;
        },
        [](Extended from, Extended to) { return to > from; }, [&](Extended value) { return !(value <= p); });
    if (!above)
        return failed();
    Extended q2 = above->q;
    Extended p2 = above->value;
    if (q2 < q1)
        q2 = q1 + 0.01L;

    // The pass recomputes P2 at Q2; Q2 often has not moved since the last pass, and the distribution
    // function is pure, so the previous value is reused then.
    Extended evaluatedQ2 = q2;
    for (int pass = 2; pass <= kLastPass; ++pass) {
        if (q2 != evaluatedQ2) {
            p2 = sum.at(q2);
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
            // The written pass evaluates the new point before it stops; that value is never used.
            if (std::fabs(p1 - p) < 5.0L * kPcut)
                break;
            q1 = result;
            p1 = sum.at(result);
        }
    }
    return result;
}

} // namespace kolpex
