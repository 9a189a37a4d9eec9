#include "core/ReportFormat.h"

#include "core/Text.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

namespace kolpex {

namespace {

// Decimal digits of |x| (no leading zeros) and the decimal exponent of the first digit. The digits
// come from glibc's exact conversion with enough places that only a digit far past any rounding
// position we use can be affected by its own rounding.
struct Decimal {
    std::string digits; // empty for zero
    int exponent = 0;   // value = 0.d1d2d3... * 10^(exponent + 1)
};

Decimal toDecimal(Extended ax) {
    Decimal dec;
    if (ax == 0)
        return dec;
    std::vector<char> buf(160);
    const int n = std::snprintf(buf.data(), buf.size(), "%.120Le", ax);
    const std::string_view s(buf.data(), static_cast<std::size_t>(n));
    const auto e = s.find('e');
    dec.digits.reserve(122);
    dec.digits += s[0];
    dec.digits.append(s.substr(2, e - 2));
    dec.exponent = std::stoi(std::string(s.substr(e + 1)));
    return dec;
}

// Keeps the first `keep` digits, rounding half away from zero on the following digit. A carry
// raises the exponent and adds one digit, so the last digit keeps its decimal position.
// keep <= 0 rounds against the digit at the given position beyond the first.
Decimal roundDigits(const Decimal& in, int keep) {
    Decimal out;
    if (in.digits.empty())
        return out;
    if (keep < 0)
        return out;
    if (keep == 0) {
        if (in.digits[0] >= '5') {
            out.digits = "1";
            out.exponent = in.exponent + 1;
        }
        return out;
    }
    const auto k = static_cast<std::size_t>(keep);
    out.exponent = in.exponent;
    out.digits = in.digits.substr(0, std::min(k, in.digits.size()));
    if (out.digits.size() < k)
        out.digits.append(k - out.digits.size(), '0');
    if (k < in.digits.size() && in.digits[k] >= '5') {
        int i = keep - 1;
        while (i >= 0 && out.digits[static_cast<std::size_t>(i)] == '9') {
            out.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++out.digits[static_cast<std::size_t>(i)];
        } else {
            out.digits.insert(out.digits.begin(), '1');
            ++out.exponent;
        }
    }
    return out;
}

std::string nonFinite(Extended x) {
    if (std::isnan(x))
        return "NAN";
    return x < 0 ? "-INF" : "INF";
}

} // namespace

std::string Fixed(Extended x, int w, int d) {
    if (d < 0)
        d = 0;
    if (!std::isfinite(x))
        return padLeft(nonFinite(x), static_cast<std::size_t>(std::max(w, 0)));
    const Decimal dec = toDecimal(std::fabs(x));
    const Decimal r = roundDigits(dec, dec.digits.empty() ? -1 : dec.exponent + 1 + d);
    const bool zero = r.digits.empty() || r.digits.find_first_not_of('0') == std::string::npos;

    std::string intPart;
    std::string fracPart(static_cast<std::size_t>(d), '0');
    if (!zero) {
        // r.digits covers positions from 10^exponent down to 10^-d.
        const int intDigits = r.exponent + 1;
        if (intDigits > 0) {
            intPart = r.digits.substr(0, static_cast<std::size_t>(intDigits));
            fracPart = r.digits.substr(static_cast<std::size_t>(intDigits));
        } else {
            fracPart = std::string(static_cast<std::size_t>(-intDigits), '0') + r.digits;
        }
    }
    if (intPart.empty())
        intPart = "0";
    std::string text = (!zero && x < 0) ? "-" : "";
    text += intPart;
    if (d > 0) {
        text += '.';
        text += fracPart;
    }
    return padLeft(text, static_cast<std::size_t>(std::max(w, 0)));
}

std::string Sci(Extended x, int w) {
    if (!std::isfinite(x))
        return padLeft(nonFinite(x), static_cast<std::size_t>(std::max(w, 0)));
    const int significant = std::clamp(w - 8, 2, 18);
    const Decimal r = roundDigits(toDecimal(std::fabs(x)), significant);
    std::string text = x < 0 && !r.digits.empty() ? "-" : " ";
    const std::string digits = r.digits.empty() ? std::string(static_cast<std::size_t>(significant), '0')
                                                : r.digits.substr(0, static_cast<std::size_t>(significant));
    text += digits[0];
    text += '.';
    text.append(digits, 1, std::string::npos);
    char exponent[16];
    const int e = r.digits.empty() ? 0 : r.exponent;
    std::snprintf(exponent, sizeof exponent, "E%c%04d", e < 0 ? '-' : '+', e < 0 ? -e : e);
    text += exponent;
    return text;
}

std::string Int(std::int64_t n, int w) {
    return padLeft(std::to_string(n), static_cast<std::size_t>(std::max(w, 0)));
}

char generalDecimalSeparator() {
    const std::lconv* lc = std::localeconv();
    return (lc && lc->decimal_point && lc->decimal_point[0]) ? lc->decimal_point[0] : '.';
}

std::string General(Extended x, int digits) {
    if (!std::isfinite(x))
        return nonFinite(x);
    digits = std::clamp(digits, 1, 18);
    const Decimal r = roundDigits(toDecimal(std::fabs(x)), digits);
    if (r.digits.empty())
        return "0";
    std::string sig = r.digits;
    while (sig.size() > 1 && sig.back() == '0')
        sig.pop_back();
    const char point = generalDecimalSeparator();
    std::string text = x < 0 ? "-" : "";
    const int e = r.exponent;
    if (e < digits && e >= -5) {
        if (e >= 0) {
            const auto intDigits = static_cast<std::size_t>(e + 1);
            if (sig.size() <= intDigits) {
                text += sig + std::string(intDigits - sig.size(), '0');
            } else {
                text += sig.substr(0, intDigits);
                text += point;
                text += sig.substr(intDigits);
            }
        } else {
            text += '0';
            text += point;
            text.append(static_cast<std::size_t>(-e - 1), '0');
            text += sig;
        }
        return text;
    }
    text += sig[0];
    if (sig.size() > 1) {
        text += point;
        text += sig.substr(1);
    }
    text += 'E';
    if (e < 0)
        text += '-';
    text += std::to_string(e < 0 ? -e : e);
    return text;
}

std::string Rule(int n, char c) {
    return std::string(static_cast<std::size_t>(std::max(n, 0)), c);
}

} // namespace kolpex
