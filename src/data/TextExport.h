#pragma once

#include "data/DataTable.h"

#include <ostream>

namespace kolpex {

// Text export: a header line with every column name followed by one blank, then one line per record
// where a null cell is "." and a blank, a number its general form (up to 15 significant digits, with a
// decimal point whatever the locale, so that the text import reads it back) and a text itself, each followed
// by two blanks. Lines end in CR LF.
void writeTextExport(const DataTable& table, std::ostream& out);

// The save dialog of the text export offers the table filter, as the manager always did.
inline constexpr const char* kTextExportFilter = "DB|*.DB;*.db";
inline constexpr const char* kExportExists = "Arquivo já existe. Deseja reescrevê-lo?";

} // namespace kolpex
