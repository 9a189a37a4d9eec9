#include "batch/AnalysisTable.h"

#include "core/Errors.h"
#include "data/AnalysisTableFile.h"
#include "data/CurrentTable.h"
#include "data/ImportedTable.h"

namespace kolpex::batch {

std::unique_ptr<DataTable> openAnalysisTable(BatchContext& ctx, const std::string& field,
                                             const std::optional<std::string>& sheet) {
    const std::filesystem::path path = ctx.pathField(ctx.file, field);
    try {
        AnalysisTableFile opened = openAnalysisTableFile(path.string(), sheet);
        // The importer's warnings in one box, as "importar" shows them.
        std::string warnings;
        for (std::size_t i = 0; i < opened.warnings.size(); ++i)
            warnings += (i ? "\r" : "") + opened.warnings[i];
        if (!warnings.empty())
            ctx.ui.warning(warnings);
        return std::move(opened.table);
    } catch (const ImportError& e) {
        ctx.ui.error(e.what());
    } catch (const DataTableError& e) {
        ctx.ui.warning(CurrentTable::kOpenFailed);
        ctx.ui.error(e.what());
    }
    return nullptr;
}

} // namespace kolpex::batch
