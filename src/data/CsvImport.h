#pragma once

#include "data/ImportedTable.h"

#include <string>
#include <string_view>
#include <vector>

namespace kolpex {

// CSV import: the first row names the columns, fields are separated by commas, semicolons or tabs
// (detected from the first rows), fields may be quoted ("a;b", "say ""hi""", line breaks inside).
// Files that do not separate fields with commas may write decimal commas ("0,435" = 0.435), as
// spreadsheets in Portuguese do. A column is numeric when every non-empty cell is a number, else text.
// UTF-8 files (with or without byte-order mark) and Windows-1252 files are read.

inline constexpr const char* kCsvOpenFilter = "CSV|*.csv;*.CSV;*.txt;*.TXT|Todos|*.*";

struct CsvImportResult {
    ImportedTable table;
    char separator = ',';
    std::vector<std::string> warnings; // "Aviso: ..." texts for the user
};

// Raises ImportError naming the line when the file cannot be read as a table.
CsvImportResult parseCsv(std::string_view fileBytes);

// The separator the file's first rows use: '\t', ';' or ','; 0 when every row has a single field.
char detectCsvSeparator(std::string_view text);

} // namespace kolpex
