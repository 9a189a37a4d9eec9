#pragma once

namespace kolpex {

// Every statistic is computed and stored in the 80-bit x87 format (64-bit significand) so that
// sums of squares of large field trials keep their last digits.
using Extended = long double;

static_assert(sizeof(Extended) >= 10, "Extended must be the 80-bit extended format");

} // namespace kolpex
