#pragma once

#include "data/DataTable.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace kolpex::batch {

// "importar" and "exportar" for --format json: the file written (as the analysis file names it),
// its format, its columns (name and class: "numerica" or "texto") and row count, and the warnings
// the reading gave (one text each).
nlohmann::json tableWrittenJson(const std::string& output, const std::string& format,
                                const std::vector<ColumnDef>& columns, std::int64_t rows,
                                const std::vector<std::string>& warnings);

} // namespace kolpex::batch
