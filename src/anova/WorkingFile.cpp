#include "anova/WorkingFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace kolpex {

namespace wr = working_record;

namespace {

[[noreturn]] void fail(const std::filesystem::path& path, const char* what, int error) {
    throw WorkingFileError("Erro de entrada/saída no arquivo de trabalho \"" + path.filename().string() +
                           "\" (" + what + "): " + std::strerror(error));
}

// Records written per system call: large enough that the call overhead vanishes, small enough to
// stay in the cache.
constexpr std::size_t kRecordsPerChunk = 64;

} // namespace

WorkingFile::Remover::~Remover() {
    if (armed)
        ::unlink(path.c_str());
}

WorkingFile::Descriptor::~Descriptor() {
    if (fd >= 0)
        ::close(fd);
}

WorkingFile::Mapping::~Mapping() {
    if (address != nullptr)
        ::munmap(address, bytes);
}

WorkingFile::WorkingFile(const TableSnapshot& table, const std::filesystem::path& folder)
    : path_(
          std::filesystem::absolute(folder.empty() ? std::filesystem::path(kFileName) : folder / kFileName)),
      records_(table.rowCount()), columns_(table.columnCount()) {
    if (columns_ > wr::kMaxColumns)
        throw WorkingFileError("o arquivo de trabalho aceita no máximo 60 colunas");
    create();
    write(table);
    map();
}

void WorkingFile::create() {
    remover_.path = path_;
    // A file left by an earlier run is replaced. Removing it first and creating exclusively never
    // follows a link planted under the working file's name.
    if (::unlink(path_.c_str()) != 0 && errno != ENOENT)
        fail(path_, "remoção do arquivo anterior", errno);
    file_.fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file_.fd < 0)
        fail(path_, "criação", errno);
    remover_.armed = true;
}

void WorkingFile::write(const TableSnapshot& table) {
    std::vector<unsigned char> chunk(kRecordsPerChunk * wr::kRecordSize, 0);
    auto flush = [&](std::size_t bytes) {
        const unsigned char* p = chunk.data();
        while (bytes > 0) {
            const ssize_t n = ::write(file_.fd, p, bytes);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                fail(path_, "gravação", errno);
            }
            p += n;
            bytes -= static_cast<std::size_t>(n);
        }
    };

    flush(wr::kRecordSize); // record 0: zero bytes
    const std::int64_t rows = table.rowCount();
    std::size_t inChunk = 0;
    for (std::int64_t row = 0; row < rows; ++row) {
        unsigned char* record = chunk.data() + inChunk * wr::kRecordSize;
        for (int c = 0; c < columns_; ++c) {
            unsigned char* slot = record + static_cast<std::size_t>(c) * wr::kSlotSize;
            const SnapshotColumn& col = table.column(c);
            const auto r = static_cast<std::size_t>(row);
            if (col.type == ColumnType::Numeric) {
                wr::writeNumeric(slot, col.numeric.null[r] ? Extended(0) : Extended(col.numeric.values[r]));
            } else {
                // The whole text area is cleared so that no byte depends on an earlier record.
                std::memset(slot + wr::kLengthOffset, 0, 1 + wr::kMaxTextLength);
                const std::int32_t code = col.text.codes[r];
                wr::writeText(slot, code < 0 ? std::string_view()
                                             : col.cp1252Levels[static_cast<std::size_t>(code)]);
            }
        }
        if (++inChunk == kRecordsPerChunk) {
            flush(inChunk * wr::kRecordSize);
            inChunk = 0;
        }
    }
    if (inChunk > 0)
        flush(inChunk * wr::kRecordSize);
}

void WorkingFile::map() {
    const std::size_t bytes = static_cast<std::size_t>(records_ + 1) * wr::kRecordSize;
    void* address = ::mmap(nullptr, bytes, PROT_READ, MAP_SHARED, file_.fd, 0);
    if (address == MAP_FAILED)
        fail(path_, "mapeamento", errno);
    mapping_.address = address;
    mapping_.bytes = bytes;
    ::madvise(address, bytes, MADV_SEQUENTIAL);
    base_ = static_cast<const unsigned char*>(address);
}

} // namespace kolpex
