#pragma once

#include "core/Errors.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace kolpex {

// A scratch file of fixed-size records (1-based) in the working folder. It exists exactly as long
// as this object: created empty by the constructor and deleted by the destructor, also when the
// follow-up that owns it fails half-way.
class FollowUpWorkFile {
public:
    FollowUpWorkFile(const char* name, std::size_t recordSize);
    ~FollowUpWorkFile();
    FollowUpWorkFile(const FollowUpWorkFile&) = delete;
    FollowUpWorkFile& operator=(const FollowUpWorkFile&) = delete;

    void write(std::int64_t record, const void* bytes);
    void read(std::int64_t record, void* bytes);
    void truncate(); // no records
    const std::filesystem::path& path() const { return path_; }

private:
    void seek(std::int64_t record);

    std::filesystem::path path_;
    std::size_t recordSize_;
    std::FILE* file_ = nullptr;
};

} // namespace kolpex
