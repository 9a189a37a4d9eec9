#pragma once

#include "data/DataTable.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace kolpex::test {

// A data table held in memory, for tests of the analysis that need no file on disk. Only what the
// analysis reads is implemented; editing operations throw.
class MemoryTable : public DataTable {
public:
    MemoryTable(std::vector<ColumnDef> columns, std::vector<std::vector<Cell>> rows)
        : columns_(std::move(columns)), rows_(std::move(rows)) {}

    const std::string& path() const override { return path_; }
    bool isReadOnly() const override { return true; }
    int columnCount() const override { return static_cast<int>(columns_.size()); }
    const ColumnDef& column(int i) const override { return columns_.at(static_cast<std::size_t>(i)); }
    std::int64_t rowCount() const override { return static_cast<std::int64_t>(rows_.size()); }
    Cell cell(std::int64_t row, int col) const override {
        return rows_.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(col));
    }
    std::vector<Cell> row(std::int64_t row) const override { return rows_.at(static_cast<std::size_t>(row)); }
    std::vector<std::vector<Cell>> rows(std::int64_t first, std::int64_t count) const override {
        std::vector<std::vector<Cell>> out;
        for (std::int64_t r = first; r < first + count && r < rowCount(); ++r)
            out.push_back(row(r));
        return out;
    }

    void setCell(std::int64_t, int, const Cell&) override { unsupported(); }
    void appendRow(const std::vector<Cell>&) override { unsupported(); }
    void insertRow(std::int64_t, const std::vector<Cell>&) override { unsupported(); }
    void deleteRow(std::int64_t) override { unsupported(); }
    void addColumn(const ColumnDef&) override { unsupported(); }
    void dropColumn(int) override { unsupported(); }
    void renameColumn(int, const std::string&) override { unsupported(); }
    void beginBatch() override {}
    void commitBatch() override {}
    void rollbackBatch() override {}

    NumericColumn readNumeric(int col) const override {
        NumericColumn out;
        for (const auto& r : rows_) {
            const Cell& c = r.at(static_cast<std::size_t>(col));
            const bool null = !std::holds_alternative<double>(c);
            out.values.push_back(null ? 0.0 : std::get<double>(c));
            out.null.push_back(null ? 1 : 0);
        }
        return out;
    }

    TextColumn readText(int col) const override {
        TextColumn out;
        for (const auto& r : rows_) {
            const Cell& c = r.at(static_cast<std::size_t>(col));
            if (!std::holds_alternative<std::string>(c)) {
                out.codes.push_back(-1);
                continue;
            }
            const auto& s = std::get<std::string>(c);
            std::int32_t code = -1;
            for (std::size_t i = 0; i < out.levels.size(); ++i)
                if (out.levels[i] == s)
                    code = static_cast<std::int32_t>(i);
            if (code < 0) {
                code = static_cast<std::int32_t>(out.levels.size());
                out.levels.push_back(s);
            }
            out.codes.push_back(code);
        }
        return out;
    }

private:
    [[noreturn]] static void unsupported() { throw std::logic_error("MemoryTable is read-only"); }

    std::vector<ColumnDef> columns_;
    std::vector<std::vector<Cell>> rows_;
    std::string path_ = "memoria";
};

// Numeric columns with the given names; each row lists one number per column (NaN stands for null).
inline MemoryTable numericTable(const std::vector<std::string>& names,
                                const std::vector<std::vector<double>>& rows) {
    std::vector<ColumnDef> cols;
    for (const auto& n : names)
        cols.push_back({n, ColumnType::Numeric, 30});
    std::vector<std::vector<Cell>> cells;
    for (const auto& r : rows) {
        std::vector<Cell> row;
        for (const double v : r) {
            if (v != v)
                row.emplace_back(Null{});
            else
                row.emplace_back(v);
        }
        cells.push_back(std::move(row));
    }
    return MemoryTable(std::move(cols), std::move(cells));
}

} // namespace kolpex::test
