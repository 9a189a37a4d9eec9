#pragma once

#include "core/Extended.h"

#include <cstdint>
#include <string>

namespace kolpex {

// The number formats every report uses. Rounding is half away from zero on the exact value of the
// extended number. Fixed, Sci and Int always write "."; General writes the decimal separator of
// the user's locale.

// The value rounded to d decimals, right-aligned in w characters; wider when it does not fit.
std::string Fixed(Extended x, int w, int d);

// Scientific notation exactly w characters wide: a sign position (blank or "-"), one digit, ".",
// w - 9 further digits, "E", the exponent's sign and four exponent digits. Below w = 10 the text
// keeps two significant digits; above w = 26 it keeps eighteen.
std::string Sci(Extended x, int w);

// The integer right-aligned in w characters.
std::string Int(std::int64_t n, int w);

// Shortest text with up to `digits` significant digits: fixed notation when 1e-5 <= |x| and the
// decimal exponent is below `digits`, otherwise a mantissa and "E" with the exponent's sign only
// when negative ("1E-6", "1.5E20").
std::string General(Extended x, int digits = 15);

// The decimal separator General writes (the locale's LC_NUMERIC one).
char generalDecimalSeparator();

// A report rule: n copies of c ("-" and 80 unless a report says otherwise).
std::string Rule(int n = 80, char c = '-');

} // namespace kolpex
