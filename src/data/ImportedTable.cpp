#include "data/ImportedTable.h"

#include "core/Errors.h"
#include "data/TableFileReplace.h"

#include <fstream>
#include <iterator>

namespace kolpex {

std::vector<ColumnDef> ImportedTable::definitions() const {
    std::vector<ColumnDef> defs;
    defs.reserve(columns.size());
    for (const auto& c : columns)
        defs.push_back(c.def);
    return defs;
}

std::string readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ImportError("Não foi possível ler o arquivo \"" + path + "\".");
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw ImportError("Não foi possível ler o arquivo \"" + path + "\".");
    return bytes;
}

void appendImportedRows(const ImportedTable& data, DataTable& table) {
    const std::size_t nc = data.columns.size();
    std::vector<Cell> row(nc);
    table.beginBatch();
    try {
        for (std::int64_t r = 0; r < data.rows; ++r) {
            const auto i = static_cast<std::size_t>(r);
            for (std::size_t c = 0; c < nc; ++c) {
                const ImportedColumn& col = data.columns[c];
                if (col.null[i])
                    row[c] = Null{};
                else if (col.def.type == ColumnType::Numeric)
                    row[c] = col.numbers[i];
                else
                    row[c] = col.texts[i];
            }
            table.appendRow(row);
        }
        table.commitBatch();
    } catch (...) {
        table.rollbackBatch();
        throw;
    }
}

std::unique_ptr<DataTable> writeTableFile(const std::string& path, const ImportedTable& data) {
    return replaceTableFile(path, data.definitions(), [&](DataTable& t) { appendImportedRows(data, t); });
}

} // namespace kolpex
