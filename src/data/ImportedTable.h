#pragma once

#include "core/Errors.h"
#include "data/DataTable.h"
#include "data/TableFiles.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kolpex {

// A file to import cannot be read as a table; what() tells the user where and why.
class ImportError : public Error {
public:
    using Error::Error;
};

// One column read from a foreign file, held in memory until the new table is written.
struct ImportedColumn {
    ColumnDef def;
    std::vector<double> numbers;    // numeric columns: one value per row (0 where null)
    std::vector<std::string> texts; // text columns: one text per row (empty where null)
    std::vector<std::uint8_t> null; // 1 where the cell is empty
};

// What an importer produced: columns of equal length, rows in the file's order.
struct ImportedTable {
    std::vector<ImportedColumn> columns;
    std::int64_t rows = 0;

    std::vector<ColumnDef> definitions() const;
};

// The whole file; raises ImportError, naming the reason, when it cannot be read or is not a plain
// file (a folder, a device).
std::string readFileBytes(const std::string& path);

// Raises ImportError when the bytes are not text: a control character other than those text files
// hold (tab, line ends, form feed, the end mark of old DOS files) names its line.
void requireTextBytes(std::string_view bytes);

// "O arquivo "path" não pôde ser importado: why"
std::string importRefusedMessage(const std::string& path, const std::string& why);

// The reader's result for the file's bytes; a refusal of the reader names the file.
template <typename Read> auto readImportFile(const std::string& path, Read&& read) {
    const std::string bytes = readFileBytes(path);
    try {
        return read(std::string_view(bytes));
    } catch (const ImportError& e) {
        throw ImportError(importRefusedMessage(path, e.what()));
    }
}

// Writes the rows into `table` inside one transaction.
void appendImportedRows(const ImportedTable& data, DataTable& table);

// Creates the table file `path` with the imported columns and rows and returns it open. The table is
// written under a fresh name in the same folder and put at `path` only once complete. A file at
// `path` is replaced (by a whole table or not at all) only with ExistingFile::Replace, when the
// save dialog asked about it; otherwise it is kept and the call fails. Raises DataTableError.
std::unique_ptr<DataTable> writeTableFile(const std::string& path, const ImportedTable& data,
                                          ExistingFile existing = ExistingFile::Keep);

} // namespace kolpex
