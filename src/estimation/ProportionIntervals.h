#pragma once

#include "estimation/Interval.h"

#include <array>
#include <cstdint>

namespace kolpex {

// The eight intervals for a proportion, in the order the report prints them.
enum class ProportionMethod { Exact, Normal, ArcSine, Poisson, Blyth, Hall, Molenaar, Pratt };

inline constexpr std::array<ProportionMethod, 8> kProportionMethods = {
    ProportionMethod::Exact, ProportionMethod::Normal, ProportionMethod::ArcSine,  ProportionMethod::Poisson,
    ProportionMethod::Blyth, ProportionMethod::Hall,   ProportionMethod::Molenaar, ProportionMethod::Pratt};

// The heading of a method's report block ("Intervalo exato", "Aproximação normal", ...).
const char* proportionMethodName(ProportionMethod m);

// The method's name in structured results ("exato", "normal", "arcoseno", ...).
const char* proportionMethodKey(ProportionMethod m);

// The interval for y successes in n trials (0 <= y <= n, n > 1) at level alpha. Except for the
// normal and arcsine approximations the lower limit is 0 when y = 0 and the upper limit 1 when
// y = n.
Interval proportionInterval(ProportionMethod m, std::int32_t y, std::int32_t n, Extended alpha);

} // namespace kolpex
