#pragma once

#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

namespace kolpex {

// The editor of a cell, right-aligned as the grid shows it. It takes a text of any length: one longer
// than its column is cut when posted and the person is told, where an editor that stopped taking
// keys at the width would drop the rest without a word.
class DataGridDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    QWidget* openEditor() const { return editor_; }

private:
    mutable QPointer<QWidget> editor_;
};

// The manager's grid: a table view that reports the manager's keys (Ctrl+Del, Ctrl+Ins, Ctrl+C, Ctrl+V,
// Ctrl+Z)
// and can post the cell being edited before a command runs.
class DataGrid : public QTableView {
    Q_OBJECT

public:
    explicit DataGrid(QWidget* parent = nullptr);

    // Writes the cell being edited to the table (as leaving the cell does).
    void postPendingEdit();
    bool isEditingCell() const { return state() == QAbstractItemView::EditingState; }

Q_SIGNALS:
    void deleteRequested();
    void insertRequested();
    void copyRequested();
    void pasteRequested();
    void undoRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    DataGridDelegate* delegate_;
};

} // namespace kolpex
