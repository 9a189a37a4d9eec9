#pragma once

#include "data/ImportedTable.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kolpex {

// The cells of one column as a file wrote them, with the file line of each row, for the importers
// whose files carry no types (CSV). A column is numeric when every non-empty cell is a number; else it
// is text and keeps every cell as written.
struct ColumnTexts {
    std::string name;
    std::vector<std::string_view> cells; // trimmed; empty = null
};

// Fills `out` from the cells. `allowComma` lets "0,435" be 0.435 (files whose fields are not
// separated by commas). A column that mixes numbers and other texts, or decimal commas and decimal
// points (where "1.234" may be a thousand), becomes text and adds a warning naming a cell of each
// kind, so no number is ever read as another.
void typeColumn(const ColumnTexts& column, const std::vector<std::int64_t>& rowLines, bool allowComma,
                ImportedColumn& out, std::vector<std::string>& warnings);

// Column names for the importers: blanks at the ends removed, an empty name becomes "Var" + its
// position, and a name already taken (in any letter case, as the table files compare them) gets
// "_2", "_3", ... with a warning.
std::vector<std::string> importedColumnNames(const std::vector<std::string>& raw,
                                             std::vector<std::string>& warnings);

// Width of a text column: the program's 30 characters, or more when a cell is longer, so that
// importing never cuts a text. A text longer than a table can hold stops the import (ImportError).
int importedTextWidth(const std::string& column, const std::vector<std::string>& texts);

} // namespace kolpex
