#include "data/TableFileReplace.h"

#include "core/Errors.h"

#include <chrono>
#include <filesystem>
#include <system_error>

namespace kolpex {

namespace fs = std::filesystem;

std::string freshSiblingName(const std::string& path) {
    const fs::path p(path);
    const auto seed =
        static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (unsigned long long k = 0;; ++k) {
        fs::path candidate = p;
        candidate.replace_filename(p.stem().string() + "~" + std::to_string((seed + k) % 1000000) +
                                   p.extension().string());
        std::error_code ec;
        if (!fs::exists(candidate, ec) && !ec)
            return candidate.string();
    }
}

std::unique_ptr<DataTable> replaceTableFile(const std::string& path, const std::vector<ColumnDef>& columns,
                                            const std::function<void(DataTable&)>& fill) {
    const std::string fresh = freshSiblingName(path);
    try {
        {
            std::unique_ptr<DataTable> table = DataTable::create(fresh, columns);
            fill(*table);
        } // closed here, so the file on disk is complete
        std::error_code ec;
        fs::rename(fresh, path, ec);
        if (ec)
            throw DataTableError("Não foi possível gravar o arquivo \"" + path + "\": " + ec.message());
    } catch (...) {
        std::error_code ignored;
        if (fs::exists(fresh, ignored)) {
            try {
                DataTable::remove(fresh);
            } catch (const Error&) {
                fs::remove(fresh, ignored);
            }
        }
        throw;
    }
    return DataTable::open(path);
}

} // namespace kolpex
