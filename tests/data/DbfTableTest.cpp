// What only dBASE files do: code pages, field types written by other programs, numbers in
// fixed-width fields, deleted records and damaged headers. Fixture files are written byte by byte
// from the published layout (TableTestSupport.h), not by the code under test.

#include "TableTestSupport.h"

#include "core/Errors.h"
#include "data/DataTable.h"
#include "data/DbfTable.h"
#include "data/FaultPoint.h"

#include <gtest/gtest.h>

using namespace kolpex;
using namespace kolpex::test;

namespace {

std::string messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const DataTableError& e) {
        return e.what();
    }
    return "(nenhum erro)";
}

// One text field NOME of width 6 and a header-size offset to find record bytes in the file.
DbfFixture oneTextField(std::uint8_t languageDriver, const std::string& value) {
    DbfFixture f;
    f.languageDriver = languageDriver;
    f.fields = {{"NOME", 'C', 6}};
    f.records = {" " + value + std::string(6 - value.size(), ' ')};
    return f;
}

constexpr std::size_t kFirstRecordField = 32 + 32 + 1 + 1; // header, one descriptor, 0x0D, flag

} // namespace

TEST(DataTableDbf, TextsAreDecodedFromAndWrittenBackInTheFilesCodePage) {
    // Code points from the published code page charts: cp1252 E7 = ç, E3 = ã, C7 = Ç; cp850 87 = ç,
    // C6 = ã, 80 = Ç; cp437 87 = ç, A0 = á, 80 = Ç; cp860 84 = ã, 80 = Ç; Latin-1 80 = U+0080.
    struct Case {
        const char* name;
        std::uint8_t ldid;
        const char* cpg; // nullptr: no .cpg file
        std::string stored;
        std::string text;
        std::string cedilla; // "Ç" as the file stores it
    };
    const Case cases[] = {
        {"cp1252", 0x57, nullptr, "\xE7\xE3o", "ção", "\xC7"},
        {"semldid", 0x00, nullptr, "\xE7\xE3o", "ção", "\xC7"},
        {"cp850", 0x02, nullptr, "\x87\xC6o", "ção", "\x80"},
        {"cp437", 0x01, nullptr, "\x87\xA0", "çá", "\x80"},
        {"cp860", 0x24, nullptr, "\x87\x84o", "ção", "\x80"},
        {"utf8", 0x00, "UTF-8", "ção", "ção", "\xC3\x87"},
        {"cpgvence", 0x02, "1252", "\xE7\xE3o", "ção", "\xC7"},
        // A code page the program does not decode (0xC9, Cyrillic) reads byte for byte as Latin-1,
        // so whatever is written back is what was there.
        {"desconhecida", 0xC9, nullptr, "\x80\xE7", "\xC2\x80ç", "\xC7"},
    };
    ScratchFolder scratch;
    for (const Case& c : cases) {
        const std::string path = scratch.file(std::string(c.name) + ".dbf");
        const std::string original = oneTextField(c.ldid, c.stored).bytes();
        writeBytes(path, original);
        if (c.cpg != nullptr)
            writeBytes(scratch.file(std::string(c.name) + ".cpg"), c.cpg);
        auto t = DataTable::open(path);
        EXPECT_EQ(t->cell(0, 0), Cell(c.text)) << c.name;
        t->setCell(0, 0, c.text);
        // The same text gives the same bytes (the header's bytes 1-3 take the date of the edit).
        EXPECT_TRUE(readBytes(path).substr(4) == original.substr(4)) << c.name;
        t->setCell(0, 0, "Ç");
        EXPECT_EQ(readBytes(path).substr(kFirstRecordField, c.cedilla.size()), c.cedilla) << c.name;
    }
}

TEST(DataTableDbf, ATextTheCodePageCannotHoldIsRefused) {
    ScratchFolder scratch;
    const std::string path = scratch.file("ansi.dbf");
    writeBytes(path, oneTextField(0x57, "abc").bytes());
    const std::string before = readBytes(path);
    auto t = DataTable::open(path);
    EXPECT_NE(messageOf([&] { t->setCell(0, 0, "漢字"); }).find("página de código Windows-1252"),
              std::string::npos);
    EXPECT_NE(messageOf([&] {
                  t->addColumn({"Número€漢", ColumnType::Numeric});
              }).find("página de código"),
              std::string::npos);
    EXPECT_NE(messageOf([&] {
                  t->addColumn({"MuitoComprido", ColumnType::Numeric});
              }).find("mais de 10"),
              std::string::npos);
    EXPECT_TRUE(holdsBytes(path, before));
}

