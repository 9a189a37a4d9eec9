// Behaviour both storages share, run once on a ".db" and once on a ".dbf" file.

#include "TableTestSupport.h"

#include "core/Errors.h"
#include "data/DataTable.h"
#include "data/FaultPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

using namespace kolpex;
using namespace kolpex::test;

namespace {

// Accented text, so that reading it back shows whether characters outside ASCII survive storage.
const std::string kAcao = "Ação ç";

// The width of 30 is the limit that the refusal test exceeds by one character. The third name
// carries accents so that column names are stored and reread with them too; its 8 characters stay
// within the 10 that a .dbf field name may have.
std::vector<ColumnDef> threeColumns() {
    return {{"TRAT", ColumnType::Text, 30}, {"PROD", ColumnType::Numeric}, {"Produção", ColumnType::Numeric}};
}

// The test parameter is a file extension with its dot, and DataTable picks the storage by the
// extension of the path. Tests must therefore build their table paths with file() to cover both
// storages.
class DataTableTest : public ::testing::TestWithParam<std::string> {
protected:
    // With the stem "a" this gives a.db in one run and a.dbf in the other.
    std::string file(const std::string& stem) const { return scratch.file(stem + GetParam()); }

    // A table of 5 rows, TRAT = "T1".."T5", PROD = 1..5, Produção null.
    std::unique_ptr<DataTable> fiveRows(const std::string& path) const {
        auto t = DataTable::create(path, threeColumns());
        for (int i = 1; i <= 5; ++i)
            t->appendRow({"T" + std::to_string(i), double(i), Null{}});
        return t;
    }

    // Google Test builds a new fixture object for each test and parameter, so no two runs share
    // this member.
    ScratchFolder scratch;
};

// Throws at every named step of a multi-step change while alive.
struct FailEveryStep {
    // The hook ignores which step it is called for, so a change fails at the first step it
    // reports.
    FailEveryStep() {
        setFaultHook(
            [](std::string_view step) { throw DataTableError("falha simulada em " + std::string(step)); });
    }
    // The hook is global and would outlive the test, so it is cleared here even when the scope is
    // left by an exception.
    ~FailEveryStep() { setFaultHook(nullptr); }
};

// Turns a refusal into text that can be searched. Only DataTableError is caught; another exception
// escapes and fails the test. The text returned when nothing was thrown contains none of the
// fragments the tests look for, so a missing refusal fails the search.
std::string messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const DataTableError& e) {
        return e.what();
    }
    return "(nenhum erro)";
}

} // namespace

TEST_P(DataTableTest, WrittenCellsReadBackAfterReopening) {
    const std::string path = file("Ensaio de adubação");
    {
        // The inner block destroys the table at its end, so what is compared below comes from the
        // file and not from memory.
        auto t = DataTable::create(path, threeColumns());
        t->appendRow({"A", 12.5, Null{}});
        t->appendRow({Null{}, -0.25, 3.0});
        t->appendRow({kAcao, 1000000.125, Null{}});
        // Arguments are row, column and value, counted from zero. The three calls give the second
        // row its missing text and turn the first row into nothing but nulls.
        t->setCell(1, 0, "B");
        t->setCell(0, 1, Null{});
        t->setCell(0, 0, std::string()); // an empty text is a null cell
        EXPECT_EQ(t->rowCount(), 3);
    }
    auto t = DataTable::open(path);
    EXPECT_EQ(allColumns(*t), threeColumns());
    EXPECT_EQ(t->columnIndex("Produção"), 2);
    EXPECT_EQ(t->columnIndex("produção"), -1); // names match exactly, case included
    const std::vector<std::vector<Cell>> expected = {
        {Null{}, Null{}, Null{}}, {"B", -0.25, 3.0}, {kAcao, 1000000.125, Null{}}};
    EXPECT_EQ(allRows(*t), expected);
    EXPECT_EQ(t->cell(2, 0), Cell(kAcao));
    // Asks for more rows than the two left from row 1 on; the answer is cut to those that exist
    // instead of being refused.
    EXPECT_EQ(t->rows(1, 10), std::vector<std::vector<Cell>>(expected.begin() + 1, expected.end()));
}

