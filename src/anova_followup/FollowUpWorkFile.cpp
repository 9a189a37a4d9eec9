/*
 * Stores fixed-size records in a temporary file, each found by its number. Both write and read go
 * through seek, which turns the number into a byte offset, and a failure to open, position or
 * transfer is thrown as an Error.
 */
#include "anova_followup/FollowUpWorkFile.h"

#include <system_error>

namespace kolpex {

FollowUpWorkFile::FollowUpWorkFile(const char* name, std::size_t recordSize)
    : path_(std::filesystem::current_path() / name), recordSize_(recordSize) {
    file_ = std::fopen(path_.c_str(), "w+b");
    if (file_ == nullptr)
        throw Error("não foi possível criar o arquivo de trabalho " + path_.string());
}

FollowUpWorkFile::~FollowUpWorkFile() {
    std::fclose(file_);
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::filesystem::remove(path_, ignored);
}

void FollowUpWorkFile::seek(std::int64_t record) {
    // Record 3 of 8 bytes starts at byte 16. C also requires a repositioning between a write and a
    // read on one stream.
    if (record < 1 ||
        std::fseek(file_, static_cast<long>((record - 1) * static_cast<std::int64_t>(recordSize_)),
                   SEEK_SET) != 0)
        throw Error("registro inválido no arquivo de trabalho " + path_.string());
}

void FollowUpWorkFile::write(std::int64_t record, const void* bytes) {
    seek(record);
    if (std::fwrite(bytes, recordSize_, 1, file_) != 1)
        throw Error("falha ao gravar o arquivo de trabalho " + path_.string());
}

void FollowUpWorkFile::read(std::int64_t record, void* bytes) {
    seek(record);
    if (std::fread(bytes, recordSize_, 1, file_) != 1)
        throw Error("falha ao ler o arquivo de trabalho " + path_.string());
}

void FollowUpWorkFile::truncate() {
    std::fclose(file_);
    file_ = std::fopen(path_.c_str(), "w+b");
    if (file_ == nullptr)
        throw Error("não foi possível recriar o arquivo de trabalho " + path_.string());
}

} // namespace kolpex
