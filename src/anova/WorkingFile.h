#pragma once

#include "anova/TableSnapshot.h"
#include "anova/WorkingRecord.h"
#include "core/Errors.h"

#include <cstdint>
#include <filesystem>

namespace kolpex {

// The working file could not be created, written or mapped; what() is the message for the user.
class WorkingFileError : public Error {
public:
    using Error::Error;
};

// The working record file "Tab1$#@.DAT": record 0 zero, then one record per table row in table
// order, every column in its slot. It lives exactly as long as this object: the constructor writes
// it and maps it for reading; the destructor unmaps and deletes it, also when the analysis fails.
// The computation never reorders records; it sorts index arrays over them.
class WorkingFile {
public:
    static constexpr const char* kFileName = "Tab1$#@.DAT";

    // Writes the file in `folder` (the current working folder by default), replacing any file of
    // that name. The snapshot must have at most 60 columns.
    explicit WorkingFile(const TableSnapshot& table, const std::filesystem::path& folder = {});
    WorkingFile(const WorkingFile&) = delete;
    WorkingFile& operator=(const WorkingFile&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::int64_t recordCount() const { return records_; }
    int columnCount() const { return columns_; }

    // Record r, 1 to recordCount().
    const unsigned char* record(std::int64_t r) const {
        return base_ + static_cast<std::size_t>(r) * working_record::kRecordSize;
    }
    const unsigned char* slot(std::int64_t r, int column) const {
        return record(r) + static_cast<std::size_t>(column) * working_record::kSlotSize;
    }

private:
    // Members release in reverse order: unmap, close, then delete the file, also when the
    // constructor fails half-way.
    struct Remover {
        std::filesystem::path path;
        bool armed = false;
        Remover() = default;
        Remover(const Remover&) = delete;
        Remover& operator=(const Remover&) = delete;
        ~Remover();
    };
    struct Descriptor {
        int fd = -1;
        Descriptor() = default;
        Descriptor(const Descriptor&) = delete;
        Descriptor& operator=(const Descriptor&) = delete;
        ~Descriptor();
    };
    struct Mapping {
        void* address = nullptr;
        std::size_t bytes = 0;
        Mapping() = default;
        Mapping(const Mapping&) = delete;
        Mapping& operator=(const Mapping&) = delete;
        ~Mapping();
    };

    void create();
    void write(const TableSnapshot& table);
    void map();

    std::filesystem::path path_;
    std::int64_t records_ = 0;
    int columns_ = 0;
    Remover remover_;
    Descriptor file_;
    Mapping mapping_;
    const unsigned char* base_ = nullptr;
};

} // namespace kolpex
