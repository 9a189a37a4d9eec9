/*
 * Computes the intervals for one sample's mean, variance, standard deviation and CV. The last
 * three take a ChiSquarePair made beforehand by chiSquarePair with n - 1 degrees of freedom, so
 * one pair can serve them all; meanInterval looks up its own Student quantile.
 */
#include "estimation/SingleSampleIntervals.h"

#include "numeric/Distributions.h"

#include <algorithm>
#include <cmath>

namespace kolpex {

namespace {

// The distribution routines take 32-bit degrees of freedom; beyond that range the quantiles no
// longer change in any printed digit.
std::int32_t dfArgument(std::int64_t nu) {
    return static_cast<std::int32_t>(std::min<std::int64_t>(nu, INT32_MAX));
}

} // namespace

ChiSquarePair chiSquarePair(std::int64_t nu, Extended alpha, bool wilsonHilferty) {
    // The Wilson-Hilferty routine takes the probability first and floating-point degrees of
    // freedom, so this branch needs no 32-bit cap.
    if (wilsonHilferty)
        return {ChiSquareQuantileWH(1 - alpha / 2, static_cast<Extended>(nu)),
                ChiSquareQuantileWH(alpha / 2, static_cast<Extended>(nu))};
    return {ChiSquareQuantile(dfArgument(nu), 1 - alpha / 2), ChiSquareQuantile(dfArgument(nu), alpha / 2)};
}

Interval meanInterval(Extended mean, Extended variance, std::int64_t n, Extended alpha) {
    const Extended t = StudentTQuantile(dfArgument(n - 1), 1 - alpha / 2);
    const Extended half = t * std::sqrt(variance / static_cast<Extended>(n));
    return {mean - half, mean + half};
}

Interval varianceInterval(Extended variance, std::int64_t n, const ChiSquarePair& q) {
    const auto nu = static_cast<Extended>(n - 1);
    // The larger quantile u1 yields the lower limit. With variance 4, n = 10 and alpha 0.05, u1 is
    // about 19.02 and u2 about 2.70, giving roughly [1.89; 13.33].
    return {nu * variance / q.u1, nu * variance / q.u2};
}

Interval standardDeviationInterval(Extended sd, std::int64_t n, const ChiSquarePair& q) {
    const auto nu = static_cast<Extended>(n - 1);
    return {sd * std::sqrt(nu / q.u1), sd * std::sqrt(nu / q.u2)};
}

Interval cvInterval(Extended K, std::int64_t n, const ChiSquarePair& q) {
    const auto N = static_cast<Extended>(n);
    const Extended nu = N - 1;
    const auto limit = [&](Extended u) { return K / std::sqrt(((u + 2) / N - 1) * K * K + u / nu); };
    return {limit(q.u1), limit(q.u2)};
}

} // namespace kolpex
