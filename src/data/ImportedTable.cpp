#include "data/ImportedTable.h"

#include "core/Errors.h"
#include "data/TableFileReplace.h"
#include "data/TableRules.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kolpex {

std::vector<ColumnDef> ImportedTable::definitions() const {
    std::vector<ColumnDef> defs;
    defs.reserve(columns.size());
    for (const auto& c : columns)
        defs.push_back(c.def);
    return defs;
}

std::string readFileBytes(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        throw ImportError(fileErrorMessage("ler", path, errno));
    std::string bytes;
    int error = 0;
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        error = errno;
    else if (S_ISDIR(st.st_mode))
        error = EISDIR;
    else if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        throw ImportError(inQuotes(path) + " não é um arquivo comum: escolha um arquivo de dados.");
    }
    if (error == 0) {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        for (;;) {
            if (done == bytes.size()) // the file may have grown since it was measured
                bytes.resize(done + (1 << 16));
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                error = errno;
                break;
            }
            if (n == 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        bytes.resize(done);
    }
    ::close(fd);
    if (error != 0)
        throw ImportError(fileErrorMessage("ler", path, error));
    return bytes;
}

void requireTextBytes(std::string_view bytes) {
    std::int64_t line = 1;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x20 || c == '\t' || c == '\f' || c == '\v' || c == 0x1A)
            continue;
        if (c == '\n' || (c == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) {
            ++line;
            continue;
        }
        if (c == '\r')
            continue;
        static constexpr char kHex[] = "0123456789ABCDEF";
        throw ImportError(std::string("não é um arquivo de texto: a linha ") + std::to_string(line) +
                          " contém o byte de controle 0x" + kHex[c >> 4] + kHex[c & 15] +
                          " (é um arquivo binário ou de outro programa?).");
    }
}

std::string importRefusedMessage(const std::string& path, const std::string& why) {
    return "O arquivo " + inQuotes(path) + " não pôde ser importado: " + why;
}

void appendImportedRows(const ImportedTable& data, DataTable& table) {
    const std::size_t nc = data.columns.size();
    std::vector<Cell> row(nc);
    table.beginBatch();
    try {
        for (std::int64_t r = 0; r < data.rows; ++r) {
            const auto i = static_cast<std::size_t>(r);
            for (std::size_t c = 0; c < nc; ++c) {
                const ImportedColumn& col = data.columns[c];
                if (col.null[i])
                    row[c] = Null{};
                else if (col.def.type == ColumnType::Numeric)
                    row[c] = col.numbers[i];
                else
                    row[c] = col.texts[i];
            }
            table.appendRow(row);
        }
    } catch (...) {
        table.rollbackAfterError();
        throw;
    }
    // A batch that cannot be written is undone by the commit itself, whose message says why (a full
    // disk): no second undo may hide it.
    table.commitBatch();
}

std::unique_ptr<DataTable> writeTableFile(const std::string& path, const ImportedTable& data,
                                          ExistingFile existing) {
    return replaceTableFile(
        path, data.definitions(), [&](DataTable& t) { appendImportedRows(data, t); }, existing);
}

} // namespace kolpex
