#pragma once

#include "data/CurrentTable.h"

#include <optional>
#include <string>
#include <vector>

namespace kolpex {

class Interaction;

// The data-file manager's "&Importar" items. Each closes the current table, asks for the file, reads
// it, asks where to save the new table, writes it and makes it the current table. They return true
// when a new table became current (for a text import that stopped at a bad piece, the table holding
// the records read before it), and then fill `run` when given.
struct ImportRun {
    std::string source;               // the file read
    std::optional<std::string> sheet; // a workbook's sheet
    std::string target;               // the table file written
};
bool importarTexto(CurrentTable& current, Interaction& ui, ImportRun* run = nullptr);
bool importarCsv(CurrentTable& current, Interaction& ui, ImportRun* run = nullptr);
bool importarXlsx(CurrentTable& current, Interaction& ui, ImportRun* run = nullptr);

inline constexpr const char* kNewTableFilter = "DB|*.DB;*.db";

// The sheet to import from a workbook of several: asks by name (or position) until a sheet of the
// list is given; nullopt when the prompt is cancelled.
std::optional<std::string> askSheet(Interaction& ui, const std::vector<std::string>& sheets);

} // namespace kolpex
