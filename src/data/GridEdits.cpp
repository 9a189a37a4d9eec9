#include "data/GridEdits.h"

#include "core/Text.h"
#include "data/ImportNumbers.h"

#include <algorithm>

namespace kolpex {

namespace {

template <typename F> void inTransaction(DataTable& table, F&& f) {
    table.beginBatch();
    try {
        f();
    } catch (...) {
        table.rollbackAfterError();
        throw;
    }
    table.commitBatch(); // undoes the batch itself when it cannot be written
}

} // namespace

std::optional<Cell> typedCellValue(const ColumnDef& column, const std::string& text, std::string& message) {
    if (column.type == ColumnType::Text) {
        if (text.empty())
            return std::optional<Cell>(std::in_place); // null; built in place, as GCC's -O1 checks want
        if (charCount(text) > static_cast<std::size_t>(column.width)) {
            message = "O campo \"" + column.name + "\" aceita no máximo " + std::to_string(column.width) +
                      " caracteres.";
            return std::nullopt;
        }
        return Cell{text};
    }
    const std::string_view t = trimBlanks(text);
    if (t.empty())
        return std::optional<Cell>(std::in_place);
    if (const auto v = parseDecimal(t)) {
        return std::optional<Cell>(std::in_place, std::in_place_type<double>, v->value);
    }
    message = "\"" + text + "\" não é um número. O campo \"" + column.name +
              "\" é numérico: digite um número com ponto (.) separando as casas decimais, ou deixe-o vazio.";
    return std::nullopt;
}

std::string cutTypedText(const ColumnDef& column, std::int64_t row, std::string& text) {
    const auto width = static_cast<std::size_t>(column.width);
    if (column.type != ColumnType::Text || charCount(text) <= width)
        return {};
    const std::string typed = text;
    text = cutChars(typed, width);
    return "O campo \"" + column.name + "\" guarda no máximo " + std::to_string(width) +
           " caracteres: no registro " + std::to_string(row + 1) + " ficou \"" + text +
           "\".\rO texto digitado, de " + std::to_string(charCount(typed)) + " caracteres, era \"" + typed +
           "\".";
}

std::vector<std::vector<std::string>> splitTabBlock(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t e = i;
        while (e < text.size() && text[e] != '\r' && text[e] != '\n')
            ++e;
        std::vector<std::string> cells;
        std::string_view line = text.substr(i, e - i);
        for (;;) {
            const std::size_t tab = line.find('\t');
            cells.emplace_back(line.substr(0, tab));
            if (tab == std::string_view::npos)
                break;
            line.remove_prefix(tab + 1);
        }
        rows.push_back(std::move(cells));
        if (e < text.size() && text[e] == '\r' && e + 1 < text.size() && text[e + 1] == '\n')
            ++e;
        i = e + 1;
    }
    return rows;
}

std::string tabBlockText(const DataTable& table, std::int64_t row, int col, std::int64_t rows, int cols) {
    std::string out;
    for (std::int64_t r = row; r < row + rows; ++r) {
        for (int c = col; c < col + cols; ++c) {
            if (c > col)
                out += '\t';
            const Cell cell = table.cell(r, c);
            if (const auto* v = std::get_if<double>(&cell))
                out += roundTripText(*v);
            else if (const auto* s = std::get_if<std::string>(&cell))
                out += *s;
        }
        out += "\r\n";
    }
    return out;
}

std::optional<std::vector<std::vector<Cell>>> pastedCells(const DataTable& table, int col,
                                                          const std::vector<std::vector<std::string>>& block,
                                                          std::string& message) {
    std::size_t width = 0;
    for (const auto& r : block)
        width = std::max(width, r.size());
    if (col + static_cast<int>(width) > table.columnCount()) {
        message = "O bloco colado tem " + std::to_string(width) + " colunas, mas só há " +
                  std::to_string(table.columnCount() - col) + " a partir do campo \"" +
                  table.column(col).name + "\". Nada foi colado.";
        return std::nullopt;
    }
    std::vector<std::vector<Cell>> cells(block.size(), std::vector<Cell>(width, Null{}));
    for (std::size_t k = 0; k < width; ++k) {
        const ColumnDef& def = table.column(col + static_cast<int>(k));
        std::int64_t commaRow = -1, pointRow = -1;
        for (std::size_t r = 0; r < block.size(); ++r) {
            if (k >= block[r].size())
                continue;
            const std::string& text = block[r][k];
            const auto where = static_cast<std::int64_t>(r);
            if (def.type == ColumnType::Text) {
                if (text.empty())
                    continue;
                if (charCount(text) > static_cast<std::size_t>(def.width)) {
                    message = "\"" + text + "\" tem mais de " + std::to_string(def.width) +
                              " caracteres, o limite do campo \"" + def.name + "\". Nada foi colado.";
                    return std::nullopt;
                }
                cells[r][k] = text;
                continue;
            }
            const std::string_view t = trimBlanks(text);
            if (t.empty())
                continue;
            const auto v = parseDecimal(t, true);
            if (!v) {
                message = "\"" + text + "\" não é um número, e o campo \"" + def.name +
                          "\" é numérico (linha " + std::to_string(r + 1) + " do bloco). Nada foi colado.";
                return std::nullopt;
            }
            if (v->mark == DecimalMark::Comma && commaRow < 0)
                commaRow = where;
            if (v->mark == DecimalMark::Point && pointRow < 0)
                pointRow = where;
            if (commaRow >= 0 && pointRow >= 0) {
                message = "O campo \"" + def.name + "\" recebe números com vírgula decimal (\"" +
                          block[static_cast<std::size_t>(commaRow)][k] + "\") e com ponto decimal (\"" +
                          block[static_cast<std::size_t>(pointRow)][k] +
                          "\"); um deles poderia separar milhares. Nada foi colado.";
                return std::nullopt;
            }
            cells[r][k] = v->value;
        }
    }
    return cells;
}

GridEdit applyBlock(DataTable& table, std::int64_t row, int col,
                    const std::vector<std::vector<Cell>>& cells) {
    GridEdit edit;
    edit.row = row;
    edit.col = col;
    const int nc = table.columnCount();
    inTransaction(table, [&] {
        const std::int64_t existing = table.rowCount();
        for (std::size_t r = 0; r < cells.size(); ++r) {
            const std::int64_t target = row + static_cast<std::int64_t>(r);
            if (target < existing) {
                std::vector<Cell> was;
                for (std::size_t k = 0; k < cells[r].size(); ++k) {
                    const int c = col + static_cast<int>(k);
                    was.push_back(table.cell(target, c));
                    table.setCell(target, c, cells[r][k]);
                }
                edit.before.push_back(std::move(was));
            } else {
                std::vector<Cell> fresh(static_cast<std::size_t>(nc), Null{});
                for (std::size_t k = 0; k < cells[r].size(); ++k)
                    fresh[static_cast<std::size_t>(col) + k] = cells[r][k];
                table.appendRow(fresh);
                ++edit.appended;
            }
        }
    });
    return edit;
}

void undoGridEdit(DataTable& table, const GridEdit& edit) {
    inTransaction(table, [&] {
        for (std::int64_t k = 0; k < edit.appended; ++k)
            table.deleteRow(table.rowCount() - 1);
        for (std::size_t r = 0; r < edit.before.size(); ++r)
            for (std::size_t k = 0; k < edit.before[r].size(); ++k)
                table.setCell(edit.row + static_cast<std::int64_t>(r), edit.col + static_cast<int>(k),
                              edit.before[r][k]);
    });
}

} // namespace kolpex
