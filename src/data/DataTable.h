#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kolpex {

// The two classes every column falls into. A table opened from disk may hold other stored types
// (dates, integers, logicals); all of those read as numeric.
enum class ColumnType { Numeric, Text };

struct ColumnDef {
    std::string name;
    ColumnType type = ColumnType::Numeric;
    int width = 30; // text columns only: characters kept
};

struct Null {
    bool operator==(const Null&) const = default;
};

// One cell: empty, a number or a text (UTF-8).
using Cell = std::variant<Null, double, std::string>;

inline bool isNull(const Cell& c) {
    return std::holds_alternative<Null>(c);
}

// A numeric column read into memory for an analysis, rows in stored order.
struct NumericColumn {
    std::vector<double> values;     // 0 where the cell is null
    std::vector<std::uint8_t> null; // 1 where the cell is null
};

// A text column read into memory: each distinct text becomes a level code in order of first
// appearance, so analyses compare integers instead of strings.
struct TextColumn {
    std::vector<std::int32_t> codes; // -1 where the cell is null
    std::vector<std::string> levels;
};

// A data table on disk: columns with names and classes, rows in stored order, cells that are null,
// a number or a text. The file's extension picks the storage: ".db" is the program's own SQLite
// table, ".dbf" a dBASE file. Every failure raises DataTableError with a message for the user.
class DataTable {
public:
    virtual ~DataTable() = default;

    // Creates a new table file (replacing none: an existing file is an error) and opens it.
    static std::unique_ptr<DataTable> create(const std::string& path, const std::vector<ColumnDef>& columns);
    static std::unique_ptr<DataTable> open(const std::string& path);
    static void remove(const std::string& path);
    static void rename(const std::string& from, const std::string& to);

    virtual const std::string& path() const = 0;
    virtual int columnCount() const = 0;
    virtual const ColumnDef& column(int i) const = 0;
    // Index of the column with exactly this name (case included), or -1.
    int columnIndex(const std::string& name) const;
    virtual std::int64_t rowCount() const = 0;

    // Rows are counted from 0 in stored order.
    virtual Cell cell(std::int64_t row, int col) const = 0;
    virtual std::vector<Cell> row(std::int64_t row) const = 0;
    virtual void setCell(std::int64_t row, int col, const Cell& value) = 0;
    virtual void appendRow(const std::vector<Cell>& cells) = 0;
    // Inserts a row before `row`; the others keep their order.
    virtual void insertRow(std::int64_t row, const std::vector<Cell>& cells) = 0;
    virtual void deleteRow(std::int64_t row) = 0;

    // Whole-table structure changes: either the whole change is made or the table is as before.
    virtual void addColumn(const ColumnDef& column) = 0;
    virtual void dropColumn(int col) = 0;
    virtual void renameColumn(int col, const std::string& newName) = 0;

    // Groups many edits into one transaction (a paste, an import). Nested calls are counted.
    virtual void beginBatch() = 0;
    virtual void commitBatch() = 0;
    virtual void rollbackBatch() = 0;

    virtual NumericColumn readNumeric(int col) const = 0;
    virtual TextColumn readText(int col) const = 0;
};

} // namespace kolpex
