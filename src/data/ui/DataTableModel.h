#pragma once

#include "data/DataTable.h"
#include "data/GridEdits.h"

#include <QAbstractTableModel>
#include <QString>

#include <cstdint>
#include <list>
#include <map>
#include <vector>

namespace kolpex {

// The data-file manager's grid over a DataTable. Rows are read from the table a page at a time as the
// grid shows them, so a table of a million rows opens at once. In edit mode a last, empty row stands
// for a new record: a value typed there appends it. Every change goes to the table at once (one
// transaction each) and can be undone, last first.
class DataTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit DataTableModel(QObject* parent = nullptr);

    // The table shown (nullptr for none). Forgets the undo history.
    void setTable(DataTable* table);
    DataTable* table() const { return table_; }

    // Cells take typed values; a row for a new record is shown.
    void setEditable(bool editable);
    bool isEditable() const { return editable_; }
    bool isNewRecordRow(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The block as tab-separated text, for the clipboard.
    QString copyBlock(int row, int col, int rows, int cols) const;
    // Pastes a tab-separated block at (row, col); returns the refusal message, empty on success.
    QString pasteBlock(int row, int col, const QString& text);
    // Deletes the records (any order) in one transaction.
    void deleteRecords(std::vector<std::int64_t> rows);
    // An empty record before `row` (at the end for the new-record row).
    void insertRecord(std::int64_t row);
    bool canUndo() const { return !undo_.empty(); }
    void undo();

    // Reads the table afresh (after a change made outside the model).
    void reload();

Q_SIGNALS:
    // A typed value was refused; the old value stays. Connected queued, so the message box does not
    // interrupt the editor that is closing.
    void editRefused(const QString& message);
    // A change failed in the table; nothing was changed.
    void tableError(const QString& message);
    // A typed text longer than its column was stored cut; the message names the cell and the text.
    void textCut(const QString& message);

private:
    static constexpr int kPageRows = 256;
    static constexpr std::size_t kPagesKept = 64;

    const std::vector<Cell>* rowCells(std::int64_t row) const;
    void forgetPages() const;
    void pushUndo(GridEdit edit);
    // Runs a change that moves rows in one transaction, and shows the table afresh.
    template <typename F> void shiftRows(F&& change);

    DataTable* table_ = nullptr;
    bool editable_ = false;
    std::int64_t rows_ = 0;
    std::vector<GridEdit> undo_;

    // Pages of rows read from the table, most recently used first.
    mutable std::map<std::int64_t, std::vector<std::vector<Cell>>> pages_;
    mutable std::list<std::int64_t> recent_;
};

} // namespace kolpex
