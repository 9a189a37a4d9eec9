#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kolpex {

// Which decimal mark a number was written with; None for whole numbers ("12", "3e2").
enum class DecimalMark : unsigned char { None, Point, Comma };

struct ParsedNumber {
    double value = 0;
    DecimalMark mark = DecimalMark::None;
};

// Reads a whole text as one finite number: an optional sign, digits with at most one decimal mark
// ("." always, "," only when `allowComma`), then an optional exponent "e"/"E" with its own sign.
// No blanks, no thousands separators, no "inf"/"nan": anything else is not a number, so a text is
// never read as a different value than the one written. A value too large for a double is refused;
// one too small becomes the nearest double (0 or a subnormal).
std::optional<ParsedNumber> parseDecimal(std::string_view text, bool allowComma = false);

// The shortest text that reads back as exactly the same double, always with ".".
std::string roundTripText(double value);

// The text without blanks and tabs at either end.
std::string_view trimBlanks(std::string_view text);

} // namespace kolpex