TEST_P(DataTableTest, InsertedRowsTakeTheirPlaceAndTheOthersKeepTheirOrder) {
    const std::string path = file("ordem");
    {
        auto t = fiveRows(path);
        t->insertRow(0, {"antes", 0.5, Null{}});   // 0.5 1 2 3 4 5
        t->insertRow(3, {"meio", 2.5, Null{}});    // 0.5 1 2 2.5 3 4 5
        // Position 7 equals the row count at this point, so inserting there is the same as
        // appending.
        t->insertRow(7, {"fim", 6.0, Null{}});     // ... 5 6
        // Row 1 holds the value 1 here. The next insertion goes to the very place it left, between
        // 0.5 and 2.
        t->deleteRow(1);                           // 0.5 2 2.5 3 4 5 6
        t->insertRow(1, {"de novo", 1.5, Null{}}); // 0.5 1.5 2 2.5 3 4 5 6
    }
    auto t = DataTable::open(path);
    const NumericColumn prod = t->readNumeric(1);
    EXPECT_EQ(prod.values, (std::vector<double>{0.5, 1.5, 2, 2.5, 3, 4, 5, 6}));
    // The text must have moved together with its number: 2.5 is at index 3 of the list above.
    EXPECT_EQ(t->cell(3, 0), Cell("meio"));
}

TEST_P(DataTableTest, AddedColumnsAreNullAndRenameAndDropKeepTheRows) {
    const std::string path = file("campos");
    {
        auto t = fiveRows(path);
        // A value in the last row of the last original column, which shows later whether cells
        // stay with their column when an earlier one is dropped.
        t->setCell(4, 2, 9.0);
        t->addColumn({"N1", ColumnType::Numeric});
        t->addColumn({"T1", ColumnType::Text, 12});
        EXPECT_EQ(t->columnCount(), 5);
        EXPECT_EQ(t->rowCount(), 5);
        for (std::int64_t r = 0; r < 5; ++r) {
            EXPECT_TRUE(isNull(t->cell(r, 3)));
            EXPECT_TRUE(isNull(t->cell(r, 4)));
        }
        // Exactly 12 characters, the full width declared for T1.
        t->setCell(0, 4, "doze letras!");
        t->renameColumn(0, "Trat(1)*"); // renaming does not check the model language's characters
        // Dropping PROD moves the later columns one to the left: Produção from 2 to 1, N1 from 3
        // to 2 and T1 from 4 to 3. That is why the 9.0 is expected at index 1 of the last row.
        t->dropColumn(1);
    }
    auto t = DataTable::open(path);
    const std::vector<ColumnDef> expected = {{"Trat(1)*", ColumnType::Text, 30},
                                             {"Produção", ColumnType::Numeric},
                                             {"N1", ColumnType::Numeric},
                                             {"T1", ColumnType::Text, 12}};
    EXPECT_EQ(allColumns(*t), expected);
    EXPECT_EQ(t->rowCount(), 5);
    EXPECT_EQ(t->row(0), (std::vector<Cell>{"T1", Null{}, Null{}, "doze letras!"}));
    EXPECT_EQ(t->row(4), (std::vector<Cell>{"T5", 9.0, Null{}, Null{}}));
    // Drops from the highest index down, so each index is still valid when its turn comes. The
    // first refusal ends the chain, and it is due when a single column is left.
    EXPECT_NE(messageOf([&] {
                  t->dropColumn(3), t->dropColumn(2), t->dropColumn(1), t->dropColumn(0);
              }).find("um só campo"),
              std::string::npos);
}

