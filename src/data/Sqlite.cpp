#include "data/Sqlite.h"

#include "core/Errors.h"
#include "data/TableRules.h"

namespace kolpex {

std::string quoteIdentifier(std::string_view name) {
    std::string out = "\"";
    for (const char c : name) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string sqliteMessage(int rc, sqlite3* db, const std::string& path) {
    const std::string table = inQuotes(path);
    switch (rc & 0xFF) {
    case SQLITE_READONLY:
        return "A tabela " + table + " só pode ser lida: a alteração não foi gravada.";
    case SQLITE_NOTADB:
        return "O arquivo " + table + " não é uma tabela de dados (é de outro tipo ou está danificado).";
    case SQLITE_CORRUPT:
        return "A tabela " + table + " está danificada e não pode ser lida.";
    case SQLITE_CANTOPEN:
        return "Não foi possível abrir a tabela " + table + ".";
    case SQLITE_FULL:
        return "O disco está cheio: a alteração na tabela " + table + " não foi gravada.";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "A tabela " + table + " está em uso por outro programa; tente de novo.";
    case SQLITE_IOERR:
        return "Erro de leitura ou gravação no disco ao usar a tabela " + table + ".";
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return "Sem permissão para usar a tabela " + table + ".";
    default:
        break;
    }
    std::string detail = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return "Erro na tabela " + table + ": " + detail + ".";
}

SqliteConnection::SqliteConnection(const std::string& path, bool readOnly) : path_(path) {
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = sqliteMessage(rc, db_, path);
        close();
        throw DataTableError(message);
    }
    // A table file may come from anywhere: its schema may run nothing of its own.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
}

void SqliteConnection::close() noexcept {
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

void SqliteConnection::exec(const char* sql) const {
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
}

void SqliteConnection::fail(int rc) const {
    throw DataTableError(sqliteMessage(rc, db_, path_));
}

SqliteStatement::SqliteStatement(const SqliteConnection& db, const std::string& sql) : db_(db) {
    const int rc = sqlite3_prepare_v3(db.handle(), sql.c_str(), static_cast<int>(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    if (rc != SQLITE_OK)
        db.fail(rc);
}

void SqliteStatement::bind(int index, std::int64_t value) {
    const int rc = sqlite3_bind_int64(stmt_, index, value);
    if (rc != SQLITE_OK)
        db_.fail(rc);
}

void SqliteStatement::bind(int index, const std::string& value) {
    const int rc =
        sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        db_.fail(rc);
}

void SqliteStatement::bind(int index, const Cell& value) {
    int rc = SQLITE_OK;
    if (const double* number = std::get_if<double>(&value))
        rc = sqlite3_bind_double(stmt_, index, *number);
    else if (const std::string* text = std::get_if<std::string>(&value))
        rc = sqlite3_bind_text(stmt_, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    else
        rc = sqlite3_bind_null(stmt_, index);
    if (rc != SQLITE_OK)
        db_.fail(rc);
}

bool SqliteStatement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    db_.fail(rc);
}

void SqliteStatement::reset() noexcept {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

std::string_view SqliteStatement::text(int i) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
    const int n = sqlite3_column_bytes(stmt_, i);
    return p == nullptr ? std::string_view() : std::string_view(p, static_cast<std::size_t>(n));
}

Cell SqliteStatement::cell(int i, ColumnType type) const {
    const int stored = columnType(i);
    if (stored == SQLITE_NULL)
        return Null{};
    if (type == ColumnType::Text) {
        if (stored == SQLITE_INTEGER || stored == SQLITE_FLOAT)
            return numberText(real(i));
        std::string scratch;
        const std::string_view t = shownText(text(i), scratch);
        return t.empty() ? Cell(Null{}) : Cell(std::string(t));
    }
    if (stored == SQLITE_INTEGER || stored == SQLITE_FLOAT)
        return real(i);
    double value = 0;
    return parseWholeNumber(text(i), value) ? Cell(value) : Cell(Null{});
}

Savepoint::Savepoint(const SqliteConnection& db, const char* name)
    : db_(db), name_(name), outermost_(sqlite3_get_autocommit(db.handle()) != 0) {
    db.exec("SAVEPOINT " + name_);
}

void Savepoint::rollback() noexcept {
    if (!open_)
        return;
    open_ = false;
    if (outermost_) {
        sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        return;
    }
    sqlite3_exec(db_.handle(), ("ROLLBACK TO " + name_).c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(db_.handle(), ("RELEASE " + name_).c_str(), nullptr, nullptr, nullptr);
}

void Savepoint::release() {
    db_.exec("RELEASE " + name_);
    open_ = false;
}

} // namespace kolpex
