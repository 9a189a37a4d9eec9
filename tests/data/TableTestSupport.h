#pragma once

#include "data/DataTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kolpex::test {

// A folder of its own for each test, so tests that ctest runs side by side never share files.
class ScratchFolder {
public:
    ScratchFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        dir_ = std::filesystem::absolute("scratch-" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(dir_, ignored);
    }
    std::string file(const std::string& name) const { return (dir_ / name).string(); }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path dir_;
};

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whether a file holds exactly these bytes (without printing a binary file when it does not).
inline bool holdsBytes(const std::string& path, const std::string& bytes) {
    return readBytes(path) == bytes;
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Every cell of the table, rows in stored order.
inline std::vector<std::vector<Cell>> allRows(const DataTable& t) {
    std::vector<std::vector<Cell>> rows;
    for (std::int64_t r = 0; r < t.rowCount(); ++r)
        rows.push_back(t.row(r));
    return rows;
}

inline std::vector<ColumnDef> allColumns(const DataTable& t) {
    std::vector<ColumnDef> columns;
    for (int c = 0; c < t.columnCount(); ++c)
        columns.push_back(t.column(c));
    return columns;
}

// A dBASE file written byte by byte from the published layout (32-byte header, 32-byte field
// descriptors, 0x0D, records with a leading deletion flag), independent of the code under test.
struct DbfFixture {
    struct Field {
        std::string name;
        char type;
        int width;
        int decimals = 0;
    };
    std::uint8_t version = 0x03;
    std::uint8_t languageDriver = 0x57;
    std::vector<Field> fields;
    std::vector<std::string> records; // each: flag byte (' ' or '*') followed by the field bytes

    std::string bytes() const {
        const int headerLength = 32 + 32 * static_cast<int>(fields.size()) + 1;
        int recordLength = 1;
        for (const Field& f : fields)
            recordLength += f.width;
        std::string out(32, '\0');
        out[0] = static_cast<char>(version);
        out[1] = 124; // last update: 2024-01-31
        out[2] = 1;
        out[3] = 31;
        const auto n = static_cast<std::uint32_t>(records.size());
        for (int i = 0; i < 4; ++i)
            out[4 + i] = static_cast<char>((n >> (8 * i)) & 0xFF);
        out[8] = static_cast<char>(headerLength & 0xFF);
        out[9] = static_cast<char>(headerLength >> 8);
        out[10] = static_cast<char>(recordLength & 0xFF);
        out[11] = static_cast<char>(recordLength >> 8);
        out[29] = static_cast<char>(languageDriver);
        for (const Field& f : fields) {
            std::string d(32, '\0');
            d.replace(0, f.name.size(), f.name);
            d[11] = f.type;
            d[16] = static_cast<char>(f.width);
            d[17] = static_cast<char>(f.decimals);
            out += d;
        }
        out += '\x0D';
        for (const std::string& r : records) {
            EXPECT_EQ(static_cast<int>(r.size()), recordLength) << "fixture record of the wrong length";
            out += r;
        }
        out += '\x1A';
        return out;
    }
};

} // namespace kolpex::test
