#include "data/TextImport.h"

#include "core/Text.h"
#include "data/ImportNumbers.h"

#include <algorithm>

namespace kolpex {

namespace {

bool keptInPiece(unsigned char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Blanks and tabs end a piece.
bool separates(unsigned char c) {
    return c <= 32;
}

void normaliseInto(std::string_view line, std::string& out) {
    out.clear();
    bool leading = true;
    for (const char ch : line) {
        auto c = static_cast<unsigned char>(ch);
        if (c == ',')
            c = ' ';
        else if (c == 'E')
            c = 'e';
        if (c >= 33 && !keptInPiece(c))
            c = ' ';
        if (c == ' ') {
            if (leading || (!out.empty() && out.back() == ' '))
                continue;
        } else {
            leading = false;
        }
        out.push_back(static_cast<char>(c));
    }
}

// Calls f(piece) for each value of a normalised line, until f returns false.
template <typename F> void forEachPiece(std::string_view line, F&& f) {
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        while (i < n && separates(static_cast<unsigned char>(line[i])))
            ++i;
        const std::size_t b = i;
        while (i < n && !separates(static_cast<unsigned char>(line[i])))
            ++i;
        if (i > b && !f(line.substr(b, i - b)))
            return;
    }
}

std::size_t pieceCount(std::string_view normalised) {
    std::size_t count = 0;
    forEachPiece(normalised, [&](std::string_view) {
        ++count;
        return true;
    });
    return count;
}

// A piece as a cell: a lone "." is the export's empty cell; nullopt for a piece that is no number.
std::optional<std::optional<double>> pieceValue(std::string_view piece) {
    if (piece == ".")
        return std::optional<double>();
    if (const auto v = parseDecimal(piece))
        return std::optional<double>(v->value);
    return std::nullopt;
}

// The first piece of a normalised line that is neither a number nor an empty cell.
std::optional<std::string_view> firstBadPiece(std::string_view normalised) {
    std::optional<std::string_view> bad;
    forEachPiece(normalised, [&](std::string_view piece) {
        if (!pieceValue(piece))
            bad = piece;
        return !bad;
    });
    return bad;
}

bool holdsWordLetters(std::string_view line) {
    return std::any_of(line.begin(), line.end(), [](char c) {
        return ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) && c != 'e' && c != 'E';
    });
}

// "12,5": a comma between two digits, which a person more likely meant as a decimal comma.
std::optional<std::string_view> commaBetweenDigits(std::string_view line) {
    for (std::size_t i = 1; i + 1 < line.size(); ++i)
        if (line[i] == ',' && isDigit(line[i - 1]) && isDigit(line[i + 1])) {
            std::size_t b = i - 1, e = i + 1;
            while (b > 0 && (isDigit(line[b - 1]) || line[b - 1] == '.' || line[b - 1] == '-'))
                --b;
            while (e + 1 < line.size() && (isDigit(line[e + 1]) || line[e + 1] == ','))
                ++e;
            return line.substr(b, e + 1 - b);
        }
    return std::nullopt;
}

// Calls f(lineNumber, line) for every line; line ends are CR LF, CR or LF.
template <typename F> void forEachLine(std::string_view bytes, F&& f) {
    std::int64_t number = 0;
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        std::size_t e = i;
        while (e < n && bytes[e] != '\r' && bytes[e] != '\n')
            ++e;
        f(++number, bytes.substr(i, e - i));
        if (e < n && bytes[e] == '\r' && e + 1 < n && bytes[e + 1] == '\n')
            ++e;
        i = e + 1;
    }
}

std::string shownLine(std::string_view line) {
    std::string shown(line);
    if (!isValidUtf8(shown))
        shown = cp1252ToUtf8(shown);
    if (charCount(shown) > 60)
        shown = cutChars(shown, 60) + "...";
    return shown;
}

struct ValueLine {
    std::int64_t number = 0;
    std::string_view text;
    std::size_t count = 0;
};

} // namespace

std::string normaliseImportLine(std::string_view line) {
    std::string out;
    normaliseInto(line, out);
    return out;
}

