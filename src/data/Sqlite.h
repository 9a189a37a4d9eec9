#pragma once

#include "data/DataTable.h"

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace kolpex {

// Thin owners of an SQLite connection and its statements. Values always travel as bound
// parameters; names of tables and columns enter statement text only through quoteIdentifier.

// "name" with every inner quote doubled: a column name is an identifier, never SQL.
std::string quoteIdentifier(std::string_view name);

// A Portuguese message for an SQLite result code met while working on the table at `path`.
std::string sqliteMessage(int rc, sqlite3* db, const std::string& path);

class SqliteConnection {
public:
    SqliteConnection() = default;
    SqliteConnection(const std::string& path, bool readOnly);
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;
    ~SqliteConnection() { close(); }

    sqlite3* handle() const { return db_; }
    const std::string& path() const { return path_; }
    void exec(const char* sql) const;
    void exec(const std::string& sql) const { exec(sql.c_str()); }
    [[noreturn]] void fail(int rc) const;
    void close() noexcept;

private:
    sqlite3* db_ = nullptr;
    std::string path_;
};

class SqliteStatement {
public:
    SqliteStatement(const SqliteConnection& db, const std::string& sql);
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement() { sqlite3_finalize(stmt_); }

    void bind(int index, std::int64_t value);
    void bind(int index, const std::string& value);
    // A cell of a column of this class; the cell was already checked against the column.
    void bind(int index, const Cell& value);

    // Runs one step: true while a row is ready, false when done; a failure raises.
    bool step();
    // Ready for another run with new bindings; the statement keeps no read lock meanwhile.
    void reset() noexcept;

    int columnType(int i) const { return sqlite3_column_type(stmt_, i); }
    std::int64_t int64(int i) const { return sqlite3_column_int64(stmt_, i); }
    double real(int i) const { return sqlite3_column_double(stmt_, i); }
    std::string_view text(int i) const;
    Cell cell(int i, ColumnType type) const;

private:
    const SqliteConnection& db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Resets a statement when the scope ends, also when a step raised.
class StatementRun {
public:
    explicit StatementRun(SqliteStatement& s) : s_(s) {}
    StatementRun(const StatementRun&) = delete;
    StatementRun& operator=(const StatementRun&) = delete;
    ~StatementRun() { s_.reset(); }
    SqliteStatement* operator->() { return &s_; }

private:
    SqliteStatement& s_;
};

// A nested transaction that is undone unless released. Undoing the outermost one cancels the
// whole transaction, so nothing at all reaches the file.
class Savepoint {
public:
    Savepoint(const SqliteConnection& db, const char* name = "kolpex_passo");
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;
    ~Savepoint() { rollback(); }
    void release();
    void rollback() noexcept;

private:
    const SqliteConnection& db_;
    std::string name_;
    bool outermost_;
    bool open_ = true;
};

} // namespace kolpex
