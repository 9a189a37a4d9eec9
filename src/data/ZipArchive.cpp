#include "data/ZipArchive.h"

#include "data/ImportedTable.h"

#include <zip.h>

#include <memory>
#include <vector>

namespace kolpex {

ZipArchive::ZipArchive(const std::string& path) : path_(path) {
    int code = 0;
    archive_ = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!archive_) {
        zip_error_t err;
        zip_error_init_with_code(&err, code);
        const std::string why = zip_error_strerror(&err);
        zip_error_fini(&err);
        throw ImportError("Não foi possível abrir \"" + path + "\" como planilha .xlsx: " + why);
    }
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
        throw ImportError("A planilha \"" + path_ + "\" não contém a parte \"" + entry + "\".");
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(
        zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0), &zip_fclose);
    if (!file)
        throw ImportError("Não foi possível ler \"" + entry + "\" em \"" + path_ +
                          "\": " + zip_error_strerror(zip_get_error(archive_)));
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const zip_int64_t got = zip_fread(file.get(), buffer.data(), buffer.size());
        if (got < 0)
            throw ImportError("Não foi possível ler \"" + entry + "\" em \"" + path_ +
                              "\": " + zip_error_strerror(zip_file_get_error(file.get())));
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
