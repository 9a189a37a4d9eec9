#pragma once

#include "data/DataTable.h"
#include "data/DbfCodePage.h"
#include "data/DbfFields.h"

#include <shapefil.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kolpex {

// A data table in a dBASE file, read and written through shapelib, its texts decoded from and
// encoded to the file's own code page.
//
// A cell edit or an appended row is written in place, one record at a time. A deleted row is marked
// deleted, as dBASE programs do, and no longer shown. Anything that moves records or changes the
// structure (insertion, column changes, a batch) works on a complete copy beside the file, which
// replaces the file in one rename only when it is complete; until then the file is untouched.
class DbfTable final : public DataTable {
public:
    static constexpr int kMaxNameBytes = 10; // field names in a dBASE header

    static std::unique_ptr<DbfTable> create(const std::string& path, const std::vector<ColumnDef>& columns);
    static std::unique_ptr<DbfTable> open(const std::string& path);
    static void remove(const std::string& path);
    static void rename(const std::string& from, const std::string& to);

    ~DbfTable() override;

    const std::string& path() const override { return path_; }
    bool isReadOnly() const override { return readOnly_; }
    int columnCount() const override { return static_cast<int>(columns_.size()); }
    const ColumnDef& column(int i) const override;
    std::int64_t rowCount() const override { return static_cast<std::int64_t>(records_.size()); }
    const DbfCodePage& codePage() const { return codePage_; }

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

private:
    struct NewField {
        std::string name;
        DbfField layout;
        int source; // the current field whose bytes it takes, or -1 for a new blank field
    };

    DbfTable(const std::string& path, bool readOnly, DbfCodePage codePage, std::uint8_t version,
             std::uint8_t languageDriver);

    const std::string& workingFile() const { return copies_.empty() ? path_ : copies_.back(); }
    void openHandle(const std::string& file);
    void closeHandle() noexcept;
    void reopen();
    void loadLayout();
    void requireWritable() const;
    void checkNewName(const std::string& name, int skip) const;

    void requireHandle() const;
    void reopenQuietly() noexcept;
    std::string_view recordView(int record) const;
    std::string readRecord(int record) const { return std::string(recordView(record)); }
    void writeRecord(int record, const std::string& bytes);
    void flush();
    std::string encodeRow(const std::vector<Cell>& cells) const;
    void encodeInto(std::string& record, int col, const Cell& value) const;
    Cell decode(std::string_view record, int col) const;
    std::vector<NewField> currentFields() const;
    void rewrite(const std::vector<NewField>& fields);
    // Runs a change on a fresh copy that replaces the working file only if the change completes.
    template <class Change> void onCopy(Change change);

    std::string path_;
    bool readOnly_;
    DbfCodePage codePage_;
    std::uint8_t version_;
    std::uint8_t languageDriver_;
    DBFHandle handle_ = nullptr;
    std::vector<std::string> copies_; // working copies of open batches, innermost last
    std::vector<ColumnDef> columns_;
    std::vector<DbfField> fields_;
    std::vector<int> records_; // the record behind each row: deleted records are skipped
    int recordLength_ = 0;
};

} // namespace kolpex
