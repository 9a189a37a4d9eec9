#include "data/ui/DataTableModel.h"

#include "core/Errors.h"
#include "core/ReportFormat.h"
#include "data/ImportNumbers.h"

#include <algorithm>

namespace kolpex {

namespace {
constexpr std::size_t kUndoKept = 100;

QString fromUtf8(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A number for the cell editor: every digit, so that leaving a cell unchanged never rounds its
// value, and the decimal separator the cell shows, so that the editor reads as the grid does.
std::string editText(double value) {
    std::string text = roundTripText(value);
    if (generalDecimalSeparator() == ',')
        std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// A value typed into a cell. The grid shows numbers with the regional decimal separator, and what
// it shows must read back, so a number takes a decimal comma as well as a point. A lone mark can
// only be decimal: "1.234,5" and "1,234.5" are refused, never read as thousands.
std::optional<Cell> typedGridValue(const ColumnDef& column, const std::string& typed, std::string& message) {
    if (column.type != ColumnType::Numeric)
        return typedCellValue(column, typed, message);
    const std::string_view t = trimBlanks(typed);
    if (t.empty())
        return std::optional<Cell>(std::in_place); // null
    if (const auto v = parseDecimal(t, true))
        return std::optional<Cell>(std::in_place, std::in_place_type<double>, v->value);
    message = "\"" + typed + "\" não é um número. O campo \"" + column.name +
              "\" é numérico: digite um número com vírgula (,) ou ponto (.) separando as casas decimais, "
              "ou deixe-o vazio.";
    return std::nullopt;
}
} // namespace

DataTableModel::DataTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void DataTableModel::setTable(DataTable* table) {
    beginResetModel();
    table_ = table;
    rows_ = table ? table->rowCount() : 0;
    undo_.clear();
    forgetPages();
    endResetModel();
}

void DataTableModel::reload() {
    beginResetModel();
    rows_ = table_ ? table_->rowCount() : 0;
    forgetPages();
    endResetModel();
}

void DataTableModel::setEditable(bool editable) {
    if (editable == editable_)
        return;
    beginResetModel();
    editable_ = editable;
    endResetModel();
}

bool DataTableModel::isNewRecordRow(int row) const {
    return editable_ && table_ && row == rows_;
}

int DataTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !table_)
        return 0;
    return static_cast<int>(rows_ + (editable_ ? 1 : 0));
}

int DataTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !table_ ? 0 : table_->columnCount();
}

void DataTableModel::forgetPages() const {
    pages_.clear();
    recent_.clear();
}

const std::vector<Cell>* DataTableModel::rowCells(std::int64_t row) const {
    if (!table_ || row < 0 || row >= rows_)
        return nullptr;
    const std::int64_t page = row / kPageRows;
    auto it = pages_.find(page);
    if (it == pages_.end()) {
        try {
            it = pages_.emplace(page, table_->rows(page * kPageRows, kPageRows)).first;
        } catch (const Error&) {
            return nullptr;
        }
        recent_.push_front(page);
        if (recent_.size() > kPagesKept) {
            pages_.erase(recent_.back());
            recent_.pop_back();
        }
    } else if (recent_.front() != page) {
        recent_.remove(page);
        recent_.push_front(page);
    }
    const auto& rows = it->second;
    const auto i = static_cast<std::size_t>(row - page * kPageRows);
    return i < rows.size() ? &rows[i] : nullptr;
}

QVariant DataTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !table_)
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const std::vector<Cell>* cells = rowCells(index.row());
    if (!cells || index.column() >= static_cast<int>(cells->size()))
        return QString();
    const Cell& cell = (*cells)[static_cast<std::size_t>(index.column())];
    if (const auto* v = std::get_if<double>(&cell))
        return fromUtf8(role == Qt::EditRole ? editText(*v) : General(*v));
    if (const auto* s = std::get_if<std::string>(&cell))
        return fromUtf8(*s);
    return QString();
}

QVariant DataTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || !table_)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal)
        return section < table_->columnCount() ? fromUtf8(table_->column(section).name) : QVariant();
    return isNewRecordRow(section) ? QStringLiteral("*") : QString::number(section + 1);
}

Qt::ItemFlags DataTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (editable_ && table_ && !table_->isReadOnly())
        f |= Qt::ItemIsEditable;
    return f;
}

