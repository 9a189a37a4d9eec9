#pragma once

#include "data/DataTable.h"
#include "data/TableFiles.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kolpex {

// Creates a table file at `path` from column definitions, lets `fill` write its rows, and returns it
// open. The table is built under a fresh name beside `path` (the same extension, so the same storage)
// and put at `path` only after `fill` has finished and the table is closed: a failure leaves
// whatever was at `path` untouched and removes the unfinished file. A file at `path` is replaced
// only when `existing` says so (the person agreed to replace it); otherwise, even if it appeared
// while the table was being written, it stays and the call fails.
std::unique_ptr<DataTable> replaceTableFile(const std::string& path, const std::vector<ColumnDef>& columns,
                                            const std::function<void(DataTable&)>& fill,
                                            ExistingFile existing = ExistingFile::Keep);

// A name beside `path` that no file holds yet: "<stem>.kolpex-<pid>-<n>.<ext>" (a scratch name a
// later run removes if this process dies), or with "kolpex" for the stem when the name is too long
// for the marks. Raises DataTableError when no such name can be found.
std::string freshSiblingName(const std::string& path);

} // namespace kolpex
