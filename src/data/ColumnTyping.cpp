#include "data/ColumnTyping.h"

#include "core/Text.h"
#include "data/ImportNumbers.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace kolpex {

namespace {

std::string lowerAscii(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string quoted(std::string_view s) {
    std::string shown(s);
    if (charCount(shown) > 40)
        shown = cutChars(shown, 40) + "...";
    return "\"" + shown + "\"";
}

} // namespace

int importedTextWidth(const std::string& column, const std::vector<std::string>& texts) {
    std::size_t widest = DataTable::kTextWidth;
    for (std::size_t r = 0; r < texts.size(); ++r) {
        const std::size_t chars = charCount(texts[r]);
        if (chars > static_cast<std::size_t>(DataTable::kMaxTextWidth))
            throw ImportError("A coluna \"" + column + "\" tem, no registro " + std::to_string(r + 1) +
                              ", um texto de " + std::to_string(chars) + " caracteres (" + quoted(texts[r]) +
                              "); uma tabela guarda no máximo " + std::to_string(DataTable::kMaxTextWidth) +
                              " por célula. Nada foi importado.");
        widest = std::max(widest, chars);
    }
    return static_cast<int>(widest);
}

void typeColumn(const ColumnTexts& column, const std::vector<std::int64_t>& rowLines, bool allowComma,
                ImportedColumn& out, std::vector<std::string>& warnings) {
    const std::size_t n = column.cells.size();
    out.def.name = column.name;
    out.null.assign(n, 0);
    out.numbers.assign(n, 0.0);
    std::int64_t firstText = -1, firstComma = -1, firstPoint = -1;
    bool anyNumber = false;
    for (std::size_t r = 0; r < n; ++r) {
        const std::string_view cell = column.cells[r];
        if (cell.empty()) {
            out.null[r] = 1;
            continue;
        }
        const auto v = parseDecimal(cell, allowComma);
        if (!v) {
            if (firstText < 0)
                firstText = static_cast<std::int64_t>(r);
            continue;
        }
        anyNumber = true;
        out.numbers[r] = v->value;
        if (v->mark == DecimalMark::Comma && firstComma < 0)
            firstComma = static_cast<std::int64_t>(r);
        if (v->mark == DecimalMark::Point && firstPoint < 0)
            firstPoint = static_cast<std::int64_t>(r);
    }
    const bool mixedMarks = firstComma >= 0 && firstPoint >= 0;
    if (firstText < 0 && !mixedMarks) {
        out.def.type = ColumnType::Numeric;
        return;
    }

    const auto at = [&](std::int64_t r) { return std::to_string(rowLines[static_cast<std::size_t>(r)]); };
    if (mixedMarks) {
        warnings.push_back("Aviso: a coluna \"" + column.name +
                           "\" foi importada como texto: usa vírgula decimal (linha " + at(firstComma) +
                           ": " + quoted(column.cells[static_cast<std::size_t>(firstComma)]) +
                           ") e ponto decimal (linha " + at(firstPoint) + ": " +
                           quoted(column.cells[static_cast<std::size_t>(firstPoint)]) +
                           "), e um deles poderia separar milhares.");
    } else if (anyNumber) {
        warnings.push_back("Aviso: a coluna \"" + column.name + "\" foi importada como texto: na linha " +
                           at(firstText) + ", " + quoted(column.cells[static_cast<std::size_t>(firstText)]) +
                           " não é um número.");
    }
    out.def.type = ColumnType::Text;
    out.numbers.clear();
    out.numbers.shrink_to_fit();
    out.texts.resize(n);
    for (std::size_t r = 0; r < n; ++r)
        out.texts[r] = std::string(column.cells[r]);
    out.def.width = importedTextWidth(out.def.name, out.texts);
}

std::vector<std::string> importedColumnNames(const std::vector<std::string>& raw,
                                             std::vector<std::string>& warnings) {
    std::vector<std::string> names;
    std::set<std::string> taken;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        std::string name(trimBlanks(raw[i]));
        if (name.empty())
            name = "Var" + std::to_string(i + 1);
        if (taken.count(lowerAscii(name))) {
            std::string candidate;
            for (int k = 2;; ++k) {
                candidate = name + "_" + std::to_string(k);
                if (!taken.count(lowerAscii(candidate)))
                    break;
            }
            warnings.push_back("Aviso: o nome \"" + name + "\" se repete; a coluna " + std::to_string(i + 1) +
                               " foi chamada \"" + candidate + "\".");
            name = candidate;
        }
        taken.insert(lowerAscii(name));
        names.push_back(name);
    }
    return names;
}

} // namespace kolpex