bool DataTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || !table_ || role != Qt::EditRole)
        return false;
    const int col = index.column();
    std::string typed = value.toString().toStdString();
    const std::string cut = cutTypedText(table_->column(col), index.row(), typed);
    std::string message;
    const auto cell = typedGridValue(table_->column(col), typed, message);
    if (!cell) {
        Q_EMIT editRefused(fromUtf8(message));
        return false;
    }
    const bool newRecord = isNewRecordRow(index.row());
    if (newRecord && isNull(*cell))
        return true; // nothing typed into the new record: no record
    if (!newRecord) {
        const std::vector<Cell>* cells = rowCells(index.row());
        if (cells && (*cells)[static_cast<std::size_t>(col)] == *cell) {
            if (!cut.empty())
                Q_EMIT textCut(fromUtf8(cut));
            return true;
        }
    }
    try {
        if (newRecord)
            beginInsertRows({}, static_cast<int>(rows_) + 1, static_cast<int>(rows_) + 1);
        GridEdit edit = applyBlock(*table_, index.row(), col, {{*cell}});
        rows_ = table_->rowCount();
        forgetPages();
        pushUndo(std::move(edit));
        if (newRecord)
            endInsertRows();
    } catch (const Error& e) {
        if (newRecord)
            endInsertRows();
        reload();
        Q_EMIT tableError(fromUtf8(e.what()));
        return false;
    }
    Q_EMIT dataChanged(index, index);
    Q_EMIT headerDataChanged(Qt::Vertical, index.row(), index.row());
    if (!cut.empty())
        Q_EMIT textCut(fromUtf8(cut));
    return true;
}

void DataTableModel::pushUndo(GridEdit edit) {
    undo_.push_back(std::move(edit));
    if (undo_.size() > kUndoKept)
        undo_.erase(undo_.begin());
}

QString DataTableModel::copyBlock(int row, int col, int rows, int cols) const {
    if (!table_)
        return {};
    const std::int64_t last = std::min<std::int64_t>(row + rows, rows_);
    if (last <= row)
        return {};
    try {
        return fromUtf8(tabBlockText(*table_, row, col, last - row, cols));
    } catch (const Error&) {
        return {};
    }
}

QString DataTableModel::pasteBlock(int row, int col, const QString& text) {
    if (!table_)
        return {};
    const auto block = splitTabBlock(text.toStdString());
    if (block.empty())
        return {};
    std::string message;
    const auto cells = pastedCells(*table_, col, block, message);
    if (!cells)
        return fromUtf8(message);
    try {
        beginResetModel();
        GridEdit edit = applyBlock(*table_, row, col, *cells);
        rows_ = table_->rowCount();
        forgetPages();
        pushUndo(std::move(edit));
        endResetModel();
    } catch (const Error& e) {
        rows_ = table_->rowCount();
        forgetPages();
        endResetModel();
        return fromUtf8(e.what()) + QStringLiteral("\rNada foi colado.");
    }
    return {};
}

void DataTableModel::deleteRecords(std::vector<std::int64_t> rows) {
    if (!table_ || rows.empty())
        return;
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    shiftRows([&] {
        for (const std::int64_t r : rows)
            if (r < rows_)
                table_->deleteRow(r);
    });
}

void DataTableModel::insertRecord(std::int64_t row) {
    if (!table_ || row < 0)
        return;
    const std::vector<Cell> empty(static_cast<std::size_t>(table_->columnCount()), Null{});
    shiftRows([&] {
        if (row >= rows_)
            table_->appendRow(empty);
        else
            table_->insertRow(row, empty);
    });
}

template <typename F> void DataTableModel::shiftRows(F&& change) {
    beginResetModel();
    try {
        DataTable::Batch batch(*table_);
        change();
        batch.commit();
    } catch (const Error& e) {
        Q_EMIT tableError(fromUtf8(e.what()));
    }
    // Row numbers have moved: earlier edits can no longer be undone by position.
    undo_.clear();
    rows_ = table_->rowCount();
    forgetPages();
    endResetModel();
}

void DataTableModel::undo() {
    if (!table_ || undo_.empty())
        return;
    beginResetModel();
    try {
        undoGridEdit(*table_, undo_.back());
        undo_.pop_back();
    } catch (const Error& e) {
        Q_EMIT tableError(fromUtf8(e.what()));
    }
    rows_ = table_->rowCount();
    forgetPages();
    endResetModel();
}

} // namespace kolpex
