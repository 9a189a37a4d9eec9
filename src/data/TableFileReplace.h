#pragma once

#include "data/DataTable.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kolpex {

// Creates a table file at `path` from column definitions, lets `fill` write its rows, and returns it
// open. The table is built under a fresh name beside `path` (the same extension, so the same storage)
// and renamed over `path` only after `fill` has finished and the table is closed: a failure leaves
// whatever was at `path` untouched and removes the unfinished file. No fixed scratch name is used, so
// no user file can be overwritten by accident.
std::unique_ptr<DataTable> replaceTableFile(const std::string& path, const std::vector<ColumnDef>& columns,
                                            const std::function<void(DataTable&)>& fill);

// A name beside `path` that no file holds yet: "<stem>~<n>.<ext>".
std::string freshSiblingName(const std::string& path);

} // namespace kolpex
