#include "data/CurrentTable.h"

#include "core/Errors.h"
#include "core/Interaction.h"

namespace kolpex {

void CurrentTable::open(const std::string& path) {
    table_.reset();
    lastOpenError_.clear();
    try {
        table_ = DataTable::open(path);
    } catch (const DataTableError& e) {
        lastOpenError_ = e.what();
        throw;
    }
}

bool CurrentTable::openWithDialog(Interaction& ui) {
    const std::optional<std::string> path = ui.openFileName(kOpenFilter, "db");
    if (!path)
        return isOpen();
    try {
        open(*path);
    } catch (const DataTableError&) {
        ui.warning(kOpenFailed);
    }
    return isOpen();
}

} // namespace kolpex
