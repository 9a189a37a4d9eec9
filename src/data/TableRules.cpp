/*
 * Checks column definitions, cells and indexes, and converts between numbers, stored bytes and
 * readable text. The checks build on each other: checkColumnDefs applies checkColumnDef and
 * checkNameIsFree to its columns, and checkedRow applies checkedCell to its cells, so the first
 * broken rule ends the call with a DataTableError. No state is kept and no table is changed. A
 * caller has to store the cell that checkedCell returns, which can differ from the one passed in.
 */
#include "data/TableRules.h"

#include "core/Errors.h"
#include "core/Text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace kolpex {

namespace {

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Bytes are compared as unsigned: where char is signed, the bytes of accented UTF-8 letters would
// be negative and pass for control characters.
bool hasControlChar(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7F;
    });
}

} // namespace

// "Whole" refers to the entire text, not to integers: " +2.5 " gives 2.5, while "2,5" stops at the
// comma and fails. Use `value` only after true, since a partial match may already have changed it.
bool parseWholeNumber(std::string_view text, double& value) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan", so the finite test is needed besides the full match.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

void refuseNonFiniteCell(const std::string& column, std::int64_t row) {
    throw DataTableError("O registro " + std::to_string(row + 1) + " da coluna " + inQuotes(column) +
                         " guarda um valor infinito ou indefinido, que não é um número: corrija-o na tabela "
                         "antes de usá-la.");
}

std::string numberText(double value) {
    // The shortest form of a double takes at most 24 characters, as in "-2.2250738585072014e-308",
    // so the conversion cannot run out of room.
    std::array<char, 32> buffer{};
    const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), r.ptr);
}

// The result points into `stored` or into `scratch`: both must outlive it, and reusing `scratch`
// for another text overwrites an earlier result.
std::string_view shownText(std::string_view stored, std::string& scratch) {
    const auto control = [](unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; };
    bool ascii = true;
    bool clean = true;
    for (const char ch : stored) {
        const auto c = static_cast<unsigned char>(ch);
        ascii = ascii && c < 0x80;
        if (control(c)) {
            clean = false;
            break;
        }
    }
    // Pure ASCII is already valid UTF-8, so the full check is spared. `ascii` covers the entire
    // text only when the loop did not stop early, which `clean` guarantees.
    if (clean && (ascii || isValidUtf8(stored)))
        return stored;
    // Decoding comes before escaping, so the loop below works on valid text and copies accented
    // letters byte by byte.
    const std::string text = isValidUtf8(stored) ? std::string(stored) : cp1252ToUtf8(stored);
    scratch.clear();
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (control(c)) {
            // The high and low halves of the byte pick one digit each: 0x1B becomes "\x1B".
            scratch += "\\x";
            scratch += kHex[c >> 4];
            scratch += kHex[c & 15];
        } else {
            scratch += ch;
        }
    }
    return scratch;
}

std::string inQuotes(std::string_view text) {
    std::string out = "\"";
    out += text;
    out += '"';
    return out;
}

void refuseReadOnly(const std::string& path) {
    throw DataTableError(
        "A tabela " + inQuotes(path) +
        " foi aberta somente para leitura, pois o arquivo não permite gravação: a alteração não "
        "foi feita.");
}

// Accented letters are not folded, so "Área" and "área" are different names. The size test comes
// first because std::equal reads as many characters from `b` as `a` has.
bool sameColumnName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

void checkColumnName(const std::string& name) {
    if (name.empty())
        throw DataTableError("O nome do campo não pode ficar vazio.");
    if (!isValidUtf8(name) || hasControlChar(name))
        throw DataTableError("O nome de campo " + inQuotes(name) + " contém caracteres inválidos.");
}

