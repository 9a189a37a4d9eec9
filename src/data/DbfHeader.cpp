/*
 * Reads and checks the start of a dBASE file with plain system calls, and puts two header bytes
 * back after a rewrite. The first 32 bytes are tested, then the field descriptors are walked, and
 * last the record count is held against the file size. Failures become DataTableError, with one
 * text for a file of another kind and another for a damaged table.
 */
#include "data/DbfHeader.h"

#include "core/Errors.h"
#include "data/TableFiles.h"
#include "data/TableRules.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kolpex {

namespace {

bool knownVersion(std::uint8_t v) {
    switch (v) {
    case 0x02: // FoxBASE
    case 0x03: // dBASE III and later without memo
    case 0x04:
    case 0x05:
    case 0x30: // Visual FoxPro
    case 0x31:
    case 0x32:
    case 0x43:
    case 0x63:
    case 0x83: // dBASE III with memo
    case 0x8B:
    case 0xCB:
    case 0xF5:
    case 0xFB:
        return true;
    default:
        return false;
    }
}

// pread may return less than was asked for, so this loops until the buffer is full. End of file
// counts as failure, so true means that every byte was read.
bool readAt(int fd, void* buffer, std::size_t size, off_t offset) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n =
            ::pread(fd, static_cast<char*>(buffer) + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The low byte comes first: bytes 0x21 0x01 give 0x0121, that is 289.
unsigned u16(const unsigned char* p) {
    return p[0] | (p[1] << 8u);
}

} // namespace

DbfHeader readDbfHeader(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw DataTableError(fileErrorMessage("abrir", path, errno));
    // Closes the descriptor on every way out, since the checks below throw from many places.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    const auto notDbase = [&] {
        return DataTableError("O arquivo " + inQuotes(path) + " não é uma tabela dBASE.");
    };
    const auto damaged = [&](const std::string& why) {
        return DataTableError("O arquivo dBASE " + inQuotes(path) + " está danificado: " + why + ".");
    };

    struct stat st {};
    if (::fstat(fd, &st) != 0)
        throw DataTableError(fileErrorMessage("abrir", path, errno));
    const auto size = static_cast<std::uint64_t>(st.st_size);

    std::array<unsigned char, 32> fixed{};
    if (size < fixed.size() || !readAt(fd, fixed.data(), fixed.size(), 0) || !knownVersion(fixed[0]))
        throw notDbase();

    DbfHeader h;
    h.version = fixed[0];
    h.records =
        fixed[4] | (fixed[5] << 8u) | (fixed[6] << 16u) | (static_cast<std::uint32_t>(fixed[7]) << 24u);
    h.headerLength = static_cast<std::uint16_t>(u16(&fixed[8]));
    h.recordLength = static_cast<std::uint16_t>(u16(&fixed[10]));
    h.languageDriver = fixed[29];
    // The smallest table has 32 fixed bytes, one 32-byte descriptor and an end mark, 65 in all,
    // and records of a deletion flag plus one byte. The test also keeps the subtraction below from
    // wrapping.
    if (h.headerLength < 32 + 32 + 1 || h.headerLength > size || h.recordLength < 2)
        throw notDbase();

    std::vector<unsigned char> descriptors(h.headerLength - 32u);
    if (!readAt(fd, descriptors.data(), descriptors.size(), 32))
        throw damaged("cabeçalho incompleto");
    unsigned widths = 1; // the deletion flag
    std::size_t at = 0;
    // Stops at the 0x0D end mark or when less than a whole descriptor is left, so d stays inside
    // the buffer.
    for (; at + 32 <= descriptors.size() && descriptors[at] != 0x0D; at += 32) {
        const unsigned char* d = &descriptors[at];
        const unsigned char type = d[11];
        if (d[0] == 0 || type < 0x20 || type > 0x7E)
            throw damaged("descrição de campo inválida");
        // As shapelib reads them: numbers keep decimals in byte 17, other types use it as a high byte.
        const unsigned width = (type == 'N' || type == 'F') ? d[16] : u16(&d[16]);
        if (width == 0)
            throw damaged("campo de largura zero");
        widths += width;
        ++h.fields;
    }
    if (h.fields == 0)
        throw notDbase();
    if (widths > h.recordLength)
        throw damaged("os campos não cabem no registro");
    // Summed in 64 bits so that a large count cannot wrap: a 97-byte header and 10 records of 20
    // bytes need 297 bytes. Extra bytes after the records are accepted.
    if (size < h.headerLength + static_cast<std::uint64_t>(h.records) * h.recordLength)
        throw damaged("faltam registros no fim do arquivo");
    // DbfTable numbers records with int, so a larger count is refused.
    if (h.records > 0x7FFFFFFFu)
        throw damaged("número de registros inválido");
    return h;
}

void patchDbfHeader(const std::string& path, std::uint8_t version, std::uint8_t languageDriver) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        throw DataTableError(fileErrorMessage("gravar", path, errno));
    const bool ok = ::pwrite(fd, &version, 1, 0) == 1 && ::pwrite(fd, &languageDriver, 1, 29) == 1;
    // Saved here because close may change errno.
    const int error = errno;
    ::close(fd);
    if (!ok)
        throw DataTableError(fileErrorMessage("gravar", path, error));
}

} // namespace kolpex
