#pragma once

#include "data/DataTable.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kolpex {

class Interaction;

// The table an analysis reads, from any file the data-file manager opens or imports.
struct AnalysisTableFile {
    std::unique_ptr<DataTable> table;
    std::vector<std::string> warnings; // the importer's "Aviso: ..." texts, as "importar" shows them
};

// A ".db" or ".dbf" table is opened where it is. A ".csv" or ".xlsx" file, and any other file (read
// as numbers separated by blanks), is read by the same importer and with the same warnings as
// "importar", into memory: no table file is left behind, and the table reads exactly as the table
// file "importar" would have written. `sheet` names the sheet of a workbook of several. Raises
// DataTableError for a table file that cannot be opened, ImportError for a file that cannot be
// read as a table (a text import that stops at a piece that is not a number included).
AnalysisTableFile openAnalysisTableFile(const std::string& path, const std::optional<std::string>& sheet);

class Interaction;

// The same, telling the person what happened as every analysis of the batch does: the importer's
// warnings in one box; for a file that cannot be read as a table the import's error; for a table
// file that cannot be opened the open failure's warning, then the error saying why. Null when the
// table could not be had.
std::unique_ptr<DataTable> openAnalysisTableOrSay(const std::string& path,
                                                  const std::optional<std::string>& sheet, Interaction& ui);

} // namespace kolpex
