#pragma once

#include <cstdint>
#include <string>

namespace kolpex {

// What the fixed part of a dBASE header says, read and checked before shapelib sees the file, so a
// file of another kind or one cut short is refused with a clear message instead of being misread.
struct DbfHeader {
    std::uint8_t version = 0;
    std::uint8_t languageDriver = 0;
    std::uint32_t records = 0;
    std::uint16_t headerLength = 0;
    std::uint16_t recordLength = 0;
    int fields = 0;
};

// Raises DataTableError unless the file holds a complete dBASE table: a known version byte, sound
// field descriptors that fit the record length, and every record the header counts.
DbfHeader readDbfHeader(const std::string& path);

// Restores the version and language driver bytes of the original into a rewritten file.
void patchDbfHeader(const std::string& path, std::uint8_t version, std::uint8_t languageDriver);

} // namespace kolpex
