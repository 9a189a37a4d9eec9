#include "shell/LineEnds.h"

namespace kolpex {

namespace {

std::string replaceLineEnds(std::string_view text, std::string_view lineEnd) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += lineEnd;
        } else if (c == '\n') {
            out += lineEnd;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

std::string withCrLf(std::string_view text) {
    return replaceLineEnds(text, "\r\n");
}

std::string withLf(std::string_view text) {
    return replaceLineEnds(text, "\n");
}

} // namespace kolpex