void checkColumnDef(const ColumnDef& column) {
    checkColumnName(column.name);
    // The width is checked for text columns alone; a numeric column passes with any width.
    if (column.type == ColumnType::Text && (column.width < 1 || column.width > DataTable::kMaxTextWidth))
        throw DataTableError("A largura do campo de texto " + inQuotes(column.name) +
                             " deve estar entre 1 e " + std::to_string(DataTable::kMaxTextWidth) +
                             " caracteres.");
}

// Skipping the column's own index lets a rename change only the case, as from "Trat" to "TRAT".
// The default of -1 matches no index, so every column is compared.
void checkNameIsFree(const std::vector<ColumnDef>& columns, const std::string& name, int skip) {
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (static_cast<int>(i) != skip && sameColumnName(columns[i].name, name))
            throw DataTableError("Já existe um campo chamado " + inQuotes(columns[i].name) + " na tabela.");
}

void checkColumnDefs(const std::vector<ColumnDef>& columns) {
    if (columns.empty())
        throw DataTableError("A tabela precisa de pelo menos um campo.");
    for (std::size_t i = 0; i < columns.size(); ++i) {
        checkColumnDef(columns[i]);
        // Each name is compared only with the columns before it, which covers every pair once; the
        // first column meets an empty list.
        checkNameIsFree({columns.begin(), columns.begin() + static_cast<std::ptrdiff_t>(i)}, columns[i].name);
    }
}

Cell checkedCell(const ColumnDef& column, const Cell& value) {
    // Null is accepted in both column types.
    if (isNull(value))
        return value;
    if (column.type == ColumnType::Numeric) {
        const double* number = std::get_if<double>(&value);
        if (number == nullptr)
            throw DataTableError("O campo " + inQuotes(column.name) + " é numérico: o valor " +
                                 inQuotes(std::get<std::string>(value)) + " não é um número.");
        if (!std::isfinite(*number))
            throw DataTableError("O campo " + inQuotes(column.name) + " só aceita números finitos.");
        return value;
    }
    const std::string* text = std::get_if<std::string>(&value);
    if (text == nullptr)
        throw DataTableError("O campo " + inQuotes(column.name) + " é de texto e não recebe um número.");
    if (text->empty())
        return Null{};
    // Only NUL is refused here; tabs and line breaks are allowed in cells, though not in column
    // names.
    if (!isValidUtf8(*text) || text->find('\0') != std::string::npos)
        throw DataTableError("O texto do campo " + inQuotes(column.name) + " contém caracteres inválidos.");
    const std::size_t chars = charCount(*text);
    // The limit is inclusive: a width of 10 takes 10 characters and refuses 11.
    if (chars > static_cast<std::size_t>(column.width))
        throw DataTableError("O texto " + inQuotes(*text) + " tem " + std::to_string(chars) +
                             " caracteres; o campo " + inQuotes(column.name) + " aceita no máximo " +
                             std::to_string(column.width) + ".");
    return value;
}

std::vector<Cell> checkedRow(const std::vector<ColumnDef>& columns, const std::vector<Cell>& cells) {
    // Must come before the loop, which uses one index for both lists.
    if (cells.size() != columns.size())
        throw DataTableError("O registro tem " + std::to_string(cells.size()) +
                             " valores, mas a tabela tem " + std::to_string(columns.size()) + " campos.");
    std::vector<Cell> out;
    out.reserve(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i)
        out.push_back(checkedCell(columns[i], cells[i]));
    return out;
}

// Rows count from 0 but messages count from 1: with 3 records, rows 0 to 2 pass and row 3 is
// reported as "registro 4".
void checkRowIndex(std::int64_t row, std::int64_t rowCount) {
    if (row < 0 || row >= rowCount)
        throw DataTableError("O registro " + std::to_string(row + 1) + " não existe: a tabela tem " +
                             std::to_string(rowCount) + " registros.");
}

void checkColumnIndex(int col, int columnCount) {
    if (col < 0 || col >= columnCount)
        throw DataTableError("O campo " + std::to_string(col + 1) + " não existe: a tabela tem " +
                             std::to_string(columnCount) + " campos.");
}

} // namespace kolpex