TextImportResult parseTextImport(std::string_view bytes) {
    requireTextBytes(bytes);
    TextImportResult result;
    std::string norm;

    // First sweep: the first two lines with values, to tell a line of names from the first record,
    // and a count of the lines with values; the first comma that may be a decimal one is reported.
    ValueLine first, second;
    std::int64_t valueLines = 0;
    bool commaReported = false;
    forEachLine(bytes, [&](std::int64_t number, std::string_view line) {
        if (!commaReported)
            if (const auto comma = commaBetweenDigits(line)) {
                result.warnings.push_back("Aviso: na linha " + std::to_string(number) + ", a vírgula de \"" +
                                          std::string(*comma) +
                                          "\" separa colunas; as casas decimais devem ser separadas por "
                                          "ponto (.).");
                commaReported = true;
            }
        if (valueLines >= 2)
            return;
        normaliseInto(line, norm);
        const std::size_t count = pieceCount(norm);
        if (count == 0)
            return;
        (++valueLines == 1 ? first : second) = ValueLine{number, line, count};
    });
    if (first.count == 0)
        return result;

    std::int64_t header = 0;
    if (holdsWordLetters(first.text)) {
        normaliseInto(first.text, norm);
        if (firstBadPiece(norm) || (second.count > 0 && second.count != first.count))
            header = first.number;
    }
    const ValueLine& model = header != 0 ? second : first;
    if (header != 0) {
        result.warnings.push_back("Aviso: a linha " + std::to_string(header) +
                                  " tem os nomes das colunas e não foi importada como registro.");
        if (model.count == 0)
            return result;
    }

    const std::size_t c = model.count;
    ImportedTable& t = result.table;
    t.columns.resize(c);
    for (std::size_t k = 0; k < c; ++k) {
        ImportedColumn& col = t.columns[k];
        col.def = ColumnDef{"Var. " + std::to_string(k + 1), ColumnType::Numeric, 30};
    }

    // Second sweep: one record per line with values.
    forEachLine(bytes, [&](std::int64_t number, std::string_view line) {
        if (result.stop || number == header)
            return;
        normaliseInto(line, norm);
        const std::size_t count = pieceCount(norm);
        if (count == 0)
            return;
        if (count != c) {
            result.stop = TextImportStop{number, {}, std::string(line), count, c, model.number};
            return;
        }
        std::size_t k = 0;
        forEachPiece(norm, [&](std::string_view piece) {
            const auto v = pieceValue(piece);
            if (!v) {
                result.stop = TextImportStop{number, std::string(piece), std::string(line), count, c, 0};
                return false;
            }
            t.columns[k].numbers.push_back(v->value_or(0.0));
            t.columns[k].null.push_back(v->has_value() ? 0 : 1);
            ++k;
            return true;
        });
        if (!result.stop)
            ++t.rows;
    });
    if (result.stop)
        result.table = ImportedTable{};
    return result;
}

std::string textImportStopMessage(const TextImportStop& stop) {
    const std::string at = std::to_string(stop.line);
    std::string why = stop.piece.empty()
                          ? "A linha " + at + " tem " + std::to_string(stop.values) +
                                (stop.values == 1 ? " valor" : " valores") + ", mas a linha " +
                                std::to_string(stop.expectedLine) + " tem " + std::to_string(stop.expected) +
                                ": cada linha deve ter um valor por coluna (\".\" para um valor que falta)."
                          : "Na linha " + at + ", \"" + stop.piece + "\" não é um número.";
    std::string hint;
    if (const auto comma = commaBetweenDigits(stop.lineText))
        hint = "\rA vírgula de \"" + std::string(*comma) +
               "\" separa colunas: as casas decimais devem ser separadas por ponto (.).";
    return why + "\rLinha " + at + ": " + shownLine(stop.lineText) + hint + "\rNada foi importado.";
}

ImportedTable readTextImport(const std::string& path, std::vector<std::string>& warnings) {
    TextImportResult result = readImportFile(path, parseTextImport);
    if (result.stop)
        throw ImportError(importRefusedMessage(path, textImportStopMessage(*result.stop)));
    if (result.table.columns.empty())
        throw ImportError("O arquivo \"" + path + "\" não contém valores para importar.");
    warnings.insert(warnings.end(), result.warnings.begin(), result.warnings.end());
    return std::move(result.table);
}

} // namespace kolpex