TEST(DataTableDbf, FieldTypesOfOtherProgramsReadAsNumbersAndAreKeptAsStored) {
    DbfFixture f;
    f.languageDriver = 0x02;
    f.fields = {{"NOME", 'C', 5}, {"VALOR", 'N', 8, 2}, {"DATA", 'D', 8}, {"OK", 'L', 1}, {"F", 'F', 10, 3}};
    const auto record = [](char flag, std::initializer_list<std::string> fields) {
        std::string r(1, flag);
        for (const std::string& field : fields)
            r += field;
        return r;
    };
    f.records = {
        record(' ', {"abc  ", "   12.50", "20240131", "T", "   1.5e+02"}),
        record('*', {"apag ", "    1.00", "20240101", "T", "     2.000"}), // deleted: not shown, but kept
        record(' ', {"     ", "********", "        ", "?", "          "}),
        record(' ', {"\x87    ", "   -3.25", "19991231", "f", "    -0.125"}),
    };
    ScratchFolder scratch;
    const std::string path = scratch.file("tipos.dbf");
    writeBytes(path, f.bytes());
    auto t = DataTable::open(path);
    EXPECT_EQ(allColumns(*t), (std::vector<ColumnDef>{{"NOME", ColumnType::Text, 5},
                                                      {"VALOR", ColumnType::Numeric},
                                                      {"DATA", ColumnType::Numeric},
                                                      {"OK", ColumnType::Numeric},
                                                      {"F", ColumnType::Numeric}}));
    const std::vector<std::vector<Cell>> expected = {
        {"abc", 12.5, 20240131.0, 1.0, 150.0},
        {Null{}, Null{}, Null{}, Null{}, Null{}},
        {"ç", -3.25, 19991231.0, 0.0, -0.125},
    };
    EXPECT_EQ(allRows(*t), expected);

    EXPECT_NE(messageOf([&] { t->setCell(0, 2, 20250101.0); }).find("(tipo D) não pode ser alterado"),
              std::string::npos);
    // A structure change rewrites the file: other types' bytes, the deleted record and the code
    // page byte travel unchanged.
    t->addColumn({"NOVO", ColumnType::Numeric});
    t->setCell(2, 1, 4.0);
    t.reset();
    const std::string bytes = readBytes(path);
    EXPECT_EQ(static_cast<unsigned char>(bytes[29]), 0x02);
    EXPECT_NE(
        bytes.find(record('*', {"apag ", "    1.00", "20240101", "T", "     2.000", std::string(20, ' ')})),
        std::string::npos);
    EXPECT_NE(bytes.find(
                  record(' ', {"\x87    ", "    4.00", "19991231", "f", "    -0.125", std::string(20, ' ')})),
              std::string::npos);
    t = DataTable::open(path);
    EXPECT_EQ(t->rowCount(), 3);
    EXPECT_EQ(t->row(0), (std::vector<Cell>{"abc", 12.5, 20240131.0, 1.0, 150.0, Null{}}));
}

TEST(DataTableDbf, NumbersTakeTheFieldsDecimalsOrTheirShortestExactForm) {
    DbfFixture f;
    f.fields = {{"N", 'N', 8, 2}};
    f.records = {"         "};
    ScratchFolder scratch;
    const std::string path = scratch.file("numeros.dbf");
    writeBytes(path, f.bytes());
    auto t = DataTable::open(path);
    struct Case {
        double value;
        const char* stored; // the 8 bytes of the field, or nullptr when refused
        double readsBack;
    };
    const Case cases[] = {
        {12.5, "   12.50", 12.5},
        {-0.375, "   -0.38", -0.38}, // the declared two decimals
        {1e9, "   1e+09", 1e9},      // "1000000000.00" does not fit; the exact short form does
        {123456.789, nullptr, 0},    // neither fits eight characters: refused, not cut
    };
    for (const Case& c : cases) {
        const std::string before = readBytes(path);
        if (c.stored == nullptr) {
            EXPECT_NE(
                messageOf([&] { t->setCell(0, 0, c.value); }).find("não cabe no campo \"N\" (largura 8)"),
                std::string::npos);
            EXPECT_TRUE(holdsBytes(path, before));
            continue;
        }
        t->setCell(0, 0, c.value);
        EXPECT_EQ(readBytes(path).substr(kFirstRecordField, 8), c.stored) << c.value;
        EXPECT_EQ(t->cell(0, 0), Cell(c.readsBack)) << c.value;
    }
}

