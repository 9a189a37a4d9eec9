/*
 * Computes the Shapiro-Wilk coefficients, the statistic W and its significance, together or
 * separately according to the mode of the call. One template routine validates the sizes, then
 * hands over to the coefficient and significance helpers, or works through the sample itself for
 * W. Only the lower half of the coefficients is stored, and the upper half follows by symmetry.
 * Failures come back as a fault code beside results left at their starting values. The three
 * wrappers at the end size the buffers and fill in the call for a complete sample.
 */
#include "shapiro_wilk/ShapiroWilk.h"

#include "numeric/Distributions.h"

#include <algorithm>
#include <cmath>

namespace kolpex {

namespace {

// The published constants of AS R94.
constexpr Extended C1[6] = {0.0L, 0.221157L, -0.147981L, -2.071190L, 4.434685L, -2.706056L};
constexpr Extended C2[6] = {0.0L, 0.042981L, -0.293762L, -1.752461L, 5.682633L, -3.582633L};
// C3 and C4 give the mean and the log of the spread for n from 4 to 11, as polynomials in n; C5
// and C6 do the same above 11, in log n.
constexpr Extended C3[4] = {0.5440L, -0.39978L, 0.025054L, -6.714e-4L};
constexpr Extended C4[4] = {1.3822L, -0.77857L, 0.062767L, -0.0020322L};
constexpr Extended C5[4] = {-1.5861L, -0.31082L, -0.083751L, 0.0038915L};
constexpr Extended C6[3] = {-0.4803L, -0.082676L, 0.0030302L};
constexpr Extended G[2] = {-2.273L, 0.459L};
// Serves three purposes: the smallest range accepted, the tolerance when checking ascending order,
// and the significance returned when the small-sample transform has no value.
constexpr Extended SMALL = 1e-19L;
constexpr Extended TH = 0.375L;
constexpr Extended QTR = 0.25L;
constexpr Extended SQRTH = 0.707106781L;
constexpr Extended PI6 = 1.909859L;
constexpr Extended STQR = 1.047198L;

// c(1) + c(2) x + ... + c(k) x^(k-1), summed term by term with running powers of x.
template <std::size_t K> Extended poly(const Extended (&c)[K], Extended x) {
    Extended sum = c[0];
    Extended power = 1;
    for (std::size_t i = 1; i < K; ++i) {
        power *= x;
        sum += c[i] * power;
    }
    return sum;
}

// Zero would count as positive, but signedCoefficient() handles i = j itself and never passes it.
int signOf(int v) {
    return v >= 0 ? 1 : -1;
}

// a(1..n2) from the normal scores (a[i - 1] is a(i)).
template <typename Real> void coefficients(int n, std::span<Real> a) {
    const int nn2 = n / 2;
    // Two or three order statistics: the extremes carry -1/sqrt(2) and 1/sqrt(2) exactly.
    if (n == 2 || n == 3) {
        a[0] = static_cast<Real>(SQRTH);
        return;
    }
    const Extended an25 = static_cast<Extended>(n) + QTR;
    Extended summ2 = 0;
    for (int i = 1; i <= nn2; ++i) {
        // Quantile at (i - 0.375) / (n + 0.25); for n = 10 and i = 1 that is 0.625 / 10.25, about
        // 0.061. Scores of the lower half are negative.
        a[i - 1] = static_cast<Real>(NormalQuantile((static_cast<Extended>(i) - TH) / an25));
        const Extended m = a[i - 1];
        summ2 += m * m;
    }
    // Doubled for the mirrored upper half; the middle score of an odd sample is 0 and adds
    // nothing.
    summ2 *= 2;
    const Extended ssumm2 = std::sqrt(summ2);
    const Extended rsn = 1 / std::sqrt(static_cast<Extended>(n));
    const Extended m1 = a[0];
    const Extended a1 = poly(C1, rsn) - m1 / ssumm2;
    int first;
    Extended fac;
    // Above 5 observations the two outermost coefficients get a polynomial correction, for 4 and 5
    // only the first. fac then rescales the others so that the squares of all n coefficients sum
    // to 1.
    if (n > 5) {
        const Extended m2 = a[1];
        const Extended a2 = -m2 / ssumm2 + poly(C2, rsn);
        fac = std::sqrt((summ2 - 2 * m1 * m1 - 2 * m2 * m2) / (1 - 2 * a1 * a1 - 2 * a2 * a2));
        a[1] = static_cast<Real>(a2);
        first = 3;
    } else {
        fac = std::sqrt((summ2 - 2 * m1 * m1) / (1 - 2 * a1 * a1));
        first = 2;
    }
    a[0] = static_cast<Real>(a1);
    // The scores are negative, so the minus sign stores these coefficients as positive, like a(1).
    for (int i = first; i <= nn2; ++i)
        a[i - 1] = static_cast<Real>(-static_cast<Extended>(a[i - 1]) / fac);
}

// The coefficient of observation i (1-based) in a sample of n: a(i) for the lower half, -a(n+1-i)
// for the upper half, 0 for the middle of an odd sample.
template <typename Real> Extended signedCoefficient(std::span<Real> a, int i, int j) {
    // j is n + 1 - i, and the sign follows i - j: for n = 5, observation 1 gets -a(1), observation
    // 5 gets a(1) and observation 3 gets 0.
    return i != j ? signOf(i - j) * static_cast<Extended>(a[std::min(i, j) - 1]) : Extended{0};
}

Extended significance(int n, Extended w) {
    const Extended w1 = 1 - w;
    // Three observations have a closed form: W = 0.75 gives about 0 and W = 1 about 1. A smaller W
    // gives a negative value, about -0.107 for 0.7.
    if (n == 3)
        return PI6 * (std::asin(std::sqrt(w)) - STQR);
    // W = 1 leaves nothing below it under normality.
    if (w1 <= 0)
        return 1;
    Extended y = std::log(w1);
    const Extended xx = std::log(static_cast<Extended>(n));
    Extended m;
    Extended s;
    if (n > 11) {
        m = poly(C5, xx);
        s = std::exp(poly(C6, xx));
    } else {
        const Extended an = n;
        const Extended gamma = poly(G, an);
        // The logarithm below needs gamma - y above 0. For n = 4, gamma is -2.273 + 4 * 0.459 =
        // -0.437, so a W of about 0.354 or less ends here.
        if (y >= gamma)
            return SMALL;
        y = -std::log(gamma - y);
        m = poly(C3, an);
        s = std::exp(poly(C4, an));
    }
    // Upper tail, because a small W makes y large and must give a small significance.
    return 1 - NormalCdf((y - m) / s);
}

} // namespace

template <typename Real>
ShapiroWilkOutcome shapiroWilk(const ShapiroWilkCall& call, std::span<const Real> x, std::span<Real> a,
                               Extended& w, Extended& pw) {
    ShapiroWilkOutcome out;
    const int n = call.n;
    const int n1 = call.n1;
    pw = 1;
    // In SignificanceOnly mode w is the input and must not be overwritten.
    if (call.mode != ShapiroWilkMode::SignificanceOnly)
        w = 1;
    const int nn2 = n / 2;
    // These checks do not stop at the first failure, so the last one that applies decides the
    // code: n = 10, n1 = 11, n2 = 4 sets kSwShortA and then kSwN1AboveN. largeSample is filled in
    // even when a fault is returned.
    if (call.n2 < nn2)
        out.fault = kSwShortA;
    if (n1 < shapiroWilkFewest(call.mode))
        out.fault = kSwTooFew;
    out.largeSample = n > kShapiroWilkMaxAdvised;
    if (n1 > n)
        out.fault = kSwN1AboveN;
    if (out.fault != kSwOk)
        return out;

    if (call.mode == ShapiroWilkMode::CoefficientsOnly) {
        coefficients(n, a);
        return out;
    }
    if (call.mode == ShapiroWilkMode::SignificanceOnly) {
        pw = significance(n, w);
        return out;
    }

    if (!call.initialised)
        coefficients(n, a);
    // With n = 20, n1 = 3 leaves 17 / 20 = 0.85 censored and is refused, while n1 = 5 gives 0.75
    // and passes.
    if (static_cast<Extended>(n - n1) / n > 0.8L) {
        out.fault = kSwTooCensored;
        return out;
    }
    const Extended range = static_cast<Extended>(x[n1 - 1]) - static_cast<Extended>(x[0]);
    // Also protects the divisions by range below. A last value lower than the first stops here
    // too, before the order check.
    if (range < SMALL) {
        out.fault = kSwNoRange;
        return out;
    }
    Extended xx = x[0] / range;
    Extended sx = xx;
    Extended sa = -static_cast<Extended>(a[0]);
    // j counts down from n, not n1, so censored observations still hold their places and the
    // others keep the coefficients of the full sample.
    for (int i = 2, j = n - 1; i <= n1; ++i, --j) {
        const Extended xi = x[i - 1] / range;
        if (xx - xi > SMALL)
            out.fault = kSwNotAscending;
        sx += xi;
        if (i != j)
            sa += signedCoefficient(a, i, j);
        xx = xi;
    }
    if (out.fault != kSwOk)
        return out;

    // Sums become means for the second pass; for a complete sample the coefficients cancel in
    // pairs and sa is 0 up to rounding.
    sa /= n1;
    sx /= n1;
    Extended ssa = 0;
    Extended ssx = 0;
    Extended sax = 0;
    for (int i = 1, j = n; i <= n1; ++i, --j) {
        const Extended asa = signedCoefficient(a, i, j) - sa;
        const Extended xsx = x[i - 1] / range - sx;
        ssa += asa * asa;
        ssx += xsx * xsx;
        sax += asa * xsx;
    }
    const Extended ssassx = std::sqrt(ssa * ssx);
    // This is 1 - W, where W is the squared correlation between sample and coefficients: with ssa
    // * ssx = 1 and sax = 0.9 it is 0.1 * 1.9 = 0.19, so W = 0.81.
    const Extended w1 = (ssassx - sax) * (ssassx + sax) / (ssa * ssx);
    w = std::fabs(1 - w1);
    pw = significance(n, w);
    return out;
}

// The template body is visible only here, so another storage type needs its own instantiation
// line.
template ShapiroWilkOutcome shapiroWilk<Extended>(const ShapiroWilkCall&, std::span<const Extended>,
                                                  std::span<Extended>, Extended&, Extended&);
template ShapiroWilkOutcome shapiroWilk<double>(const ShapiroWilkCall&, std::span<const double>,
                                                std::span<double>, Extended&, Extended&);

ShapiroWilkResult shapiroWilkTest(std::span<const Extended> sorted) {
    ShapiroWilkResult r;
    const int n = static_cast<int>(sorted.size());
    // At least one element is allocated, and the resize below trims the result to n div 2, which
    // is none for a sample of 0 or 1.
    r.a.assign(static_cast<std::size_t>(std::max(n / 2, 1)), 0);
    const ShapiroWilkCall call{false, n, n, n / 2, ShapiroWilkMode::FullTest};
    const ShapiroWilkOutcome out = shapiroWilk<Extended>(call, sorted, r.a, r.w, r.pw);
    r.fault = out.fault;
    r.largeSample = out.largeSample;
    r.a.resize(static_cast<std::size_t>(n / 2));
    return r;
}

ShapiroWilkResult shapiroWilkCoefficients(int n) {
    ShapiroWilkResult r;
    r.a.assign(static_cast<std::size_t>(std::max(n / 2, 1)), 0);
    const ShapiroWilkCall call{false, n, n, n / 2, ShapiroWilkMode::CoefficientsOnly};
    const ShapiroWilkOutcome out = shapiroWilk<Extended>(call, {}, r.a, r.w, r.pw);
    r.fault = out.fault;
    r.largeSample = out.largeSample;
    // n comes straight from the caller and may be negative; without the lower bound the cast would
    // turn it into a huge size.
    r.a.resize(static_cast<std::size_t>(std::max(n / 2, 0)));
    return r;
}

ShapiroWilkResult shapiroWilkSignificance(int n, Extended w) {
    ShapiroWilkResult r;
    r.w = w;
    const ShapiroWilkCall call{false, n, n, n / 2, ShapiroWilkMode::SignificanceOnly};
    // Empty spans are enough because this mode returns before touching x or a. r.w goes in as the
    // given W and comes back unchanged.
    const ShapiroWilkOutcome out = shapiroWilk<Extended>(call, {}, std::span<Extended>{}, r.w, r.pw);
    r.fault = out.fault;
    r.largeSample = out.largeSample;
    return r;
}

} // namespace kolpex
