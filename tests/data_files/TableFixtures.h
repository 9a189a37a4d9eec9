#pragma once

#include "data/DataTable.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kolpex::test {

using Rows = std::vector<std::vector<Cell>>;
inline const Cell N = Null{};

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A fresh table file holding the rows (an old file of that name is removed first).
inline void makeTable(const std::string& path, const std::vector<ColumnDef>& defs, const Rows& rows) {
    std::remove(path.c_str());
    auto t = DataTable::create(path, defs);
    for (const auto& r : rows)
        t->appendRow(r);
}

inline Rows allRows(const DataTable& t) {
    return t.rows(0, t.rowCount());
}

inline Rows allRows(const std::string& path) {
    return allRows(*DataTable::open(path));
}

inline std::vector<std::string> columnNames(const DataTable& t) {
    std::vector<std::string> out;
    for (int c = 0; c < t.columnCount(); ++c)
        out.push_back(t.column(c).name);
    return out;
}

} // namespace kolpex::test