TEST(DataTableDbf, DamagedHeadersAreRefusedUntouched) {
    DbfFixture good;
    good.fields = {{"A", 'N', 4}, {"B", 'C', 3}};
    good.records = {"    1abc", "    2def"};
    const std::string bytes = good.bytes();
    std::string moreRecordsThanWritten = bytes;
    moreRecordsThanWritten[4] = 3;
    std::string fieldsWiderThanRecord = bytes;
    fieldsWiderThanRecord[32 + 16] = 40;
    std::string unknownVersion = bytes;
    unknownVersion[0] = 0x61;
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    const Case cases[] = {
        {"registros", moreRecordsThanWritten, "faltam registros"},
        {"largura", fieldsWiderThanRecord, "não cabem no registro"},
        {"versao", unknownVersion, "não é uma tabela dBASE"},
        {"sem campos", bytes.substr(0, 32) + "\x0D", "não é uma tabela dBASE"},
    };
    ScratchFolder scratch;
    for (const Case& c : cases) {
        const std::string path = scratch.file(std::string(c.name) + ".dbf");
        writeBytes(path, c.bytes);
        EXPECT_NE(messageOf([&] { DataTable::open(path); }).find(c.says), std::string::npos) << c.name;
        EXPECT_TRUE(holdsBytes(path, c.bytes)) << c.name;
    }
}

TEST(DataTableDbf, AnInsertionOrBatchFailingHalfWayLeavesTheFileAsBefore) {
    ScratchFolder scratch;
    const std::string path = scratch.file("meio.dbf");
    auto t = DataTable::create(path, {{"ID", ColumnType::Numeric}});
    for (int i = 0; i < 6; ++i)
        t->appendRow({double(i)});
    t->deleteRow(2); // a deleted record in the middle moves with the others
    const std::string before = readBytes(path);
    const auto files = scratch.entries();
    const std::pair<const char*, std::function<void()>> failures[] = {
        {"dbf-insert", [&] { t->insertRow(1, {9.0}); }},
        {"dbf-commit", [&] { t->insertRow(1, {9.0}); }},
        {"dbf-commit",
         [&] {
             DataTable::Batch b(*t);
             t->setCell(0, 0, 7.0);
             b.commit();
         }},
    };
    for (const auto& [step, action] : failures) {
        setFaultHook([name = std::string(step)](std::string_view at) {
            if (at == name)
                throw DataTableError("falha simulada");
        });
        EXPECT_EQ(messageOf(action), "falha simulada") << step;
        setFaultHook(nullptr);
        EXPECT_TRUE(holdsBytes(path, before)) << step;
        EXPECT_EQ(t->readNumeric(0).values, (std::vector<double>{0, 1, 3, 4, 5})) << step;
        EXPECT_EQ(scratch.entries(), files) << step;
    }
    t->insertRow(2, {2.5});
    t.reset();
    EXPECT_EQ(DataTable::open(path)->readNumeric(0).values, (std::vector<double>{0, 1, 2.5, 3, 4, 5}));
}

TEST(DataTableDbf, TheCodePageFileTravelsWithItsTable) {
    ScratchFolder scratch;
    const std::string path = scratch.file("par.dbf");
    writeBytes(path, oneTextField(0x00, "ção").bytes());
    writeBytes(scratch.file("par.cpg"), "UTF-8");
    DataTable::rename(path, scratch.file("novo.dbf"));
    EXPECT_EQ(scratch.entries(), (std::vector<std::string>{"novo.cpg", "novo.dbf"}));
    EXPECT_EQ(DataTable::open(scratch.file("novo.dbf"))->cell(0, 0), Cell("ção"));
    DataTable::remove(scratch.file("novo.dbf"));
    EXPECT_TRUE(scratch.entries().empty());
}

TEST(DataTableDbf, EveryByteOfEachSingleByteCodePageReadsBackAsItself) {
    using Kind = DbfCodePage::Kind;
    for (const Kind kind : {Kind::Cp1252, Kind::Latin1, Kind::Cp850, Kind::Cp437, Kind::Cp860}) {
        const DbfCodePage page(kind);
        std::string all;
        for (int b = 1; b < 256; ++b)
            all += static_cast<char>(b);
        const std::string text = page.decode(all);
        EXPECT_EQ(page.encode(text), std::optional<std::string>(all)) << page.name();
    }
}
