#include "data/ui/DataGrid.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace kolpex {

QWidget* DataGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setAlignment(Qt::AlignRight);
    editor_ = editor;
    return editor;
}

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), delegate_(new DataGridDelegate(this)) {
    setItemDelegate(delegate_);
}

void DataGrid::postPendingEdit() {
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* editor = delegate_->openEditor()) {
        Q_EMIT delegate_->commitData(editor);
        Q_EMIT delegate_->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void DataGrid::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() == Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_Delete:
            Q_EMIT deleteRequested();
            return;
        case Qt::Key_Insert:
            Q_EMIT insertRequested();
            return;
        case Qt::Key_C:
            Q_EMIT copyRequested();
            return;
        case Qt::Key_V:
            Q_EMIT pasteRequested();
            return;
        case Qt::Key_Z:
            Q_EMIT undoRequested();
            return;
        default:
            break;
        }
    }
    QTableView::keyPressEvent(event);
}

} // namespace kolpex
