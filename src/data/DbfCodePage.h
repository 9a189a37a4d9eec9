#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kolpex {

// The character set of a dBASE file's texts and field names: named by a ".cpg" file beside it or by
// the language driver byte of its header. Texts are decoded to UTF-8 when read and encoded back to
// the same code page when written, so a file keeps the encoding the programs that share it expect.
class DbfCodePage {
public:
    enum class Kind { Utf8, Cp1252, Latin1, Cp850, Cp437, Cp860 };

    DbfCodePage() = default;
    explicit DbfCodePage(Kind kind) : kind_(kind) {}

    // The language driver byte: 0 (not recorded) reads as Windows-1252; a byte naming a code page
    // this program does not decode reads as Latin-1, which keeps every byte as it was.
    static DbfCodePage fromLanguageDriver(std::uint8_t ldid);
    // The text of a ".cpg" file ("UTF-8", "1252", "ISO-8859-1", "850", ...); nullopt when unknown.
    static std::optional<DbfCodePage> fromCpg(std::string_view text);

    Kind kind() const { return kind_; }
    const char* name() const;
    // The language driver byte that names this code page in a file this program creates.
    std::uint8_t languageDriver() const;

    std::string decode(std::string_view bytes) const;
    // nullopt when a character has no byte in this code page.
    std::optional<std::string> encode(std::string_view utf8) const;

    bool operator==(const DbfCodePage&) const = default;

private:
    Kind kind_ = Kind::Cp1252;
};

} // namespace kolpex
