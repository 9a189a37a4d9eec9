#include "shell/RtfTokenizer.h"

#include <algorithm>
#include <cstdint>

namespace kolpex {

namespace {

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

RtfToken token(RtfToken::Kind kind, std::string_view text = {}) {
    RtfToken t;
    t.kind = kind;
    t.text = text;
    return t;
}

RtfToken symbolToken(char symbol) {
    RtfToken t = token(RtfToken::Kind::ControlSymbol);
    t.symbol = symbol;
    return t;
}

int hexValue(char c) {
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

RtfToken RtfTokenizer::next() {
    while (pos_ < in_.size()) {
        const char c = in_[pos_];
        if (c == '{') {
            ++pos_;
            return token(RtfToken::Kind::GroupStart);
        }
        if (c == '}') {
            ++pos_;
            return token(RtfToken::Kind::GroupEnd);
        }
        if (c == '\\')
            return controlWord();
        if (c == '\r' || c == '\n') {
            ++pos_;
            continue;
        }
        return text();
    }
    return {};
}

RtfToken RtfTokenizer::text() {
    const std::size_t start = pos_;
    while (pos_ < in_.size()) {
        const char c = in_[pos_];
        if (c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n')
            break;
        ++pos_;
    }
    return token(RtfToken::Kind::Text, in_.substr(start, pos_ - start));
}

RtfToken RtfTokenizer::controlWord() {
    ++pos_; // the backslash
    if (pos_ >= in_.size())
        return {};
    const char first = in_[pos_];
    if (!isLetter(first)) {
        ++pos_;
        if (first == '\'') {
            if (pos_ + 2 <= in_.size()) {
                const int hi = hexValue(in_[pos_]);
                const int lo = hexValue(in_[pos_ + 1]);
                if (hi >= 0 && lo >= 0) {
                    pos_ += 2;
                    RtfToken t = token(RtfToken::Kind::HexByte);
                    t.byte = static_cast<unsigned char>(hi * 16 + lo);
                    return t;
                }
            }
            // A broken escape carries no character; the bytes after it are read as they come.
            return symbolToken('\'');
        }
        // A backslash before a line end is an old spelling of \par.
        if (first == '\r' && pos_ < in_.size() && in_[pos_] == '\n')
            ++pos_;
        return symbolToken(first);
    }

    const std::size_t start = pos_;
    while (pos_ < in_.size() && isLetter(in_[pos_]))
        ++pos_;
    RtfToken word = token(RtfToken::Kind::ControlWord, in_.substr(start, pos_ - start));

    bool negative = false;
    if (pos_ + 1 < in_.size() && in_[pos_] == '-' && isDigit(in_[pos_ + 1])) {
        negative = true;
        ++pos_;
    }
    if (pos_ < in_.size() && isDigit(in_[pos_])) {
        // Saturate rather than overflow: a parameter is a 32-bit value in every real file.
        constexpr std::int64_t kLimit = 2147483647;
        std::int64_t value = 0;
        while (pos_ < in_.size() && isDigit(in_[pos_])) {
            value = std::min<std::int64_t>(kLimit, value * 10 + (in_[pos_] - '0'));
            ++pos_;
        }
        word.hasParameter = true;
        word.parameter = static_cast<int>(negative ? -value : value);
    }
    if (pos_ < in_.size() && in_[pos_] == ' ')
        ++pos_;

    if (word.text == "bin") {
        const std::size_t length =
            word.parameter > 0
                ? std::min<std::size_t>(static_cast<std::size_t>(word.parameter), in_.size() - pos_)
                : 0;
        const RtfToken data = token(RtfToken::Kind::Binary, in_.substr(pos_, length));
        pos_ += length;
        return data;
    }
    return word;
}

} // namespace kolpex
