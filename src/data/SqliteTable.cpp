#include "data/SqliteTable.h"

#include "core/Errors.h"
#include "data/ColumnReading.h"
#include "data/FaultPoint.h"
#include "data/TableFiles.h"
#include "data/TableRules.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>

namespace kolpex {

namespace {

const std::string kTable = quoteIdentifier(SqliteTable::kTableName);
const std::string kOrder = quoteIdentifier(SqliteTable::kOrderColumn);
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

std::string declaredType(const ColumnDef& c) {
    return c.type == ColumnType::Text ? "TEXT(" + std::to_string(c.width) + ")" : "REAL";
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// The class of a stored column from its declared type, as SQLite itself gives text affinity.
ColumnDef columnFromDeclaration(std::string name, std::string_view declared) {
    const std::string decl = upper(declared);
    ColumnDef c{std::move(name), ColumnType::Numeric, DataTable::kTextWidth};
    if (decl.find("CHAR") == std::string::npos && decl.find("CLOB") == std::string::npos &&
        decl.find("TEXT") == std::string::npos)
        return c;
    c.type = ColumnType::Text;
    c.width = DataTable::kMaxTextWidth;
    if (const auto open = decl.find('('); open != std::string::npos) {
        const int width = std::atoi(decl.c_str() + open + 1);
        if (width >= 1 && width <= DataTable::kMaxTextWidth)
            c.width = width;
    }
    return c;
}

[[noreturn]] void notOurTable(const std::string& path) {
    throw DataTableError("O arquivo " + inQuotes(path) + " não contém uma tabela de dados do Kolpex.");
}

[[noreturn]] void changedElsewhere(const std::string& path) {
    throw DataTableError("A tabela " + inQuotes(path) +
                         " foi alterada por outro programa: feche-a e abra-a de novo.");
}

// The engine's own limit on columns, which counts the one that keeps the records' order.
void checkColumnLimit(const SqliteConnection& db, const std::string& path, std::size_t columns) {
    const int limit = sqlite3_limit(db.handle(), SQLITE_LIMIT_COLUMN, -1);
    if (static_cast<long long>(columns) + 1 > limit)
        throw DataTableError("A tabela " + inQuotes(path) + " teria " + std::to_string(columns) +
                             " campos; uma tabela guarda no máximo " + std::to_string(limit - 1) + ".");
}

} // namespace

SqliteTable::SqliteTable(const std::string& path, bool readOnly)
    : path_(path), readOnly_(readOnly), db_(path, readOnly) {}

std::unique_ptr<SqliteTable> SqliteTable::open(const std::string& path) {
    requireTableFile(path);
    std::unique_ptr<SqliteTable> table(new SqliteTable(path, !isWritableFile(path)));
    table->load();
    return table;
}

std::unique_ptr<SqliteTable> SqliteTable::create(const std::string& path,
                                                 const std::vector<ColumnDef>& columns) {
    checkColumnDefs(columns);
    for (const ColumnDef& c : columns)
        if (sameColumnName(c.name, kOrderColumn))
            throw DataTableError("O nome de campo " + inQuotes(c.name) + " é reservado pelo programa.");
    if (fileExists(path))
        throw DataTableError(fileErrorMessage("criar a tabela", path, EEXIST));
    // The table is built whole under a scratch name and only then takes its name, never replacing
    // a file: a failure or a crash half-way leaves no half-made table under the user's name.
    const std::string fresh = createScratchBeside(path, ".db");
    try {
        {
            SqliteConnection db(fresh, false);
            std::string sql = "CREATE TABLE " + kTable + " (" + kOrder + " INTEGER PRIMARY KEY";
            for (const ColumnDef& c : columns)
                sql += ", " + quoteIdentifier(c.name) + " " + declaredType(c);
            sql += ")";
            checkColumnLimit(db, path, columns.size());
            db.exec("BEGIN");
            db.exec("PRAGMA application_id = " + std::to_string(kApplicationId));
            db.exec("PRAGMA user_version = " + std::to_string(kFormatVersion));
            db.exec(sql);
            faultPoint("sqlite-create");
            db.exec("COMMIT");
        }
        giveNewFilePermissions(fresh);
        renameWithoutReplacing(fresh, path);
    } catch (const DataTableError& e) {
        discardFile(fresh + "-journal");
        discardFile(fresh);
        throw DataTableError(withShownName(e.what(), fresh, path));
    } catch (...) {
        discardFile(fresh + "-journal");
        discardFile(fresh);
        throw;
    }
    return open(path);
}

void SqliteTable::remove(const std::string& path) {
    requireTableFile(path);
    for (const char* companion : kCompanions)
        if (fileExists(path + companion))
            removeFile(path + companion);
    removeFile(path);
}

void SqliteTable::rename(const std::string& from, const std::string& to) {
    requireTableFile(from);
    if (fileExists(to))
        throw DataTableError(fileErrorMessage("renomear para", to, EEXIST));
    // A journal that is still needed must travel with its table, and before it.
    std::vector<std::string> moved;
    try {
        for (const char* companion : kCompanions) {
            if (fileExists(from + companion)) {
                renameWithoutReplacing(from + companion, to + companion);
                moved.emplace_back(companion);
            }
        }
        renameWithoutReplacing(from, to);
    } catch (...) {
        for (const std::string& companion : moved)
            std::rename((to + companion).c_str(), (from + companion).c_str());
        throw;
    }
}

void SqliteTable::load() {
    {
        SqliteStatement id(db_, "PRAGMA application_id");
        if (!id.step() || id.int64(0) != kApplicationId)
            notOurTable(path_);
    }
    {
        SqliteStatement version(db_, "PRAGMA user_version");
        if (version.step() && version.int64(0) > kFormatVersion)
            throw DataTableError("A tabela " + inQuotes(path_) +
                                 " foi gravada por uma versão mais nova do programa.");
    }
    {
        SqliteStatement schema(db_, "SELECT type, name FROM sqlite_schema");
        int objects = 0;
        while (schema.step()) {
            if (++objects > 1 || schema.text(0) != "table" || schema.text(1) != kTableName)
                notOurTable(path_);
        }
        if (objects != 1)
            notOurTable(path_);
    }
    db_.exec("PRAGMA cache_size = -32768");
    loadColumns();
    loadOrder();
}

void SqliteTable::loadColumns() {
    SqliteStatement info(db_, "SELECT name, type, pk, hidden FROM pragma_table_xinfo(?1)");
    info.bind(1, std::string(kTableName));
    std::vector<ColumnDef> columns;
    bool first = true;
    while (info.step()) {
        const std::string name(info.text(0));
        if (first) {
            if (name != kOrderColumn || upper(info.text(1)) != "INTEGER" || info.int64(2) != 1)
                notOurTable(path_);
            first = false;
            continue;
        }
        if (info.int64(2) != 0 || info.int64(3) != 0)
            notOurTable(path_);
        columns.push_back(columnFromDeclaration(name, info.text(1)));
    }
    if (columns.empty())
        notOurTable(path_);
    columns_ = std::move(columns);
}

void SqliteTable::loadOrder() {
    SqliteStatement keys(db_, "SELECT " + kOrder + " FROM " + kTable + " ORDER BY " + kOrder);
    std::vector<std::int64_t> order;
    while (keys.step())
        order.push_back(keys.int64(0));
    if (!order.empty() && order.front() < 1)
        notOurTable(path_);
    order_ = RowOrder(std::move(order));
}

void SqliteTable::forgetStatements() {
    selectRow_.reset();
    selectRows_.reset();
    insert_.reset();
    delete_.reset();
    update_.clear();
}

void SqliteTable::requireWritable() const {
    if (readOnly_)
        refuseReadOnly(path_);
}

void SqliteTable::checkNewName(const std::string& name, int skip) const {
    checkColumnName(name);
    if (sameColumnName(name, kOrderColumn))
        throw DataTableError("O nome de campo " + inQuotes(name) + " é reservado pelo programa.");
    checkNameIsFree(columns_, name, skip);
}

std::string SqliteTable::selectList() const {
    std::string list;
    for (const ColumnDef& c : columns_) {
        if (!list.empty())
            list += ", ";
        list += quoteIdentifier(c.name);
    }
    return list;
}

SqliteStatement& SqliteTable::selectRow() const {
    if (!selectRow_)
        selectRow_ = std::make_unique<SqliteStatement>(db_, "SELECT " + selectList() + " FROM " + kTable +
                                                                " WHERE " + kOrder + " = ?1");
    return *selectRow_;
}

SqliteStatement& SqliteTable::selectRows() const {
    if (!selectRows_)
        selectRows_ =
            std::make_unique<SqliteStatement>(db_, "SELECT " + selectList() + " FROM " + kTable + " WHERE " +
                                                       kOrder + " >= ?1 ORDER BY " + kOrder + " LIMIT ?2");
    return *selectRows_;
}

SqliteStatement& SqliteTable::insert() {
    if (!insert_) {
        std::string values = "?1";
        for (std::size_t i = 0; i < columns_.size(); ++i)
            values += ", ?" + std::to_string(i + 2);
        insert_ = std::make_unique<SqliteStatement>(db_, "INSERT INTO " + kTable + " (" + kOrder + ", " +
                                                             selectList() + ") VALUES (" + values + ")");
    }
    return *insert_;
}

SqliteStatement& SqliteTable::update(int col) {
    update_.resize(columns_.size());
    auto& s = update_[static_cast<std::size_t>(col)];
    if (!s)
        s = std::make_unique<SqliteStatement>(
            db_, "UPDATE " + kTable + " SET " +
                     quoteIdentifier(columns_[static_cast<std::size_t>(col)].name) + " = ?1 WHERE " + kOrder +
                     " = ?2");
    return *s;
}

SqliteStatement& SqliteTable::remove() {
    if (!delete_)
        delete_ =
            std::make_unique<SqliteStatement>(db_, "DELETE FROM " + kTable + " WHERE " + kOrder + " = ?1");
    return *delete_;
}

const ColumnDef& SqliteTable::column(int i) const {
    checkColumnIndex(i, columnCount());
    return columns_[static_cast<std::size_t>(i)];
}

Cell SqliteTable::cell(std::int64_t row, int col) const {
    checkRowIndex(row, rowCount());
    checkColumnIndex(col, columnCount());
    StatementRun run(selectRow());
    run->bind(1, order_.key(row));
    if (!run->step())
        changedElsewhere(path_);
    return run->cell(col, columns_[static_cast<std::size_t>(col)].type);
}

std::vector<Cell> SqliteTable::row(std::int64_t row) const {
    checkRowIndex(row, rowCount());
    StatementRun run(selectRow());
    run->bind(1, order_.key(row));
    if (!run->step())
        changedElsewhere(path_);
    std::vector<Cell> cells;
    cells.reserve(columns_.size());
    for (std::size_t c = 0; c < columns_.size(); ++c)
        cells.push_back(run->cell(static_cast<int>(c), columns_[c].type));
    return cells;
}

std::vector<std::vector<Cell>> SqliteTable::rows(std::int64_t first, std::int64_t count) const {
    std::vector<std::vector<Cell>> out;
    if (first < 0 || count <= 0 || first >= rowCount())
        return out;
    count = std::min(count, rowCount() - first);
    out.reserve(static_cast<std::size_t>(count));
    StatementRun run(selectRows());
    run->bind(1, order_.key(first));
    run->bind(2, count);
    while (run->step()) {
        std::vector<Cell>& cells = out.emplace_back();
        cells.reserve(columns_.size());
        for (std::size_t c = 0; c < columns_.size(); ++c)
            cells.push_back(run->cell(static_cast<int>(c), columns_[c].type));
    }
    return out;
}

void SqliteTable::setCell(std::int64_t row, int col, const Cell& value) {
    requireWritable();
    checkRowIndex(row, rowCount());
    checkColumnIndex(col, columnCount());
    const Cell stored = checkedCell(columns_[static_cast<std::size_t>(col)], value);
    StatementRun run(update(col));
    run->bind(1, stored);
    run->bind(2, order_.key(row));
    run->step();
    if (sqlite3_changes(db_.handle()) != 1)
        changedElsewhere(path_);
}

void SqliteTable::appendRow(const std::vector<Cell>& cells) {
    insertRow(rowCount(), cells);
}

void SqliteTable::insertRow(std::int64_t row, const std::vector<Cell>& cells) {
    requireWritable();
    if (row != rowCount())
        checkRowIndex(row, rowCount());
    const std::vector<Cell> stored = checkedRow(columns_, cells);
    const RowOrder::Insertion plan = order_.planInsert(row);
    auto insertStored = [&] {
        StatementRun run(insert());
        run->bind(1, plan.key);
        for (std::size_t c = 0; c < stored.size(); ++c)
            run->bind(static_cast<int>(c) + 2, stored[c]);
        run->step();
    };
    if (plan.rekeyed.empty()) {
        insertStored();
    } else {
        Savepoint step(db_);
        // Two passes through negative keys, so that no new key meets an old one still in place.
        SqliteStatement rekey(db_, "UPDATE " + kTable + " SET " + kOrder + " = ?1 WHERE " + kOrder + " = ?2");
        for (const RowOrder::Rekey& r : plan.rekeyed) {
            StatementRun run(rekey);
            run->bind(1, -r.to);
            run->bind(2, r.from);
            run->step();
        }
        db_.exec("UPDATE " + kTable + " SET " + kOrder + " = -" + kOrder + " WHERE " + kOrder + " < 0");
        faultPoint("sqlite-rekey");
        insertStored();
        step.release();
    }
    order_.applyInsert(row, plan);
}

void SqliteTable::deleteRow(std::int64_t row) {
    requireWritable();
    checkRowIndex(row, rowCount());
    StatementRun run(remove());
    run->bind(1, order_.key(row));
    run->step();
    if (sqlite3_changes(db_.handle()) != 1)
        changedElsewhere(path_);
    order_.erase(row);
}

void SqliteTable::addColumn(const ColumnDef& column) {
    requireWritable();
    checkColumnDef(column);
    checkNewName(column.name, -1);
    checkColumnLimit(db_, path_, columns_.size() + 1);
    forgetStatements();
    Savepoint step(db_);
    db_.exec("ALTER TABLE " + kTable + " ADD COLUMN " + quoteIdentifier(column.name) + " " +
             declaredType(column));
    faultPoint("sqlite-structure");
    step.release();
    ColumnDef added = column;
    if (added.type == ColumnType::Numeric)
        added.width = kTextWidth;
    columns_.push_back(added);
}

void SqliteTable::dropColumn(int col) {
    requireWritable();
    checkColumnIndex(col, columnCount());
    if (columnCount() == 1)
        throw DataTableError("A tabela " + inQuotes(path_) +
                             " tem um só campo, que não pode ser retirado: apague a tabela inteira.");
    forgetStatements();
    Savepoint step(db_);
    db_.exec("ALTER TABLE " + kTable + " DROP COLUMN " +
             quoteIdentifier(columns_[static_cast<std::size_t>(col)].name));
    faultPoint("sqlite-structure");
    step.release();
    columns_.erase(columns_.begin() + col);
}

void SqliteTable::renameColumn(int col, const std::string& newName) {
    requireWritable();
    checkColumnIndex(col, columnCount());
    checkNewName(newName, col);
    ColumnDef& c = columns_[static_cast<std::size_t>(col)];
    if (c.name == newName)
        return;
    forgetStatements();
    Savepoint step(db_);
    db_.exec("ALTER TABLE " + kTable + " RENAME COLUMN " + quoteIdentifier(c.name) + " TO " +
             quoteIdentifier(newName));
    faultPoint("sqlite-structure");
    step.release();
    c.name = newName;
}

void SqliteTable::beginBatch() {
    requireWritable();
    batches_.push_back(std::make_unique<Savepoint>(db_, "kolpex_lote"));
}

void SqliteTable::commitBatch() {
    if (batches_.empty())
        throw DataTableError("Não há alterações em grupo por confirmar na tabela " + inQuotes(path_) + ".");
    try {
        faultPoint("sqlite-commit");
        batches_.back()->release();
        batches_.pop_back();
    } catch (const DataTableError&) {
        // A batch that cannot be written is undone whole, so the file holds what it held before it.
        while (!batches_.empty()) {
            batches_.back()->rollback();
            batches_.pop_back();
        }
        forgetStatements();
        loadColumns();
        loadOrder();
        throw;
    }
}

void SqliteTable::rollbackBatch() {
    if (batches_.empty())
        throw DataTableError("Não há alterações em grupo por desfazer na tabela " + inQuotes(path_) + ".");
    forgetStatements();
    batches_.back()->rollback();
    batches_.pop_back();
    loadColumns();
    loadOrder();
}

std::vector<ColumnData> SqliteTable::scan(const std::vector<int>& cols,
                                          const std::vector<ColumnType>& as) const {
    std::string list;
    for (const int c : cols) {
        checkColumnIndex(c, columnCount());
        list += (list.empty() ? "" : ", ") + quoteIdentifier(columns_[static_cast<std::size_t>(c)].name);
    }
    std::vector<ColumnData> out;
    if (cols.empty())
        return out;
    const auto n = static_cast<std::size_t>(rowCount());
    out.reserve(cols.size());
    std::vector<NumericColumn*> numbers(cols.size(), nullptr);
    std::vector<std::unique_ptr<LevelCoder>> texts(cols.size());
    for (std::size_t i = 0; i < cols.size(); ++i) {
        if (as[i] == ColumnType::Numeric) {
            // Filled by index: a pass over a million rows should not pay for growing vectors.
            auto& column = std::get<NumericColumn>(out.emplace_back(NumericColumn{}));
            column.values.resize(n);
            column.null.resize(n);
            numbers[i] = &column;
        } else {
            auto& column = std::get<TextColumn>(out.emplace_back(TextColumn{}));
            column.codes.reserve(n);
            texts[i] = std::make_unique<LevelCoder>(column);
        }
    }

    SqliteStatement read(db_, "SELECT " + list + " FROM " + kTable + " ORDER BY " + kOrder);
    std::string number;
    std::string shown;
    std::size_t row = 0;
    while (read.step()) {
        for (std::size_t i = 0; i < cols.size(); ++i) {
            const int col = static_cast<int>(i);
            const int stored = read.columnType(col);
            const bool isNumber = stored == SQLITE_FLOAT || stored == SQLITE_INTEGER;
            if (NumericColumn* column = numbers[i]) {
                double value = 0;
                bool present = isNumber;
                if (isNumber) {
                    value = read.real(col);
                    if (!std::isfinite(value))
                        refuseNonFiniteCell(columns_[static_cast<std::size_t>(cols[i])].name,
                                            static_cast<std::int64_t>(row));
                } else if (stored != SQLITE_NULL) {
                    present = parseWholeNumber(read.text(col), value);
                }
                if (row == column->values.size()) { // more rows than counted: another program added some
                    column->values.resize(row + 1);
                    column->null.resize(row + 1);
                }
                column->values[row] = present ? value : 0.0;
                column->null[row] = present ? 0 : 1;
            } else if (stored == SQLITE_NULL) {
                texts[i]->add({});
            } else if (isNumber) {
                const double value = read.real(col);
                if (!std::isfinite(value))
                    refuseNonFiniteCell(columns_[static_cast<std::size_t>(cols[i])].name,
                                        static_cast<std::int64_t>(row));
                number = numberText(value);
                texts[i]->add(number);
            } else {
                texts[i]->add(shownText(read.text(col), shown));
            }
        }
        ++row;
    }
    for (NumericColumn* column : numbers) {
        if (column != nullptr) {
            column->values.resize(row);
            column->null.resize(row);
        }
    }
    return out;
}

NumericColumn SqliteTable::readNumeric(int col) const {
    return std::get<NumericColumn>(std::move(scan({col}, {ColumnType::Numeric}).front()));
}

TextColumn SqliteTable::readText(int col) const {
    return std::get<TextColumn>(std::move(scan({col}, {ColumnType::Text}).front()));
}

std::vector<ColumnData> SqliteTable::readColumns(const std::vector<int>& cols) const {
    std::vector<ColumnType> as;
    for (const int c : cols)
        as.push_back(column(c).type);
    return scan(cols, as);
}

} // namespace kolpex
