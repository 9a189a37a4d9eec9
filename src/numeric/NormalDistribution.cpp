// The standard normal distribution function and its quantile.
//
// NormalCdf: Hart et al.'s double-precision rational approximation 5666 in the form published by
// G. West, "Better approximations to cumulative normal functions" (Wilmott, 2005): a rational
// function times exp(-x^2/2) below the split, a continued fraction above it. Departures: the split
// is the literal 7.071 (not 10/sqrt(2) = 7.0710678...) and the result is exactly 0 or 1 beyond 37.
//
// NormalQuantile: M. J. Wichura, Algorithm AS 241 (PPND16), Applied Statistics 37 (1988), with its
// published coefficients. A probability outside (0, 1) gives 0, AS 241's fault result, without any
// other report.

#include "numeric/Distributions.h"
#include "numeric/NormalTail.h"
#include "numeric/NumericDetail.h"

#include <cmath>

namespace kolpex {

using numeric_detail::HartUpperTail;
using numeric_detail::Horner;

namespace {

// AS 241's coefficients (highest degree first); the denominators end in their constant 1.
constexpr Extended kCentralA[] = {
    2.5090809287301226727e3L, 3.3430575583588128105e4L, 6.7265770927008700853e4L, 4.5921953931549871457e4L,
    1.3731693765509461125e4L, 1.9715909503065514427e3L, 1.3314166789178437745e2L, 3.3871328727963666080e0L};
constexpr Extended kCentralB[] = {
    5.2264952788528545610e3L, 2.8729085735721942674e4L, 3.9307895800092710610e4L, 2.1213794301586595867e4L,
    5.3941960214247511077e3L, 6.8718700749205790830e2L, 4.2313330701600911252e1L, 1.0L};
constexpr Extended kIntermediateC[] = {7.74545014278341407640e-4L, 2.27238449892691845833e-2L,
                                       2.41780725177450611770e-1L, 1.27045825245236838258e0L,
                                       3.64784832476320460504e0L,  5.76949722146069140550e0L,
                                       4.63033784615654529590e0L,  1.42343711074968357734e0L};
constexpr Extended kIntermediateD[] = {1.05075007164441684324e-9L, 5.47593808499534494600e-4L,
                                       1.51986665636164571966e-2L, 1.48103976427480074590e-1L,
                                       6.89767334985100004550e-1L, 1.67638483018380384940e0L,
                                       2.05319162663775882187e0L,  1.0L};
constexpr Extended kTailE[] = {2.01033439929228813265e-7L, 2.71155556874348757815e-5L,
                               1.24266094738807843860e-3L, 2.65321895265761230930e-2L,
                               2.96560571828504891230e-1L, 1.78482653991729133580e0L,
                               5.46378491116411436990e0L,  6.65790464350110377720e0L};
constexpr Extended kTailF[] = {2.04426310338993978564e-15L, 1.42151175831644588870e-7L,
                               1.84631831751005468180e-5L,  7.86869131145613259100e-4L,
                               1.48753612908506148525e-2L,  1.36929880922735805310e-1L,
                               5.99832206555887937690e-1L,  1.0L};

} // namespace

Extended NormalCdf(Extended x) {
    const Extended a = std::fabs(x);
    if (a > 37.0L)
        return x > 0 ? 1.0L : 0.0L;
    const Extended tail = HartUpperTail(a, std::exp(-a * a / 2.0L));
    return x >= 0 ? 1.0L - tail : tail;
}

Extended NormalQuantile(Extended p) {
    const Extended q = p - 0.5L;
    if (std::fabs(q) <= 0.425L) {
        const Extended r = 0.180625L - q * q;
        return q * Horner(r, kCentralA) / Horner(r, kCentralB);
    }
    Extended r = q < 0 ? p : 1.0L - p;
    if (r <= 0)
        return 0.0L;
    r = std::sqrt(-std::log(r));
    Extended value;
    if (r <= 5.0L) {
        r -= 1.6L;
        value = Horner(r, kIntermediateC) / Horner(r, kIntermediateD);
    } else {
        r -= 5.0L;
        value = Horner(r, kTailE) / Horner(r, kTailF);
    }
    return q < 0 ? -value : value;
}

} // namespace kolpex
