#pragma once

#include "core/Extended.h"

#include <cstdint>
#include <functional>

namespace kolpex {

// The three events of the binomial and Poisson calculators.
enum class DiscreteEvent {
    Equal,   // "P ( Y = y ) "
    Greater, // "P ( Y > y)"
    AtMost,  // "P ( Y <= y )"
};

// The start of the report line for an event: "P ( Y = ", "P ( Y > " or "P ( Y <= ".
const char* discreteEventText(DiscreteEvent e);

// The probability of the event from the distribution function F (P(Y = y) = F(y) - F(y - 1), and
// F(0) at y = 0); a rounding that leaves a probability below zero gives zero.
Extended discreteEventProbability(const std::function<Extended(std::int64_t)>& F, std::int64_t y,
                                  DiscreteEvent e);

// A full probability table stops writing once P(Y <= y) reaches 1 - 1e-19 and leaves out rows
// whose P(Y = y) is below 1e-18.
inline constexpr Extended kTableCumulativeEnd = 0.9999999999999999999L;
inline constexpr Extended kTableSmallestProbability = 1e-18L;

// The table rows below the returned y all have F(y) = 0 exactly, so they would neither be written
// nor change the cumulative column; the tables start there instead of walking millions of empty
// rows when the mean is large. F must be nondecreasing on [0, last].
std::int64_t firstRowWorthWalking(const std::function<Extended(std::int64_t)>& F, std::int64_t last);

} // namespace kolpex
