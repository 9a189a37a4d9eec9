#pragma once

#include "data/DataTable.h"

#include <ostream>

namespace kolpex {

// CSV export for spreadsheets and other programs: a header row of column names, one row per record,
// fields separated by commas, numbers with "." and every digit needed to read back the same value,
// null cells empty, texts quoted when they hold a comma, a quote, a line break or edge blanks.
// UTF-8, lines ending in CR LF.
void writeCsvExport(const DataTable& table, std::ostream& out);

// A field as CSV writes it (quoted when needed).
std::string csvField(const std::string& text);

} // namespace kolpex
