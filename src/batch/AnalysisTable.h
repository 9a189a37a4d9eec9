#pragma once

#include "batch/BatchContext.h"
#include "data/DataTable.h"

#include <memory>
#include <optional>
#include <string>

namespace kolpex::batch {

// The table an analysis file names in `field`, opened or read as the analyses read tables (".db",
// ".dbf", ".csv", ".xlsx" or text). The importer's warnings go to the person; a table that cannot
// be opened or read gets what went wrong (with the data manager's advice for a table file) and
// nullptr, so that the command ends refused.
std::unique_ptr<DataTable> openAnalysisTable(BatchContext& ctx, const std::string& field,
                                             const std::optional<std::string>& sheet = std::nullopt);

} // namespace kolpex::batch
