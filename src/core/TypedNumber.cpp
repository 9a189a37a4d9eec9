#include "core/TypedNumber.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace kolpex {

namespace {

std::string_view trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t digitRun(std::string_view s, std::size_t i) {
    while (i < s.size() && isDigit(s[i]))
        ++i;
    return i;
}

// Whether s is [sign] (digits [. digits] | . digits) [e [sign] digits]: the grammar alone, so that
// the converter below never sees the "inf", "nan" or hexadecimal forms it would otherwise accept.
bool isDecimalNumber(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    const std::size_t intStart = i;
    i = digitRun(s, i);
    bool anyDigit = i > intStart;
    if (i < s.size() && s[i] == '.') {
        const std::size_t fracStart = ++i;
        i = digitRun(s, i);
        anyDigit = anyDigit || i > fracStart;
    }
    if (!anyDigit)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        const std::size_t expStart = i;
        i = digitRun(s, i);
        if (i == expStart)
            return false;
    }
    return i == s.size();
}

} // namespace

std::optional<Extended> typedReal(std::string_view text) {
    std::string_view s = trimmed(text);
    // A comma typed as the decimal mark becomes the point the grammar and the converter read.
    const std::size_t comma = s.find(',');
    std::string withPoint;
    if (comma != std::string_view::npos) {
        if (s.find('.') != std::string_view::npos || s.find(',', comma + 1) != std::string_view::npos)
            return std::nullopt;
        withPoint.assign(s);
        withPoint[comma] = '.';
        s = withPoint;
    }
    if (!isDecimalNumber(s))
        return std::nullopt;
    bool negative = false;
    if (s.front() == '+' || s.front() == '-') {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    Extended value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Underflow reads as zero, as a person typing 1e-9999 means; overflow is refused.
        const std::size_t e = s.find_first_of("eE");
        if (e != std::string_view::npos && s[e + 1] == '-')
            return negative ? -0.0L : 0.0L;
        return std::nullopt;
    }
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<std::int32_t> typedInteger(std::string_view text) {
    std::string_view s = trimmed(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty() || digitRun(s, 0) != s.size())
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (const char c : s) {
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > std::int64_t{1} << 31)
            return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace kolpex
