#include "batch/AnalysisTable.h"

#include "data/AnalysisTableFile.h"

namespace kolpex::batch {

std::unique_ptr<DataTable> openAnalysisTable(BatchContext& ctx, const std::string& field,
                                             const std::optional<std::string>& sheet) {
    return openAnalysisTableOrSay(ctx.pathField(ctx.file, field).string(), sheet, ctx.ui);
}

} // namespace kolpex::batch
