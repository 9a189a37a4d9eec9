/*
 * Gives row and column access to a dBASE file through a shapelib handle. Memory holds the field
 * layout, the columns built from it, and records_, which maps each visible row to its physical
 * record and leaves out deleted ones. Setting a cell, appending or deleting a row writes to the
 * open file and flushes at once unless a batch is open; column changes write a whole new file and
 * swap it in. Batches stack scratch copies in copies_, and a commit puts the topmost in place of
 * the level below. After a failed write the table is reopened, so that memory follows the file.
 */
#include "data/DbfTable.h"

#include "core/Errors.h"
#include "data/ColumnReading.h"
#include "data/DbfHeader.h"
#include "data/DbfIo.h"
#include "data/FaultPoint.h"
#include "data/TableFiles.h"
#include "data/TableRules.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace kolpex {

namespace {

// Files that belong to a dBASE table: its code page and its memo texts, beside it under its stem.
constexpr const char* kCompanionExtensions[] = {".cpg", ".CPG", ".dbt", ".DBT"};

// Swaps the last extension only: "a/dados.dbf" with ".cpg" gives "a/dados.cpg".
std::string withExtension(const std::string& path, const char* extension) {
    return std::filesystem::path(path).replace_extension(extension).string();
}

std::vector<std::string> companionExtensionsOf(const std::string& path) {
    std::vector<std::string> found;
    for (const char* ext : kCompanionExtensions)
        if (fileExists(withExtension(path, ext)))
            found.emplace_back(ext);
    return found;
}

// A .cpg file beside the table wins over the language driver byte in the header, which counts only
// when no such file can be opened. At most 256 bytes of it are read.
DbfCodePage codePageOf(const std::string& path, std::uint8_t languageDriver) {
    for (const char* ext : {".cpg", ".CPG"}) {
        std::ifstream cpg(withExtension(path, ext), std::ios::binary);
        if (!cpg)
            continue;
        std::string text(256, '\0');
        cpg.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<std::size_t>(cpg.gcount()));
        // A code page this program does not know still reads every byte back unchanged.
        return DbfCodePage::fromCpg(text).value_or(DbfCodePage(DbfCodePage::Kind::Latin1));
    }
    return DbfCodePage::fromLanguageDriver(languageDriver);
}

// Returns the name as stored in the file, or throws. The limit applies to the encoded bytes, not
// to the characters of the name as given. Some callers use it only as a check and drop the result.
std::string fieldNameBytes(const std::string& name, const DbfCodePage& codePage) {
    const std::optional<std::string> bytes = codePage.encode(name);
    if (!bytes)
        throw DataTableError("O nome de campo " + inQuotes(name) + " tem caracteres que a página de código " +
                             codePage.name() + " do arquivo não representa.");
    if (bytes->size() > static_cast<std::size_t>(DbfTable::kMaxNameBytes))
        throw DataTableError("O nome de campo " + inQuotes(name) + " tem mais de " +
                             std::to_string(DbfTable::kMaxNameBytes) +
                             " caracteres, o máximo de um arquivo dBASE.");
    return *bytes;
}

// The header's date of last update, which shapelib leaves at a fixed date unless told.
void stampToday(DBFHandle handle) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year already counts from 1900, as shapelib expects, while tm_mon counts from 0 and needs
    // the 1 added.
    DBFSetLastModifiedDate(handle, local.tm_year, local.tm_mon + 1, local.tm_mday);
}

// A version byte a rewritten file may keep: the plain dBASE layouts shapelib writes.
std::uint8_t rewrittenVersion(std::uint8_t original) {
    // A table that came with 0x30 leaves a rewrite as 0x03, while 0x83 stays 0x83.
    return original == 0x83 || original == 0x8B ? original : 0x03;
}

void addField(DBFHandle out, const std::string& name, const DbfField& layout, const DbfCodePage& codePage,
              const std::string& file) {
    const std::string bytes = fieldNameBytes(name, codePage);
    // A negative result means failure. The recorded failure is raised first because it can carry
    // the system error; the general message is for when none was recorded.
    if (DBFAddNativeFieldType(out, bytes.c_str(), layout.type, layout.width, layout.decimals) < 0) {
        raiseDbfFailure(file);
        throw DataTableError("Não foi possível criar o campo " + inQuotes(name) + " em " + inQuotes(file) +
                             ".");
    }
}

} // namespace

