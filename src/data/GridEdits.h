#pragma once

#include "data/DataTable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolpex {

// Edits the data-file manager's grid makes to a table: a typed cell, a pasted block (as spreadsheets
// copy one: rows by line breaks, cells by tabs) and their undo.

// What an edit changed: the cells of the block as they were and how many rows it appended.
struct GridEdit {
    std::int64_t row = 0;
    int col = 0;
    std::vector<std::vector<Cell>> before; // the block's existing rows, as they were
    std::int64_t appended = 0;             // rows added at the end of the table
};

// A value typed into a cell: empty is null; a numeric column takes a number written with "." (as
// every number typed into the program). nullopt with `message` set when the text does not fit.
std::optional<Cell> typedCellValue(const ColumnDef& column, const std::string& text, std::string& message);

// A text typed into record `row` (from 0) of a text column, cut to the column's width when longer:
// returns the message that tells the person which cell was cut and what was typed, empty when the
// text fits. The person is always told; a cut is never silent.
std::string cutTypedText(const ColumnDef& column, std::int64_t row, std::string& text);

// Rows and cells of a tab-separated block; a final line break ends the block without adding a row.
std::vector<std::vector<std::string>> splitTabBlock(std::string_view text);

// The block of cells as tab-separated text, rows ending in CR LF; numbers with every digit needed to
// read back the same value, null cells empty.
std::string tabBlockText(const DataTable& table, std::int64_t row, int col, std::int64_t rows, int cols);

// The pasted texts as cells of the columns from `col` on. Numbers may be written with a decimal
// point or, as spreadsheets in Portuguese copy them, a decimal comma, but one column may not mix the
// two ("1.234" could then be a thousand). nullopt with `message` set when a cell does not fit.
std::optional<std::vector<std::vector<Cell>>> pastedCells(const DataTable& table, int col,
                                                          const std::vector<std::vector<std::string>>& block,
                                                          std::string& message);

// Writes the block at (row, col) in one transaction, appending rows past the end of the table.
GridEdit applyBlock(DataTable& table, std::int64_t row, int col, const std::vector<std::vector<Cell>>& cells);

// Puts the block back as it was and removes the rows the edit appended, in one transaction.
void undoGridEdit(DataTable& table, const GridEdit& edit);

} // namespace kolpex
