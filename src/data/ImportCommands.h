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
// the records read before it).
bool importarTexto(CurrentTable& current, Interaction& ui);
bool importarCsv(CurrentTable& current, Interaction& ui);
bool importarXlsx(CurrentTable& current, Interaction& ui);

inline constexpr const char* kNewTableFilter = "DB|*.DB;*.db";

// The sheet to import from a workbook of several: asks by name (or position) until a sheet of the
// list is given; nullopt when the prompt is cancelled.
std::optional<std::string> askSheet(Interaction& ui, const std::vector<std::string>& sheets);

} // namespace kolpex