TEST_P(DataTableTest, RefusedCellsLeaveTheFileAsItWas) {
    const std::string path = file("recusas");
    auto t = fiveRows(path);
    const std::string before = readBytes(path);
    struct Case {
        int col;
        Cell value;
        const char* says;
    };
    // Each entry is wrong for one reason: 31 characters in a width of 30, a value of the other
    // class, a double that is not finite, or a byte FF, which cannot occur in valid UTF-8.
    const Case cases[] = {
        {0, std::string(31, 'x'), "aceita no máximo 30"},
        {0, 2.0, "é de texto"},
        {1, "dois", "é numérico"},
        {1, std::numeric_limits<double>::quiet_NaN(), "números finitos"},
        {1, std::numeric_limits<double>::infinity(), "números finitos"},
        {0, std::string("a\xFF"), "caracteres inválidos"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(messageOf([&] { t->setCell(2, c.col, c.value); }).find(c.says), std::string::npos)
            << c.says;
        EXPECT_NE(messageOf([&] {
                      // Puts the bad value in its own column and valid values in the others, so
                      // the row can be refused for that cell alone.
                      t->appendRow({c.col == 0 ? c.value : "x", c.col == 1 ? c.value : 1.0, Null{}});
                  }).find(c.says),
                  std::string::npos)
            << c.says;
    }
    EXPECT_NE(messageOf([&] { t->appendRow({"x", 1.0}); }).find("3 campos"), std::string::npos);
    // The rows are 0 to 4, so 5 is the first index past the end.
    EXPECT_NE(messageOf([&] { t->setCell(5, 0, "x"); }).find("não existe"), std::string::npos);
    EXPECT_EQ(t->rowCount(), 5);
    EXPECT_EQ(t->cell(2, 0), Cell("T3"));
    // Compares the whole file, so a refused edit may not touch even the bytes outside the rows.
    EXPECT_TRUE(holdsBytes(path, before));
}

TEST_P(DataTableTest, BatchesCommitOrRollBackAsAWhole) {
    const std::string path = file("lote");
    auto t = fiveRows(path);
    const auto rowsBefore = allRows(*t);
    const std::string bytesBefore = readBytes(path);

    // Mixes all four kinds of row edit, since the positions of the later ones depend on the
    // earlier ones and the rollback has to undo them together.
    t->beginBatch();
    t->setCell(0, 1, 100.0);
    t->appendRow({"novo", 6.0, Null{}});
    t->insertRow(1, {"inserido", 1.5, Null{}});
    t->deleteRow(3);
    t->rollbackBatch();
    EXPECT_EQ(allRows(*t), rowsBefore);
    EXPECT_TRUE(holdsBytes(path, bytesBefore));

    {
        DataTable::Batch outer(*t);
        t->setCell(0, 1, 100.0);
        {
            // A nested batch undoes only its own edits. The 100 set by the outer one stays, and
            // the outer one can go on editing afterwards.
            DataTable::Batch inner(*t);
            t->appendRow({"descartado", 7.0, Null{}});
        } // not committed: rolled back
        t->appendRow({"novo", 6.0, Null{}});
        outer.commit();
    }
    // The old table must be closed first: in a plain assignment open() would run while the old
    // object still held the file.
    t.reset();
    t = DataTable::open(path);
    // The 100 and the 6 come from the outer batch; the 7 of the inner one is missing.
    EXPECT_EQ(t->readNumeric(1).values, (std::vector<double>{100, 2, 3, 4, 5, 6}));
    EXPECT_EQ(t->readText(0).levels, (std::vector<std::string>{"T1", "T2", "T3", "T4", "T5", "novo"}));
    // With no batch open, a commit is refused rather than ignored.
    EXPECT_NE(messageOf([&] { t->commitBatch(); }).find("Não há alterações"), std::string::npos);
}

TEST_P(DataTableTest, AStructureChangeFailingHalfWayLeavesTheTableExactlyAsBefore) {
    const std::string path = file("falha");
    auto t = fiveRows(path);
    t->setCell(2, 2, 7.0);
    const auto rowsBefore = allRows(*t);
    const auto columnsBefore = allColumns(*t);
    const std::string bytesBefore = readBytes(path);
    // The folder's entries are compared as well, so a temporary file left behind by a failed
    // change shows up.
    const auto filesBefore = scratch.entries();

    const std::function<void()> changes[] = {
        [&] {
            t->addColumn({"Novo", ColumnType::Numeric});
        },
        [&] { t->dropColumn(1); },
        [&] { t->renameColumn(0, "Tratamento"); },
        [&] {
            // Whichever step throws, b is destroyed without a commit, so the cell edit made before
            // the structure change has to vanish too.
            DataTable::Batch b(*t);
            t->setCell(0, 0, "lote");
            t->addColumn({"Novo", ColumnType::Text});
            b.commit();
        },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        {
            // The hook lives only as long as this block, so the checks below run without simulated
            // failures.
            FailEveryStep failing;
            const std::string message = messageOf(changes[i]);
            EXPECT_NE(message.find("falha simulada"), std::string::npos) << "change " << i << ": " << message;
        }
        EXPECT_TRUE(holdsBytes(path, bytesBefore)) << "change " << i;
        EXPECT_EQ(allColumns(*t), columnsBefore) << "change " << i;
        // The same object goes through all the changes, so it must stay usable after each failure
        // and not just leave a good file.
        EXPECT_EQ(allRows(*t), rowsBefore) << "change " << i;
        EXPECT_EQ(scratch.entries(), filesBefore) << "change " << i;
    }
    t.reset();
    t = DataTable::open(path);
    EXPECT_EQ(allRows(*t), rowsBefore);
}

TEST_P(DataTableTest, AReadOnlyFileOpensForReadingAndRefusesEdits) {
    const std::string path = file("somente leitura");
    fiveRows(path).reset();
    // Replaces the permission bits, which takes the write permission away. The table was closed
    // beforehand, so the next open meets a read-only file.
    std::filesystem::permissions(path,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    const std::string before = readBytes(path);

    auto t = DataTable::open(path);
    EXPECT_TRUE(t->isReadOnly());
    EXPECT_EQ(t->cell(4, 0), Cell("T5"));
    // Beginning a batch is refused as well, so the caller learns of the problem before making any
    // edits and not at the commit.
    const std::function<void()> edits[] = {
        [&] { t->setCell(0, 1, 2.0); },
        [&] {
            t->appendRow({"x", 1.0, Null{}});
        },
        [&] {
            t->insertRow(0, {"x", 1.0, Null{}});
        },
        [&] { t->deleteRow(0); },
        [&] {
            t->addColumn({"Novo", ColumnType::Numeric});
        },
        [&] { t->renameColumn(0, "Novo"); },
        [&] { t->dropColumn(0); },
        [&] { t->beginBatch(); },
    };
    for (const auto& edit : edits)
        EXPECT_NE(messageOf(edit).find("somente para leitura"), std::string::npos);
    EXPECT_TRUE(holdsBytes(path, before));
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

TEST_P(DataTableTest, ColumnsReadIntoMemoryWithNullsAndLevelCodes) {
    const std::string path = file("colunas");
    auto t = DataTable::create(path, threeColumns());
    const std::vector<std::vector<Cell>> rows = {
        {"B", 1.5, Null{}}, {"A", Null{}, 2.0}, {"B", -3.0, 2.5}, {Null{}, 0.0, Null{}}, {"2.5", 4.0, 1.0}};
    for (const auto& r : rows)
        t->appendRow(r);

    const NumericColumn prod = t->readNumeric(1);
    // A null leaves 0 in the values, so the values alone cannot tell it from a real zero. Row 1 is
    // null and row 3 holds 0.0; only the flags differ.
    EXPECT_EQ(prod.values, (std::vector<double>{1.5, 0, -3, 0, 4}));
    EXPECT_EQ(prod.null, (std::vector<std::uint8_t>{0, 1, 0, 0, 0}));

    const TextColumn trat = t->readText(0);
    // Levels are listed in order of first appearance, not sorted, and each code is an index into
    // them. A repeated "B" gets code 0 again, and a null gets -1 and no level.
    EXPECT_EQ(trat.levels, (std::vector<std::string>{"B", "A", "2.5"}));
    EXPECT_EQ(trat.codes, (std::vector<std::int32_t>{0, 1, 0, -1, 2}));

    // Across classes: a text column read as numbers keeps what is wholly a number; numbers read as
    // texts take their shortest form.
    const NumericColumn tratAsNumbers = t->readNumeric(0);
    EXPECT_EQ(tratAsNumbers.null, (std::vector<std::uint8_t>{1, 1, 1, 1, 0}));
    EXPECT_EQ(tratAsNumbers.values[4], 2.5);
    EXPECT_EQ(t->readText(2).levels, (std::vector<std::string>{"2", "2.5", "1"}));

    // All at once, each column as its class reads, the same as one by one.
    const std::vector<ColumnData> together = t->readColumns({2, 0, 1});
    ASSERT_EQ(together.size(), 3u);
    EXPECT_EQ(std::get<NumericColumn>(together[0]).values, t->readNumeric(2).values);
    EXPECT_EQ(std::get<NumericColumn>(together[0]).null, t->readNumeric(2).null);
    EXPECT_EQ(std::get<TextColumn>(together[1]).codes, trat.codes);
    EXPECT_EQ(std::get<TextColumn>(together[1]).levels, trat.levels);
    EXPECT_EQ(std::get<NumericColumn>(together[2]).values, prod.values);
    EXPECT_EQ(std::get<NumericColumn>(together[2]).null, prod.null);
}

TEST_P(DataTableTest, BadFilesAreRefusedWithAMessageAndLeftUntouched) {
    const std::string good = file("boa");
    {
        auto t = fiveRows(good);
        // One batch holds the 400 extra rows, which make the file long enough for damage to fall
        // among the rows and not just in the header.
        DataTable::Batch batch(*t);
        for (int i = 0; i < 400; ++i)
            t->appendRow({"linha " + std::to_string(i), double(i), double(i) / 3});
        batch.commit();
    }
    const std::string whole = readBytes(good);
    struct Case {
        std::string name;
        std::string bytes;
    };
    // The 20 bytes of the last case are fewer than either format's fixed header, 100 bytes for
    // SQLite and 32 for dBASE.
    std::vector<Case> cases = {
        {"texto", "Isto é um texto, não uma tabela.\n"},
        {"vazio", ""},
        {"cortado", whole.substr(0, whole.size() / 2)},
        {"cabecalho", whole.substr(0, 20)},
    };
    if (GetParam() == ".db") {
        // SQLite pages are checked as they are read; dBASE records carry no check to fail.
        std::string scrambled = whole;
        // Overwrites at most 2048 bytes starting a third of the way in. The bytes depend only on
        // their position, so each run damages the same file in the same way.
        for (std::size_t i = whole.size() / 3; i < whole.size() / 3 + 2048 && i < whole.size(); ++i)
            scrambled[i] = static_cast<char>(i * 37 + 11);
        cases.push_back({"embaralhado", scrambled});
    }
    EXPECT_NE(messageOf([&] { DataTable::open(file("não existe")); }).find("não existe"), std::string::npos);
    for (const Case& c : cases) {
        const std::string path = file(c.name);
        writeBytes(path, c.bytes);
        const std::string message = messageOf([&] {
            auto t = DataTable::open(path);
            // Damage past the first pages may only show when the rows are read.
            for (int col = 0; col < t->columnCount(); ++col)
                t->readText(col);
        });
        EXPECT_NE(message, "(nenhum erro)") << c.name;
        // The message has to name the file, whether the damage shows on opening or only while
        // reading.
        EXPECT_NE(message.find(path), std::string::npos) << c.name << ": " << message;
        EXPECT_TRUE(holdsBytes(path, c.bytes)) << c.name;
    }
    // No such file exists here, yet the message is about the extension: the extension is judged
    // first.
    EXPECT_NE(messageOf([&] { DataTable::open(scratch.file("tabela.txt")); }).find("extensão"),
              std::string::npos);
}

TEST_P(DataTableTest, FilesAreCreatedRenamedAndRemovedWithoutReplacingOthers) {
    const std::string a = file("a");
    const std::string b = file("b");
    fiveRows(a).reset();
    const std::string bytesA = readBytes(a);
    EXPECT_NE(messageOf([&] { DataTable::create(a, threeColumns()); }).find("já existe"), std::string::npos);
    EXPECT_TRUE(holdsBytes(a, bytesA));

    // A different structure from a, so the byte comparisons would notice if one file had replaced
    // the other.
    DataTable::create(b, {{"X", ColumnType::Numeric}}).reset();
    const std::string bytesB = readBytes(b);
    EXPECT_NE(messageOf([&] { DataTable::rename(a, b); }).find("já existe"), std::string::npos);
    EXPECT_TRUE(holdsBytes(a, bytesA));
    EXPECT_TRUE(holdsBytes(b, bytesB));

    const std::string c = file("c com acentuação");
    DataTable::rename(a, c);
    EXPECT_FALSE(std::filesystem::exists(a));
    // The temporary table is destroyed at the end of this statement, so the file is closed before
    // it is removed.
    EXPECT_EQ(DataTable::open(c)->rowCount(), 5);
    DataTable::remove(c);
    EXPECT_FALSE(std::filesystem::exists(c));
    EXPECT_NE(messageOf([&] { DataTable::remove(c); }).find("não existe"), std::string::npos);
    EXPECT_NE(messageOf([&] { DataTable::rename(b, scratch.file("b.txt")); }).find("extensão"),
              std::string::npos);
    EXPECT_NE(messageOf([&] { DataTable::create(file("vazia"), {}); }).find("pelo menos um campo"),
              std::string::npos);

    // A creation failing half-way leaves nothing behind, under the name or any other.
    const auto files = scratch.entries();
    {
        FailEveryStep failing;
        EXPECT_NE(messageOf([&] { DataTable::create(file("d"), threeColumns()); }).find("falha simulada"),
                  std::string::npos);
    }
    EXPECT_EQ(scratch.entries(), files);
    // The name that failed a moment ago must be free to use again.
    DataTable::create(file("d"), threeColumns()).reset();
    // Masks out the owner's write bit: a new table must be one its owner can edit.
    EXPECT_EQ(std::filesystem::status(file("d")).permissions() & std::filesystem::perms::owner_write,
              std::filesystem::perms::owner_write);
}

// The generator drops the dot because Google Test allows only letters, digits and underscores in
// test names; ".dbf" becomes "dbf".
INSTANTIATE_TEST_SUITE_P(BothFormats, DataTableTest, ::testing::Values(".db", ".dbf"),
                         [](const auto& info) { return info.param.substr(1); });
