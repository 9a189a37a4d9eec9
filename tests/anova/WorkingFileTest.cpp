#include "anova/WorkingFile.h"
#include "anova/TableSnapshot.h"

#include "IsolatedFolder.h"
#include "MemoryTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace kolpex;
using kolpex::test::MemoryTable;
namespace fs = std::filesystem;

namespace {

using WorkingRecordFile = kolpex::test::InOwnFolder;

std::string fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string bytesAt(const std::string& file, std::size_t offset, std::size_t n) {
    return file.substr(offset, n);
}

MemoryTable threeByTwo() {
    return MemoryTable({{"BLOCO", ColumnType::Text, 30}, {"PROD", ColumnType::Numeric, 30}},
                       {{std::string("bloco 1"), 2.5}, {std::string("bloco 2"), Null{}}, {Null{}, -1.0}});
}

TEST_F(WorkingRecordFile, LayoutOfThreeRecordsAndTwoColumns) {
    const MemoryTable table = threeByTwo();
    const TableSnapshot snap = TableSnapshot::read(table);
    std::string bytes;
    {
        const WorkingFile file(snap);
        ASSERT_TRUE(fs::exists(WorkingFile::kFileName));
        bytes = fileBytes(WorkingFile::kFileName);
        EXPECT_EQ(file.recordCount(), 3);
    }
    EXPECT_FALSE(fs::exists(WorkingFile::kFileName)) << "deleted when the analysis ends";

    ASSERT_EQ(bytes.size(), 26880u);
    EXPECT_EQ(bytes.substr(0, 6720), std::string(6720, '\0')) << "record 0 is zero";

    const std::size_t r1 = 6720;
    // Slot 0 of record 1: text "bloco 1": tag 02, length 07 at offset 18, characters from 19.
    EXPECT_EQ(bytes[r1 + 0], '\x02');
    EXPECT_EQ(bytes[r1 + 18], '\x07');
    EXPECT_EQ(bytesAt(bytes, r1 + 19, 7), "bloco 1");
    // Slot 1 of record 1: 2.5 is tag 01 and the 80-bit bytes 00 00 00 00 00 00 00 A0 00 40.
    const std::size_t s1 = r1 + 56;
    EXPECT_EQ(bytes[s1], '\x01');
    EXPECT_EQ(bytesAt(bytes, s1 + 8, 10), std::string("\0\0\0\0\0\0\0\xA0\0\x40", 10));

    // A null number is the value 0 with tag 1; a null text is the empty text with tag 2.
    const std::size_t r2 = 2 * 6720;
    EXPECT_EQ(bytes[r2 + 56], '\x01');
    EXPECT_EQ(bytesAt(bytes, r2 + 56 + 8, 10), std::string(10, '\0'));
    const std::size_t r3 = 3 * 6720;
    EXPECT_EQ(bytes[r3], '\x02');
    EXPECT_EQ(bytes[r3 + 18], '\0');
    // -1.0: sign bit and exponent 0x3FFF, significand 0x8000000000000000.
    EXPECT_EQ(bytesAt(bytes, r3 + 56 + 8, 10), std::string("\0\0\0\0\0\0\0\x80\xFF\xBF", 10));
    // Slots of columns the table does not have stay zero.
    EXPECT_EQ(bytesAt(bytes, r1 + 112, 6720 - 112), std::string(6720 - 112, '\0'));
}

TEST_F(WorkingRecordFile, TextIsWindows1252CutToThirtyCharacters) {
    const std::string longText = "Tratamento com adubação número 12345"; // 36 characters
    const MemoryTable table({{"T", ColumnType::Text, 30}}, {{longText}, {std::string("€ ő")}});
    const TableSnapshot snap = TableSnapshot::read(table);
    const WorkingFile file(snap);
    const std::string bytes = fileBytes(WorkingFile::kFileName);
    EXPECT_EQ(bytes[6720 + 18], '\x1E');
    EXPECT_EQ(bytesAt(bytes, 6720 + 19, 30), "Tratamento com aduba\xE7\xE3o n\xFAmero");
    // The euro sign is 0x80 in the code page; a character it lacks becomes "?".
    EXPECT_EQ(bytes[2 * 6720 + 18], '\x03');
    EXPECT_EQ(bytesAt(bytes, 2 * 6720 + 19, 3), "\x80 ?");
}

TEST_F(WorkingRecordFile, DeletedWhenTheAnalysisFails) {
    const MemoryTable table = threeByTwo();
    const TableSnapshot snap = TableSnapshot::read(table);
    try {
        const WorkingFile file(snap);
        ASSERT_TRUE(fs::exists(WorkingFile::kFileName));
        throw std::runtime_error("falha no meio da análise");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(fs::exists(WorkingFile::kFileName));
}

TEST_F(WorkingRecordFile, ReplacesAnOldFileWithoutFollowingALink) {
    {
        std::ofstream old(WorkingFile::kFileName, std::ios::binary);
        old << "restos de uma análise anterior";
    }
    const MemoryTable table = threeByTwo();
    const TableSnapshot snap = TableSnapshot::read(table);
    {
        const WorkingFile file(snap);
        EXPECT_EQ(fs::file_size(WorkingFile::kFileName), 26880u);
    }
    {
        std::ofstream victim("dados-do-usuario.txt");
        victim << "não tocar";
    }
    fs::create_symlink("dados-do-usuario.txt", WorkingFile::kFileName);
    {
        const WorkingFile file(snap);
        EXPECT_FALSE(fs::is_symlink(WorkingFile::kFileName));
    }
    EXPECT_EQ(fileBytes("dados-do-usuario.txt"), "não tocar");
    fs::remove("dados-do-usuario.txt");
}

TEST_F(WorkingRecordFile, AnEmptyTableIsRecordZeroOnly) {
    const MemoryTable table({{"A", ColumnType::Numeric, 30}}, {});
    const TableSnapshot snap = TableSnapshot::read(table);
    const WorkingFile file(snap);
    EXPECT_EQ(fs::file_size(WorkingFile::kFileName), 6720u);
    EXPECT_EQ(file.recordCount(), 0);
}

} // namespace
