#pragma once

#include <cstddef>
#include <string_view>

namespace kolpex {

struct RtfToken {
    enum class Kind {
        GroupStart,    // {
        GroupEnd,      // }
        ControlWord,   // \word or \wordN; `text` holds the letters
        ControlSymbol, // \ followed by one non-letter; `symbol` holds it
        HexByte,       // \'hh; `byte` holds the value
        Text,          // bytes between markup, line ends removed
        Binary,        // the data that follows \binN
        End,
    };
    Kind kind = Kind::End;
    std::string_view text;
    bool hasParameter = false;
    int parameter = 0;
    char symbol = 0;
    unsigned char byte = 0;
};

// Splits RTF bytes into tokens. Every input, however malformed, yields a finite stream of tokens
// ending in End: numbers saturate instead of overflowing, a truncated escape is dropped, and \bin
// never reads past the end.
class RtfTokenizer {
public:
    explicit RtfTokenizer(std::string_view input) : in_(input) {}
    RtfToken next();

private:
    RtfToken controlWord();
    RtfToken text();

    std::string_view in_;
    std::size_t pos_ = 0;
};

} // namespace kolpex
