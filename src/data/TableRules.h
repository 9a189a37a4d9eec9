#pragma once

#include "data/DataTable.h"

#include <string>
#include <string_view>
#include <vector>

namespace kolpex {

// The checks both storages share, so that a .db and a .dbf table refuse the same things with the
// same words.

// A column name: not empty, valid UTF-8, no control characters. Names are compared as the storage
// engines compare them (ASCII letters without case), so "Trat" and "TRAT" cannot live together.
void checkColumnName(const std::string& name);
bool sameColumnName(std::string_view a, std::string_view b);

// A column definition and its name against the other columns (`skip` is the column being renamed).
void checkColumnDef(const ColumnDef& column);
void checkNameIsFree(const std::vector<ColumnDef>& columns, const std::string& name, int skip = -1);
void checkColumnDefs(const std::vector<ColumnDef>& columns);

// The cell as it will be stored in this column: an empty text becomes null; a value of the wrong
// class, a number that is not finite or a text wider than the column is refused.
Cell checkedCell(const ColumnDef& column, const Cell& value);
std::vector<Cell> checkedRow(const std::vector<ColumnDef>& columns, const std::vector<Cell>& cells);

void checkRowIndex(std::int64_t row, std::int64_t rowCount);
void checkColumnIndex(int col, int columnCount);

// The refusal of an edit to a table opened read-only.
[[noreturn]] void refuseReadOnly(const std::string& path);

// A stored text that should be a number: true only when the whole text (blanks aside) is a finite
// number written with a decimal point.
bool parseWholeNumber(std::string_view text, double& value);

// A number as the shortest text that reads back as the same value ("1", "2.5", "1e-07"): how a
// numeric cell reads where a text is asked for.
std::string numberText(double value);

// The error for a number that is not finite (infinite or undefined) found in a table, naming its
// column and its record (`row` counted from 0). Such a number cannot be written by the program but
// may be stored by another one; it is refused wherever a table is read as a whole.
[[noreturn]] void refuseNonFiniteCell(const std::string& column, std::int64_t row);

// A stored text as the program shows and reports it. Another program may store bytes that are not
// text (a NUL, an escape sequence, a blob, bytes that are not UTF-8): those never reach a report or
// a terminal raw. Invalid UTF-8 is read as Windows-1252 and control characters other than the tab
// are written "\xNN". A clean text (the usual case) is returned as it is, with no copy; otherwise
// the shown form is built in `scratch`.
std::string_view shownText(std::string_view stored, std::string& scratch);

// "name" in the quotes the messages use.
std::string inQuotes(std::string_view text);

} // namespace kolpex
