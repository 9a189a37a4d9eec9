#pragma once

#include "data/ImportedTable.h"

#include <string>
#include <vector>

namespace kolpex {

// Excel .xlsx import: the first row with values names the columns, each following row with values is
// a record. Numbers, dates (their serial numbers), booleans (1 and 0) and the cached values of
// formulas read as numbers; a column is numeric when every non-empty cell is, else text (numbers in a
// text column keep their shortest exact text). Error cells (#N/D, #DIV/0!, ...) become null with a
// warning. Columns with neither a name nor a value are left out.

inline constexpr const char* kXlsxOpenFilter = "Planilhas Excel|*.xlsx;*.XLSX";

struct XlsxImportResult {
    ImportedTable table;
    std::vector<std::string> warnings; // "Aviso: ..." texts for the user
};

// The workbook's sheet names in their tab order. Raises ImportError.
std::vector<std::string> xlsxSheetNames(const std::string& path);

// Reads one sheet by name. Raises ImportError.
XlsxImportResult readXlsxSheet(const std::string& path, const std::string& sheet);

} // namespace kolpex