DbfTable::DbfTable(const std::string& path, bool readOnly, DbfCodePage codePage, std::uint8_t version,
                   std::uint8_t languageDriver)
    : path_(path), readOnly_(readOnly), codePage_(codePage), version_(version),
      languageDriver_(languageDriver) {}

// The handle is closed before the scratch copies are discarded. Batches still open are dropped,
// not committed.
DbfTable::~DbfTable() {
    closeHandle();
    for (const std::string& copy : copies_)
        discardFile(copy);
}

std::unique_ptr<DbfTable> DbfTable::open(const std::string& path) {
    requireTableFile(path);
    // The header is checked before shapelib opens the file. Its version and language driver are
    // kept in the table because rewrite() has to restore them.
    const DbfHeader header = readDbfHeader(path);
    std::unique_ptr<DbfTable> table(new DbfTable(path, !isWritableFile(path),
                                                 codePageOf(path, header.languageDriver), header.version,
                                                 header.languageDriver));
    table->openHandle(path);
    table->loadLayout();
    return table;
}

std::unique_ptr<DbfTable> DbfTable::create(const std::string& path, const std::vector<ColumnDef>& columns) {
    checkColumnDefs(columns);
    const DbfCodePage codePage(DbfCodePage::Kind::Cp1252);
    // Every name is tried before anything is created on disk; the encoded bytes are made again in
    // addField.
    for (const ColumnDef& c : columns)
        fieldNameBytes(c.name, codePage);
    // An early answer for the common case. renameWithoutReplacing below is what protects a file
    // that appears in the meantime.
    if (fileExists(path))
        throw DataTableError(fileErrorMessage("criar a tabela", path, EEXIST));
    // The file is built whole under a scratch name and only then takes its name, never replacing one.
    const std::string fresh = createScratchBeside(path, ".dbf");
    try {
        clearDbfFailure();
        // shapelib takes the language driver as text: driver number 3 is passed as "LDID/3".
        const std::string ldid = "LDID/" + std::to_string(codePage.languageDriver());
        DBFHandle out = DBFCreateLL(fresh.c_str(), ldid.c_str(), dbfHooks());
        if (out == nullptr)
            throw DataTableError(fileErrorMessage("criar a tabela", path, errno != 0 ? errno : EIO));
        stampToday(out);
        try {
            for (const ColumnDef& c : columns)
                addField(out, c.name, newDbfField(c), codePage, path);
        } catch (...) {
            // Closed here because the outer handlers only discard the scratch file and know
            // nothing of the handle.
            DBFClose(out);
            throw;
        }
        DBFClose(out);
        // Asked only after the close, since closing writes what shapelib and stdio still hold
        // back.
        raiseDbfFailure(path);
        faultPoint("dbf-create");
        // The contents are synced before the rename, so that the final name does not appear on a
        // file whose data has yet to reach the disk.
        syncFile(fresh);
        giveNewFilePermissions(fresh);
        renameWithoutReplacing(fresh, path);
    } catch (const DataTableError& e) {
        discardFile(fresh);
        // The scratch name means nothing to the user, so the message is reworded to show the
        // requested path.
        throw DataTableError(withShownName(e.what(), fresh, path));
    } catch (...) {
        discardFile(fresh);
        throw;
    }
    return open(path);
}

void DbfTable::remove(const std::string& path) {
    requireTableFile(path);
    // The table file goes last: if removal stops partway, it is still there to be removed again.
    for (const std::string& ext : companionExtensionsOf(path))
        removeFile(withExtension(path, ext.c_str()));
    removeFile(path);
}

// Moves the companions first and the table last. All target names are checked before the first
// move, and a failure along the way sends back the companions already moved, so that table and
// companions stay together.
void DbfTable::rename(const std::string& from, const std::string& to) {
    requireTableFile(from);
    const std::vector<std::string> companions = companionExtensionsOf(from);
    for (const std::string& ext : companions)
        if (fileExists(withExtension(to, ext.c_str())))
            throw DataTableError(fileErrorMessage("renomear para", withExtension(to, ext.c_str()), EEXIST));
    if (fileExists(to))
        throw DataTableError(fileErrorMessage("renomear para", to, EEXIST));
    std::vector<std::string> moved;
    try {
        for (const std::string& ext : companions) {
            renameWithoutReplacing(withExtension(from, ext.c_str()), withExtension(to, ext.c_str()));
            moved.push_back(ext);
        }
        renameWithoutReplacing(from, to);
    } catch (...) {
        for (const std::string& ext : moved) // the companions go back to the table that stayed
            std::rename(withExtension(to, ext.c_str()).c_str(), withExtension(from, ext.c_str()).c_str());
        throw;
    }
}

