#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kolpex {

// Report layouts count characters, not bytes, so that accented names line up in a fixed-pitch font.
std::size_t charCount(std::string_view utf8);

// The first n characters of a UTF-8 text (the whole text when it is shorter).
std::string cutChars(std::string_view utf8, std::size_t n);

// The text followed by blanks up to width characters; a longer text is returned unchanged.
std::string padRight(std::string_view utf8, std::size_t width);

// Blanks followed by the text up to width characters; a longer text is returned unchanged.
std::string padLeft(std::string_view utf8, std::size_t width);

// Single-byte Windows-1252 text, the code page of the working files. A character the code page
// lacks becomes '?'; invalid UTF-8 bytes become '?' too.
std::string utf8ToCp1252(std::string_view utf8);
std::string cp1252ToUtf8(std::string_view cp1252);

// Latin-1 / code page 850 decoders for dBASE files written by other programs.
std::string latin1ToUtf8(std::string_view latin1);
std::string cp850ToUtf8(std::string_view cp850);

// Decodes the code point at utf8[i] and moves i past it. A malformed sequence (overlong, surrogate,
// truncated) gives nullopt and moves i one byte on.
std::optional<char32_t> nextCodePoint(std::string_view utf8, std::size_t& i);

// Appends the UTF-8 form of one code point.
void appendUtf8(std::string& out, char32_t cp);

// Whether the bytes form valid UTF-8.
bool isValidUtf8(std::string_view bytes);

} // namespace kolpex
