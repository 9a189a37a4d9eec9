#pragma once

#include "core/Extended.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace kolpex {

// Numbers as a person types them into a box: "." and "," are both the decimal mark whatever the
// locale (a text holding both, such as "1.234,5", is refused rather than guessed at), blanks around
// the number are ignored, an exponent ("1e-5") is allowed. Texts that are not a plain decimal
// number ("", "1.2.3", "inf", "0x10", "1e99999") give nullopt.
std::optional<Extended> typedReal(std::string_view text);

// A whole number in the 32-bit range, optionally signed; "2.0" and "1e3" are not integers.
std::optional<std::int32_t> typedInteger(std::string_view text);

} // namespace kolpex
