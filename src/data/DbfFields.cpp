#include "data/DbfFields.h"

#include "data/TableRules.h"

#include <array>
#include <charconv>

namespace kolpex {

namespace {

constexpr int kNumberWidth = 20;
constexpr int kNumberDecimals = 10;

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\0'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0'))
        s.remove_suffix(1);
    return s;
}

std::optional<std::string> fitRight(std::string_view text, int width) {
    if (static_cast<int>(text.size()) > width)
        return std::nullopt;
    std::string out(static_cast<std::size_t>(width) - text.size(), ' ');
    out += text;
    return out;
}

std::optional<std::string> formatNumber(double v, int width, int decimals) {
    // to_chars, unlike printf, never writes the decimal comma of the user's locale.
    std::array<char, 400> buffer{};
    auto r =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, std::chars_format::fixed, decimals);
    if (r.ec == std::errc() && r.ptr - buffer.data() <= width)
        return fitRight(std::string_view(buffer.data(), static_cast<std::size_t>(r.ptr - buffer.data())),
                        width);
    r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
    if (r.ec == std::errc() && r.ptr - buffer.data() <= width)
        return fitRight(std::string_view(buffer.data(), static_cast<std::size_t>(r.ptr - buffer.data())),
                        width);
    return std::nullopt;
}

} // namespace

DbfField newDbfField(const ColumnDef& column) {
    if (column.type == ColumnType::Text)
        return {'C', 0, column.width, 0};
    return {'N', 0, kNumberWidth, kNumberDecimals};
}

Cell decodeDbfField(const DbfField& field, std::string_view bytes, const DbfCodePage& codePage) {
    if (field.type == 'C') {
        // Blanks pad a text to the field's width: trailing ones are not part of it.
        while (!bytes.empty() && (bytes.back() == ' ' || bytes.back() == '\0'))
            bytes.remove_suffix(1);
        if (bytes.empty())
            return Null{};
        return codePage.decode(bytes);
    }
    const std::string_view text = trimmed(bytes);
    if (field.type == 'L') {
        const char c = text.empty() ? '?' : text.front();
        if (c == 'T' || c == 't' || c == 'Y' || c == 'y')
            return 1.0;
        if (c == 'F' || c == 'f' || c == 'N' || c == 'n')
            return 0.0;
        return Null{};
    }
    if (field.type == 'D' && text.find_first_not_of('0') == std::string_view::npos)
        return Null{};
    double value = 0;
    if (!text.empty() && text.front() != '*' && parseWholeNumber(text, value))
        return value;
    return Null{};
}

std::optional<std::string> encodeDbfField(const DbfField& field, const Cell& value,
                                          const DbfCodePage& codePage) {
    const auto width = static_cast<std::size_t>(field.width);
    if (isNull(value))
        return std::string(width, ' ');
    if (const double* number = std::get_if<double>(&value))
        return formatNumber(*number, field.width, field.decimals);
    std::optional<std::string> bytes = codePage.encode(std::get<std::string>(value));
    if (!bytes || bytes->size() > width)
        return std::nullopt;
    bytes->append(width - bytes->size(), ' ');
    return bytes;
}

} // namespace kolpex
