#pragma once

#include "core/Extended.h"

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kolpex {

// Layout of the working record file: fixed records of 120 slots of 56 bytes, one slot per column.
//   offset 0  tag (1 numeric, 2 text)
//   offset 8  numeric value, the 10-byte little-endian 80-bit extended format (tag 1)
//   offset 18 text length 0..30 (tag 2)
//   offset 19 text bytes, Windows-1252 (tag 2)
namespace working_record {

inline constexpr std::size_t kSlotSize = 56;
inline constexpr std::size_t kSlotsPerRecord = 120;
inline constexpr std::size_t kRecordSize = kSlotSize * kSlotsPerRecord; // 6720
inline constexpr int kMaxColumns = 60;
inline constexpr std::size_t kMaxTextLength = 30;

inline constexpr std::uint8_t kNumericTag = 1;
inline constexpr std::uint8_t kTextTag = 2;

inline constexpr std::size_t kTagOffset = 0;
inline constexpr std::size_t kValueOffset = 8;
inline constexpr std::size_t kValueSize = 10;
inline constexpr std::size_t kLengthOffset = 18;
inline constexpr std::size_t kTextOffset = 19;

static_assert(LDBL_MANT_DIG == 64, "the working file stores the x87 80-bit extended format");

inline void writeNumeric(unsigned char* slot, Extended value) {
    slot[kTagOffset] = kNumericTag;
    // On x86-64 the first ten bytes of a long double are the 80-bit value, little-endian.
    std::memcpy(slot + kValueOffset, &value, kValueSize);
}

// `cp1252` is cut to 30 bytes (one byte per character in the code page).
inline void writeText(unsigned char* slot, std::string_view cp1252) {
    const std::size_t n = cp1252.size() < kMaxTextLength ? cp1252.size() : kMaxTextLength;
    slot[kTagOffset] = kTextTag;
    slot[kLengthOffset] = static_cast<unsigned char>(n);
    if (n > 0) // an empty view may hold no pointer at all
        std::memcpy(slot + kTextOffset, cp1252.data(), n);
}

inline bool isNumeric(const unsigned char* slot) {
    return slot[kTagOffset] == kNumericTag;
}

inline Extended readNumeric(const unsigned char* slot) {
    Extended value = 0; // the six padding bytes of the in-memory form stay zero
    std::memcpy(&value, slot + kValueOffset, kValueSize);
    return value;
}

// The text of a slot whose tag is not numeric; a length byte above 30 is read as 30.
inline std::string_view readText(const unsigned char* slot) {
    std::size_t n = slot[kLengthOffset];
    if (n > kMaxTextLength)
        n = kMaxTextLength;
    return {reinterpret_cast<const char*>(slot + kTextOffset), n};
}

} // namespace working_record

} // namespace kolpex