void DbfTable::openHandle(const std::string& file) {
    clearDbfFailure();
    handle_ = DBFOpenLL(file.c_str(), readOnly_ ? "rb" : "rb+", dbfHooks());
    if (handle_ == nullptr) {
        raiseDbfFailure(file);
        throw DataTableError("Não foi possível abrir o arquivo dBASE " + inQuotes(file) + ".");
    }
    if (!readOnly_)
        stampToday(handle_); // written with the header, which only an edit writes
}

// Closing may still write a pending record or header. A failure there is only recorded, so a
// caller that cares must clear the slot before and call raiseDbfFailure after, as commitBatch
// does. A second call does nothing.
void DbfTable::closeHandle() noexcept {
    if (handle_ != nullptr) {
        DBFClose(handle_);
        handle_ = nullptr;
    }
}

// Rebuilds the handle, the layout and the row map from the file, dropping what memory held about
// them.
void DbfTable::reopen() {
    closeHandle();
    openHandle(workingFile());
    loadLayout();
}

// For use inside catch blocks, where a second exception would hide the first one.
void DbfTable::reopenQuietly() noexcept {
    try {
        reopen();
    } catch (...) { // the table stays unusable and says so on its next use
        closeHandle();
    }
}

void DbfTable::requireHandle() const {
    if (handle_ == nullptr)
        throw DataTableError("A tabela " + inQuotes(path_) +
                             " não está mais disponível: feche-a e abra-a de novo.");
}

// Read-only is reported first, even when the handle is gone too.
void DbfTable::requireWritable() const {
    if (readOnly_)
        refuseReadOnly(path_);
    requireHandle();
}

