#include "data/TableFileReplace.h"

#include "core/Errors.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace kolpex {

namespace fs = std::filesystem;

std::string freshSiblingName(const std::string& path) {
    // Enough tries to step past any number of leftovers a person could have, few enough that a
    // folder that refuses every name is reported at once.
    constexpr int kTries = 100;
    removeStaleScratch(path);
    const fs::path p(path);
    const auto seed =
        static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::string stem = p.stem().string();
    bool shortened = false;
    for (int k = 0; k < kTries; ++k) {
        fs::path candidate = p;
        candidate.replace_filename(stem + scratchMark(::getpid()) +
                                   std::to_string((seed + static_cast<unsigned>(k)) % 1000000) +
                                   p.extension().string());
        struct stat st {};
        if (::lstat(candidate.c_str(), &st) == 0)
            continue;
        if (errno == ENOENT)
            return candidate.string();
        if (errno == ENAMETOOLONG && !shortened) {
            stem = "kolpex";
            shortened = true;
            continue;
        }
        throw DataTableError(fileErrorMessage("criar um arquivo ao lado de", path, errno));
    }
    throw DataTableError(fileErrorMessage("criar um arquivo ao lado de", path, EEXIST));
}

std::unique_ptr<DataTable> replaceTableFile(const std::string& path, const std::vector<ColumnDef>& columns,
                                            const std::function<void(DataTable&)>& fill,
                                            ExistingFile existing) {
    refuseLinkOutput(path);
    const std::string fresh = freshSiblingName(path);
    const auto discardFresh = [&] {
        if (fileExists(fresh)) {
            try {
                DataTable::remove(fresh);
            } catch (const Error&) {
                discardFile(fresh);
            }
        }
    };
    try {
        {
            std::unique_ptr<DataTable> table = DataTable::create(fresh, columns);
            fill(*table);
        } // closed here, so the file on disk is complete
        publishFile(fresh, path, existing);
    } catch (const DataTableError& e) {
        discardFresh();
        // The person knows the table by the name chosen, not by the one it was built under.
        throw DataTableError(withShownName(e.what(), fresh, path));
    } catch (...) {
        discardFresh();
        throw;
    }
    return DataTable::open(path);
}

} // namespace kolpex
