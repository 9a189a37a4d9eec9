#pragma once

#include "data/CurrentTable.h"
#include "data/TableFiles.h"

#include <string>

namespace kolpex {

class Interaction;

// The data-file manager's "&Exportar" items: open a table if none is, ask for the file (and before
// replacing one), write it. The file is written under a fresh name and put at the chosen one only
// when complete, and the open table's own file is never a target. When written, `run` (if given)
// says what.
struct ExportRun {
    std::string table;  // the table's file
    std::string target; // the file written
    bool replaced;      // the target was there, and the person agreed to replace it
};
bool exportarTexto(CurrentTable& current, Interaction& ui, ExportRun* run = nullptr);
bool exportarCsv(CurrentTable& current, Interaction& ui, ExportRun* run = nullptr);

enum class ExportFormat { Text, Csv };

// Writes the table to `path` in the format (no questions asked). A file at `path` is replaced only
// with ExistingFile::Replace (the person agreed to replace it); otherwise it stays, even one that
// appeared during the export, and the export fails. Raises DataTableError, also for a cell that holds
// no finite number.
void exportTable(const DataTable& table, ExportFormat format, const std::string& path,
                 ExistingFile existing = ExistingFile::Keep);

// Whether `path` names the table's own file (which an export would destroy).
bool isTableFile(const DataTable& table, const std::string& path);

inline constexpr const char* kCsvSaveFilter = "CSV|*.csv;*.CSV";

} // namespace kolpex