// Reads the fields and then every record once, to find the deleted ones. With records 0 to 3 and
// record 1 deleted, records_ becomes 0, 2, 3, so row 1 is record 2. The lists are built in locals
// and moved in at the end, so a read failure leaves the old ones in place.
void DbfTable::loadLayout() {
    requireHandle();
    const int count = DBFGetFieldCount(handle_);
    std::vector<DbfField> fields;
    std::vector<ColumnDef> columns;
    for (int i = 0; i < count; ++i) {
        char raw[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0;
        int decimals = 0;
        DBFGetFieldInfo(handle_, i, raw, &width, &decimals);
        std::string_view name(raw);
        // Names may be padded with spaces, which are not part of the name.
        while (!name.empty() && name.back() == ' ')
            name.remove_suffix(1);
        // Offset, size and decimals come straight from the handle's own arrays, so that they match
        // the raw record bytes cut up by decode().
        const DbfField field{DBFGetNativeFieldType(handle_, i), handle_->panFieldOffset[i],
                             handle_->panFieldSize[i], handle_->panFieldDecimals[i]};
        fields.push_back(field);
        columns.push_back({codePage_.decode(name), field.columnType(),
                           field.columnType() == ColumnType::Text ? field.width : kTextWidth});
    }
    // Must be set before the loop below, because recordView() uses it as the length of each
    // record.
    recordLength_ = handle_->nRecordLength;
    std::vector<int> records;
    const int n = DBFGetRecordCount(handle_);
    records.reserve(static_cast<std::size_t>(n));
    for (int r = 0; r < n; ++r)
        if (recordView(r)[0] != '*')
            records.push_back(r);
    fields_ = std::move(fields);
    columns_ = std::move(columns);
    records_ = std::move(records);
}

// The view points into shapelib's own record buffer, so it holds only until the next read or write
// on this handle. Code that changes a record must work on a copy.
std::string_view DbfTable::recordView(int record) const {
    requireHandle();
    clearDbfFailure();
    const char* bytes = DBFReadTuple(handle_, record);
    if (bytes == nullptr) {
        raiseDbfFailure(path_);
        throw DataTableError("O arquivo dBASE " + inQuotes(path_) + " está danificado e não pode ser lido.");
    }
    return {bytes, static_cast<std::size_t>(recordLength_)};
}

// The bytes must cover a whole record, flag included, since shapelib copies the full record
// length. A number equal to the record count appends. shapelib may hold the record in memory, so
// success here does not mean it has reached the disk; flush() sees to that.
void DbfTable::writeRecord(int record, const std::string& bytes) {
    clearDbfFailure();
    const bool ok = DBFWriteTuple(handle_, record, const_cast<char*>(bytes.data())) != 0;
    // Raised before the result is looked at, because a recorded failure can say more than the
    // plain EIO below.
    raiseDbfFailure(path_);
    if (!ok)
        throw DataTableError(fileErrorMessage("gravar", path_, EIO));
}

void DbfTable::flush() {
    requireHandle();
    if (!handle_->bUpdated && !handle_->bCurrentRecordModified)
        return; // an untouched file is not written, not even its header
    clearDbfFailure();
    // Writes the pending record first and then the record count and date, so count and data go out
    // together.
    DBFUpdateHeader(handle_);
    raiseDbfFailure(path_);
}

const ColumnDef& DbfTable::column(int i) const {
    checkColumnIndex(i, columnCount());
    return columns_[static_cast<std::size_t>(i)];
}

// Does not check col; the callers do.
Cell DbfTable::decode(std::string_view record, int col) const {
    const DbfField& f = fields_[static_cast<std::size_t>(col)];
    return decodeDbfField(
        f, record.substr(static_cast<std::size_t>(f.offset), static_cast<std::size_t>(f.width)), codePage_);
}

void DbfTable::encodeInto(std::string& record, int col, const Cell& value) const {
    const DbfField& f = fields_[static_cast<std::size_t>(col)];
    const std::string& name = columns_[static_cast<std::size_t>(col)].name;
    // Null passes for every type. Otherwise a table with, say, a date field could take no new row
    // at all, as encodeRow() fills every field.
    if (!f.writable() && !isNull(value))
        throw DataTableError("O campo " + inQuotes(name) + " (tipo " + std::string(1, f.type) +
                             ") não pode ser alterado por este programa.");
    const std::optional<std::string> bytes = encodeDbfField(f, value, codePage_);
    // The encoder only says that the value does not fit, so the reason is worked out here: a
    // number is too wide, while a text either has characters outside the code page or is too long
    // once encoded.
    if (!bytes) {
        if (const double* number = std::get_if<double>(&value))
            throw DataTableError("O valor " + numberText(*number) + " não cabe no campo " + inQuotes(name) +
                                 " (largura " + std::to_string(f.width) + ").");
        const std::string& text = std::get<std::string>(value);
        if (!codePage_.encode(text))
            throw DataTableError("O texto " + inQuotes(text) + " tem caracteres que a página de código " +
                                 codePage_.name() + " do arquivo não representa.");
        throw DataTableError("O texto " + inQuotes(text) + " não cabe nos " + std::to_string(f.width) +
                             " bytes do campo " + inQuotes(name) + ".");
    }
    // The fields after this one stay in place only if the encoded bytes are exactly f.width long.
    record.replace(static_cast<std::size_t>(f.offset), static_cast<std::size_t>(f.width), *bytes);
}

std::string DbfTable::encodeRow(const std::vector<Cell>& cells) const {
    const std::vector<Cell> checked = checkedRow(columns_, cells);
    // Starting from spaces gives a live record, since a space in byte 0 means not deleted, and
    // leaves any bytes outside the fields blank.
    std::string record(static_cast<std::size_t>(recordLength_), ' ');
    for (std::size_t c = 0; c < checked.size(); ++c)
        encodeInto(record, static_cast<int>(c), checked[c]);
    return record;
}

Cell DbfTable::cell(std::int64_t row, int col) const {
    checkRowIndex(row, rowCount());
    checkColumnIndex(col, columnCount());
    return decode(recordView(records_[static_cast<std::size_t>(row)]), col);
}

std::vector<Cell> DbfTable::row(std::int64_t row) const {
    checkRowIndex(row, rowCount());
    // Read once for all the columns; the view stays valid because decode() does not touch the
    // handle.
    const std::string_view record = recordView(records_[static_cast<std::size_t>(row)]);
    std::vector<Cell> cells;
    cells.reserve(columns_.size());
    for (int c = 0; c < columnCount(); ++c)
        cells.push_back(decode(record, c));
    return cells;
}

std::vector<std::vector<Cell>> DbfTable::rows(std::int64_t first, std::int64_t count) const {
    std::vector<std::vector<Cell>> out;
    // The range is clipped, not refused: first -2 with count 5 gives rows 0, 1 and 2, and a range
    // past the end stops at the last row.
    for (std::int64_t r = std::max<std::int64_t>(first, 0); r < rowCount() && r < first + count; ++r)
        out.push_back(row(r));
    return out;
}

void DbfTable::setCell(std::int64_t row, int col, const Cell& value) {
    requireWritable();
    checkRowIndex(row, rowCount());
    checkColumnIndex(col, columnCount());
    const Cell stored = checkedCell(columns_[static_cast<std::size_t>(col)], value);
    const int record = records_[static_cast<std::size_t>(row)];
    // The change is made on a copy of the record, so a value that encodeInto refuses leaves the
    // table untouched.
    std::string bytes = readRecord(record);
    encodeInto(bytes, col, stored);
    try {
        writeRecord(record, bytes);
        // Inside a batch the edit sits in a scratch copy and is flushed by commitBatch; outside
        // one it must reach the file now.
        if (copies_.empty())
            flush();
    } catch (...) {
        reopenQuietly();
        throw;
    }
}

// The new record goes after the last physical one, deleted ones included: with 4 records, one of
// them deleted, it becomes record 4 and row 3. records_ grows only after the write has succeeded.
void DbfTable::appendRow(const std::vector<Cell>& cells) {
    requireWritable();
    const std::string bytes = encodeRow(cells);
    const int record = DBFGetRecordCount(handle_);
    try {
        writeRecord(record, bytes);
        if (copies_.empty())
            flush();
    } catch (...) {
        reopenQuietly();
        throw;
    }
    records_.push_back(record);
}

void DbfTable::insertRow(std::int64_t row, const std::vector<Cell>& cells) {
    if (row == rowCount()) {
        appendRow(cells);
        return;
    }
    requireWritable();
    checkRowIndex(row, rowCount());
    const std::string bytes = encodeRow(cells);
    const int at = records_[static_cast<std::size_t>(row)];
    // Done on a copy because a failure halfway would leave some records doubled and the new one
    // missing.
    onCopy([&] {
        // Every record from the insertion point on moves down by one, the last one first.
        for (int r = DBFGetRecordCount(handle_) - 1; r >= at; --r) {
            writeRecord(r + 1, readRecord(r));
            faultPoint("dbf-insert");
        }
        writeRecord(at, bytes);
    });
}

// Only sets the deletion flag. The record stays in the file, so the numbers of the others do not
// change and one entry of records_ is all that has to go.
void DbfTable::deleteRow(std::int64_t row) {
    requireWritable();
    checkRowIndex(row, rowCount());
    try {
        clearDbfFailure();
        const bool ok = DBFMarkRecordDeleted(handle_, records_[static_cast<std::size_t>(row)], 1) != 0;
        raiseDbfFailure(path_);
        if (!ok)
            throw DataTableError(fileErrorMessage("gravar", path_, EIO));
        if (copies_.empty())
            flush();
    } catch (...) {
        reopenQuietly();
        throw;
    }
    records_.erase(records_.begin() + row);
}

// The starting list for a column change: callers add, erase or rename an entry and pass it to
// rewrite(). The last value is the index of the field to copy from; addColumn uses -1 for a column
// without a source.
std::vector<DbfTable::NewField> DbfTable::currentFields() const {
    std::vector<NewField> fields;
    for (std::size_t i = 0; i < columns_.size(); ++i)
        fields.push_back({columns_[i].name, fields_[i], static_cast<int>(i)});
    return fields;
}

// skip is the column being renamed, which may clash with itself, or -1 for a new column.
void DbfTable::checkNewName(const std::string& name, int skip) const {
    checkColumnName(name);
    fieldNameBytes(name, codePage_);
    checkNameIsFree(columns_, name, skip);
}

void DbfTable::addColumn(const ColumnDef& column) {
    requireWritable();
    checkColumnDef(column);
    checkNewName(column.name, -1);
    std::vector<NewField> fields = currentFields();
    fields.push_back({column.name, newDbfField(column), -1});
    rewrite(fields);
}

void DbfTable::dropColumn(int col) {
    requireWritable();
    checkColumnIndex(col, columnCount());
    if (columnCount() == 1)
        throw DataTableError("A tabela " + inQuotes(path_) +
                             " tem um só campo, que não pode ser retirado: apague a tabela inteira.");
    std::vector<NewField> fields = currentFields();
    fields.erase(fields.begin() + col);
    rewrite(fields);
}

void DbfTable::renameColumn(int col, const std::string& newName) {
    requireWritable();
    checkColumnIndex(col, columnCount());
    checkNewName(newName, col);
    // An unchanged name needs no new file.
    if (columns_[static_cast<std::size_t>(col)].name == newName)
        return;
    std::vector<NewField> fields = currentFields();
    fields[static_cast<std::size_t>(col)].name = newName;
    rewrite(fields);
}

// Builds a new file with the given fields, copies every record into it and puts it in place of the
// working file. The stored bytes are copied without decoding, so types the program cannot write
// survive as they are. Until the swap the old handle stays open and its file is only read after
// the first flush.
void DbfTable::rewrite(const std::vector<NewField>& fields) {
    requireWritable();
    flush();
    const std::string fresh = createScratchBeside(path_, ".dbf");
    DBFHandle out = nullptr;
    try {
        clearDbfFailure();
        out = DBFCreateLL(fresh.c_str(), nullptr, dbfHooks());
        if (out == nullptr)
            throw DataTableError(fileErrorMessage("gravar", fresh, errno != 0 ? errno : EIO));
        stampToday(out);
        for (const NewField& f : fields)
            addField(out, f.name, f.layout, codePage_, path_);
        // Taken after all fields were added, as each one makes the record longer.
        const auto length = static_cast<std::size_t>(out->nRecordLength);
        std::string bytes;
        const int n = DBFGetRecordCount(handle_);
        for (int r = 0; r < n; ++r) {
            const std::string_view source = recordView(r);
            bytes.assign(length, ' ');
            bytes[0] = source[0]; // a deleted record stays deleted
            for (std::size_t k = 0; k < fields.size(); ++k) {
                // A new column has nothing to copy and keeps the spaces set above.
                if (fields[k].source < 0)
                    continue;
                const DbfField& from = fields_[static_cast<std::size_t>(fields[k].source)];
                // Offsets differ between the files, widths do not. If fields of 10 and 5 bytes
                // lose the first one, the second moves from offset 11 to offset 1.
                bytes.replace(static_cast<std::size_t>(out->panFieldOffset[k]),
                              static_cast<std::size_t>(from.width),
                              source.substr(static_cast<std::size_t>(from.offset),
                                            static_cast<std::size_t>(from.width)));
            }
            clearDbfFailure();
            if (!DBFWriteTuple(out, r, bytes.data()))
                throw DataTableError(fileErrorMessage("gravar", fresh, EIO));
            // The failure may belong to the record before this one, since shapelib can write it
            // out only when it moves on to the next.
            raiseDbfFailure(fresh);
            faultPoint("dbf-rewrite");
        }
        clearDbfFailure();
        DBFClose(out);
        out = nullptr;
        raiseDbfFailure(fresh);
        // Must follow the close, which may still write the header. The new file was created
        // without a code page, so the language driver byte has to be put back as well.
        patchDbfHeader(fresh, rewrittenVersion(version_), languageDriver_);
        faultPoint("dbf-replace");
        // The old handle would go on referring to the replaced file, so it is closed before the
        // swap.
        closeHandle();
        replaceFile(fresh, workingFile());
    } catch (...) {
        if (out != nullptr)
            DBFClose(out);
        discardFile(fresh);
        // A null handle means the failure came after the old file was closed. Before that point
        // the old handle still serves the untouched table.
        if (handle_ == nullptr)
            reopenQuietly();
        throw;
    }
    reopen();
}

// Runs a change of many writes as a batch of its own, inside an outer one if there is one, so that
// it takes effect whole or not at all.
template <class Change> void DbfTable::onCopy(Change change) {
    beginBatch();
    const std::size_t depth = copies_.size();
    try {
        change();
        commitBatch();
    } catch (...) {
        // A failed commitBatch has already removed its copy, which leaves copies_ shorter than
        // depth. Rolling back then would undo an outer batch, or find none.
        if (copies_.size() == depth)
            rollbackBatch();
        throw;
    }
    // commitBatch reopens the file but keeps the old row map, which the change has made out of
    // date.
    reopen();
}

// Copies the working file and moves the handle onto the copy, leaving the level below as it was.
// Batches nest: after two calls copies_ holds A and B, the first commit puts B in place of A, and
// the second puts A in place of the table. Layout and row map stay valid because the contents are
// the same.
void DbfTable::beginBatch() {
    requireWritable();
    // Pending changes must be in the file before it is copied.
    flush();
    const std::string copy = createScratchBeside(path_, ".dbf");
    try {
        copyFileContents(workingFile(), copy);
    } catch (...) {
        discardFile(copy);
        throw;
    }
    closeHandle();
    copies_.push_back(copy);
    try {
        openHandle(copy);
    } catch (...) {
        // Popped first, so that the reopening below does not go to the discarded copy.
        copies_.pop_back();
        discardFile(copy);
        reopenQuietly();
        throw;
    }
}

void DbfTable::commitBatch() {
    if (copies_.empty())
        throw DataTableError("Não há alterações em grupo por confirmar na tabela " + inQuotes(path_) + ".");
    const std::string top = copies_.back();
    const std::string below = copies_.size() > 1 ? copies_[copies_.size() - 2] : path_;
    try {
        flush();
        clearDbfFailure();
        // The close comes between clearing and raising because closeHandle() cannot throw; a
        // failed last write must stop the copy from replacing the level below.
        closeHandle();
        raiseDbfFailure(top);
        faultPoint("dbf-commit");
        replaceFile(top, below);
    } catch (...) {
        // A batch that cannot be written is undone, so the level below holds what it held before it.
        closeHandle();
        copies_.pop_back();
        discardFile(top);
        reopenQuietly();
        throw;
    }
    // The copy has now taken the name of the level below, so there is nothing left to discard.
    copies_.pop_back();
    try {
        openHandle(below);
    } catch (...) {
        // The changes are already in place here, so this only tries once more to get a usable
        // handle and still reports the error.
        reopenQuietly();
        throw;
    }
}

void DbfTable::rollbackBatch() {
    if (copies_.empty())
        throw DataTableError("Não há alterações em grupo por desfazer na tabela " + inQuotes(path_) + ".");
    closeHandle();
    discardFile(copies_.back());
    copies_.pop_back();
    // Layout and row map are read again, since the dropped batch may have changed both.
    reopen();
}

// Reads one column over the visible rows. Numbers are taken as they are, a text counts if
// parseWholeNumber accepts it, and anything else is null.
NumericColumn DbfTable::readNumeric(int col) const {
    checkColumnIndex(col, columnCount());
    NumericColumn out;
    out.values.reserve(records_.size());
    out.null.reserve(records_.size());
    for (const int r : records_) {
        const Cell c = decode(recordView(r), col);
        double value = 0;
        bool present = false;
        if (const double* number = std::get_if<double>(&c)) {
            value = *number;
            present = true;
        } else if (const std::string* text = std::get_if<std::string>(&c)) {
            present = parseWholeNumber(*text, value);
        }
        // A null still takes a place, with 0.0 as filler, so values and null stay in step with the
        // rows. The filler must not be read as a zero.
        out.values.push_back(present ? value : 0.0);
        out.null.push_back(present ? 0 : 1);
    }
    return out;
}

// Reads one column as coded texts, with numbers turned into text by numberText. The coder gets one
// entry per visible row, nulls included, so that the codes line up with the rows.
TextColumn DbfTable::readText(int col) const {
    checkColumnIndex(col, columnCount());
    TextColumn out;
    out.codes.reserve(records_.size());
    LevelCoder coder(out);
    for (const int r : records_) {
        const Cell c = decode(recordView(r), col);
        if (const double* number = std::get_if<double>(&c))
            coder.add(numberText(*number));
        else if (const std::string* text = std::get_if<std::string>(&c))
            coder.add(*text);
        else
            coder.add({});
    }
    return out;
}

} // namespace kolpex
