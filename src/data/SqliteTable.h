#pragma once

#include "data/DataTable.h"
#include "data/RowOrder.h"
#include "data/Sqlite.h"

#include <memory>
#include <string>
#include <vector>

namespace kolpex {

// A data table in the program's own SQLite file: one table "dados" whose first column
// "kolpex_ordem" (INTEGER PRIMARY KEY) holds the row's place in the stored order, followed by the
// user's columns as REAL or TEXT(width). The file is marked with its own application id, so a file
// of another kind is refused rather than misread.
class SqliteTable final : public DataTable {
public:
    static constexpr const char* kTableName = "dados";
    static constexpr const char* kOrderColumn = "kolpex_ordem";
    static constexpr int kApplicationId = 0x4B4C5058; // "KLPX"
    static constexpr int kFormatVersion = 1;

    static std::unique_ptr<SqliteTable> create(const std::string& path,
                                               const std::vector<ColumnDef>& columns);
    static std::unique_ptr<SqliteTable> open(const std::string& path);
    static void remove(const std::string& path);
    static void rename(const std::string& from, const std::string& to);

    const std::string& path() const override { return path_; }
    bool isReadOnly() const override { return readOnly_; }
    int columnCount() const override { return static_cast<int>(columns_.size()); }
    const ColumnDef& column(int i) const override;
    std::int64_t rowCount() const override { return order_.size(); }

    Cell cell(std::int64_t row, int col) const override;
    std::vector<Cell> row(std::int64_t row) const override;
    std::vector<std::vector<Cell>> rows(std::int64_t first, std::int64_t count) const override;
    void setCell(std::int64_t row, int col, const Cell& value) override;
    void appendRow(const std::vector<Cell>& cells) override;
    void insertRow(std::int64_t row, const std::vector<Cell>& cells) override;
    void deleteRow(std::int64_t row) override;

    void addColumn(const ColumnDef& column) override;
    void dropColumn(int col) override;
    void renameColumn(int col, const std::string& newName) override;

    void beginBatch() override;
    void commitBatch() override;
    void rollbackBatch() override;

    NumericColumn readNumeric(int col) const override;
    TextColumn readText(int col) const override;
    std::vector<ColumnData> readColumns(const std::vector<int>& cols) const override;

private:
    SqliteTable(const std::string& path, bool readOnly);

    void load();
    void loadColumns();
    void loadOrder();
    void forgetStatements();
    void requireWritable() const;
    void checkNewName(const std::string& name, int skip) const;
    std::string selectList() const;
    // One pass over the rows in stored order reading column cols[i] as class as[i].
    std::vector<ColumnData> scan(const std::vector<int>& cols, const std::vector<ColumnType>& as) const;

    SqliteStatement& selectRow() const;
    SqliteStatement& selectRows() const;
    SqliteStatement& insert();
    SqliteStatement& update(int col);
    SqliteStatement& remove();

    std::string path_;
    bool readOnly_;
    SqliteConnection db_;
    std::vector<ColumnDef> columns_;
    RowOrder order_;
    std::vector<std::unique_ptr<Savepoint>> batches_; // open batches, innermost last

    mutable std::unique_ptr<SqliteStatement> selectRow_;
    mutable std::unique_ptr<SqliteStatement> selectRows_;
    std::unique_ptr<SqliteStatement> insert_;
    std::unique_ptr<SqliteStatement> delete_;
    std::vector<std::unique_ptr<SqliteStatement>> update_;
};

} // namespace kolpex
