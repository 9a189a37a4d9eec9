#include "data/ZipArchive.h"

#include "data/ImportedTable.h"

#include "data/TableFiles.h"

#include <zip.h>

#include <cerrno>

#include <memory>
#include <vector>

namespace kolpex {

namespace {

// libzip's reason in the user's words; the file itself is named by the importer.
std::string zipReason(int code, int systemError) {
    switch (code) {
    case ZIP_ER_NOZIP:
        return "não é uma planilha .xlsx (o conteúdo não é de um arquivo compactado zip)";
    case ZIP_ER_INCONS:
    case ZIP_ER_CRC:
    case ZIP_ER_EOF:
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_ZLIB:
        return "a planilha está danificada ou incompleta";
    case ZIP_ER_MEMORY:
        return "memória insuficiente para ler a planilha";
    case ZIP_ER_NOENT:
        return "o arquivo ou a pasta não existe";
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
        return systemError != 0 ? fileErrorReason(systemError) : "erro de leitura no disco";
    default:
        return "a planilha não pode ser lida (erro " + std::to_string(code) + " do leitor de arquivos zip)";
    }
}

std::string zipReason(zip_error_t* error) {
    return zipReason(zip_error_code_zip(error), zip_error_code_system(error));
}

} // namespace

ZipArchive::ZipArchive(const std::string& path) {
    int code = 0;
    archive_ = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!archive_)
        throw ImportError(zipReason(code, code == ZIP_ER_OPEN || code == ZIP_ER_READ ? errno : 0) + ".");
}

ZipArchive::~ZipArchive() {
    if (archive_)
        zip_discard(archive_);
}

bool ZipArchive::contains(const std::string& entry) const {
    return zip_name_locate(archive_, entry.c_str(), 0) >= 0;
}

void ZipArchive::stream(const std::string& entry, const std::function<void(std::string_view)>& sink) const {
    const zip_int64_t index = zip_name_locate(archive_, entry.c_str(), 0);
    if (index < 0)
        throw ImportError("a planilha não contém a parte \"" + entry + "\".");
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(
        zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0), &zip_fclose);
    if (!file)
        throw ImportError("não foi possível ler a parte \"" + entry +
                          "\": " + zipReason(zip_get_error(archive_)) + ".");
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const zip_int64_t got = zip_fread(file.get(), buffer.data(), buffer.size());
        if (got < 0)
            throw ImportError("não foi possível ler a parte \"" + entry +
                              "\": " + zipReason(zip_file_get_error(file.get())) + ".");
        if (got == 0)
            break;
        sink(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    }
}

std::string ZipArchive::read(const std::string& entry) const {
    std::string out;
    stream(entry, [&](std::string_view piece) { out.append(piece); });
    return out;
}

} // namespace kolpex
