#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

struct zip;

namespace kolpex {

// A zip file opened for reading (the container of .xlsx workbooks). Raises ImportError.
class ZipArchive {
public:
    explicit ZipArchive(const std::string& path);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool contains(const std::string& entry) const;
    // Hands the entry's bytes to `sink` in pieces, so a large entry is never held whole.
    void stream(const std::string& entry, const std::function<void(std::string_view)>& sink) const;
    std::string read(const std::string& entry) const;

private:
    zip* archive_ = nullptr;
};

} // namespace kolpex
