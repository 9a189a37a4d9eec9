#include "data/DbfCodePage.h"

#include "core/Text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <unordered_map>

namespace kolpex {

namespace {

// Code points of bytes 0x80..0xAF in code pages 437 and 860, and of 0xB0..0xFF, which they share.
constexpr std::array<char16_t, 48> kCp437Middle = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB};
constexpr std::array<char16_t, 48> kCp860Middle = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E3, 0x00E0, 0x00C1, 0x00E7, 0x00EA, 0x00CA, 0x00E8, 0x00CD,
    0x00D4, 0x00EC, 0x00C3, 0x00C2, 0x00C9, 0x00C0, 0x00C8, 0x00F4, 0x00F5, 0x00F2, 0x00DA, 0x00F9,
    0x00CC, 0x00D5, 0x00DC, 0x00A2, 0x00A3, 0x00D9, 0x20A7, 0x00D3, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00D2, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB};
constexpr std::array<char16_t, 80> kCp437High = {
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Both directions of one single-byte code page, built once from its decoder.
struct SingleByteTable {
    std::array<std::string, 256> utf8;
    std::unordered_map<long, unsigned char> byteOf;

    template <class Decode> explicit SingleByteTable(Decode decode) {
        for (int b = 0; b < 256; ++b) {
            utf8[static_cast<std::size_t>(b)] = decode(static_cast<unsigned char>(b));
            std::size_t i = 0;
            if (const auto cp = nextCodePoint(utf8[static_cast<std::size_t>(b)], i))
                byteOf.emplace(static_cast<long>(*cp), static_cast<unsigned char>(b));
        }
    }
};

std::string codePointUtf8(char32_t cp) {
    std::string out;
    appendUtf8(out, cp);
    return out;
}

std::string oemByte(unsigned char b, const std::array<char16_t, 48>& middle) {
    if (b < 0x80)
        return std::string(1, static_cast<char>(b));
    if (b < 0xB0)
        return codePointUtf8(middle[b - 0x80u]);
    return codePointUtf8(kCp437High[b - 0xB0u]);
}

const SingleByteTable& tableOf(DbfCodePage::Kind kind) {
    using Kind = DbfCodePage::Kind;
    static const SingleByteTable cp1252(
        [](unsigned char b) { return cp1252ToUtf8(std::string(1, char(b))); });
    static const SingleByteTable latin1(
        [](unsigned char b) { return latin1ToUtf8(std::string(1, char(b))); });
    static const SingleByteTable cp850([](unsigned char b) { return cp850ToUtf8(std::string(1, char(b))); });
    static const SingleByteTable cp437([](unsigned char b) { return oemByte(b, kCp437Middle); });
    static const SingleByteTable cp860([](unsigned char b) { return oemByte(b, kCp860Middle); });
    switch (kind) {
    case Kind::Latin1:
        return latin1;
    case Kind::Cp850:
        return cp850;
    case Kind::Cp437:
        return cp437;
    case Kind::Cp860:
        return cp860;
    case Kind::Cp1252:
    case Kind::Utf8:
        break;
    }
    return cp1252;
}

} // namespace

DbfCodePage DbfCodePage::fromLanguageDriver(std::uint8_t ldid) {
    switch (ldid) {
    case 0x00: // not recorded: the Windows programs that wrote most such files used their ANSI page
    case 0x03:
    case 0x57:
    case 0x58:
    case 0x59:
        return DbfCodePage(Kind::Cp1252);
    case 0x02:
    case 0x0A:
    case 0x0E:
    case 0x10:
    case 0x12:
    case 0x14:
    case 0x16:
    case 0x1A:
    case 0x1D:
    case 0x25:
    case 0x37:
        return DbfCodePage(Kind::Cp850);
    case 0x01:
    case 0x09:
    case 0x0B:
    case 0x0D:
    case 0x0F:
    case 0x11:
    case 0x15:
    case 0x18:
    case 0x19:
    case 0x1B:
        return DbfCodePage(Kind::Cp437);
    case 0x24:
        return DbfCodePage(Kind::Cp860);
    default:
        return DbfCodePage(Kind::Latin1);
    }
}

std::optional<DbfCodePage> DbfCodePage::fromCpg(std::string_view text) {
    std::string key;
    for (const char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)))
            key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (key == "UTF8" || key == "65001")
        return DbfCodePage(Kind::Utf8);
    if (key == "1252" || key == "CP1252" || key == "ANSI1252" || key == "WINDOWS1252")
        return DbfCodePage(Kind::Cp1252);
    if (key == "88591" || key == "ISO88591" || key == "28591" || key == "LATIN1")
        return DbfCodePage(Kind::Latin1);
    if (key == "850" || key == "CP850" || key == "OEM850" || key == "IBM850")
        return DbfCodePage(Kind::Cp850);
    if (key == "437" || key == "CP437" || key == "OEM437" || key == "IBM437")
        return DbfCodePage(Kind::Cp437);
    if (key == "860" || key == "CP860" || key == "OEM860" || key == "IBM860")
        return DbfCodePage(Kind::Cp860);
    return std::nullopt;
}

const char* DbfCodePage::name() const {
    switch (kind_) {
    case Kind::Utf8:
        return "UTF-8";
    case Kind::Cp1252:
        return "Windows-1252";
    case Kind::Latin1:
        return "ISO-8859-1";
    case Kind::Cp850:
        return "CP850";
    case Kind::Cp437:
        return "CP437";
    case Kind::Cp860:
        return "CP860";
    }
    return "";
}

std::uint8_t DbfCodePage::languageDriver() const {
    switch (kind_) {
    case Kind::Cp1252:
        return 0x57;
    case Kind::Cp850:
        return 0x02;
    case Kind::Cp437:
        return 0x01;
    case Kind::Cp860:
        return 0x24;
    case Kind::Utf8:
    case Kind::Latin1:
        break;
    }
    return 0x00;
}

std::string DbfCodePage::decode(std::string_view bytes) const {
    if (kind_ == Kind::Utf8 && isValidUtf8(bytes))
        return std::string(bytes);
    const SingleByteTable& table = tableOf(kind_ == Kind::Utf8 ? Kind::Latin1 : kind_);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (const char c : bytes)
        out += table.utf8[static_cast<unsigned char>(c)];
    return out;
}

std::optional<std::string> DbfCodePage::encode(std::string_view utf8) const {
    if (kind_ == Kind::Utf8)
        return isValidUtf8(utf8) ? std::optional<std::string>(utf8) : std::nullopt;
    const SingleByteTable& table = tableOf(kind_);
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto cp = nextCodePoint(utf8, i);
        const auto it = cp ? table.byteOf.find(static_cast<long>(*cp)) : table.byteOf.end();
        if (it == table.byteOf.end())
            return std::nullopt;
        out += static_cast<char>(it->second);
    }
    return out;
}

} // namespace kolpex
