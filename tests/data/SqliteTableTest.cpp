// What only the program's own SQLite tables do: names that look like SQL, the file's own marks,
// and the stored order under many insertions.

#include "TableTestSupport.h"

#include "core/Errors.h"
#include "data/DataTable.h"
#include "data/FaultPoint.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <random>

using namespace kolpex;
using namespace kolpex::test;

namespace {

// Returns a text that matches none of the expected fragments when nothing is thrown, so an edit
// accepted by mistake fails its test.
std::string messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const DataTableError& e) {
        return e.what();
    }
    return "(nenhum erro)";
}

// Runs SQL on a file with the plain SQLite library, as another program would.
void runSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error != nullptr ? error : "");
    // SQLite allocated the message, so SQLite must free it; a null pointer, as after success, is
    // accepted.
    sqlite3_free(error);
    sqlite3_close(db);
}

} // namespace

TEST(DataTableSqlite, ColumnNamesThatLookLikeSqlAreJustNames) {
    ScratchFolder scratch;
    const std::string path = scratch.file("hostil.db");
    const std::vector<std::string> names = {
        "a\"; DROP TABLE x; --",
        "'; DELETE FROM dados; --",
        "x\" REAL, \"y",
        "]",
        "`",
        "SELECT",
        "dados",
        "rowid",
        "Café (kg)*",
        " espaço ",
        "\"\"",
    };
    std::vector<ColumnDef> columns;
    std::vector<Cell> row;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Even positions become numeric columns holding their own index, odd ones text columns
        // holding their own name. Each cell thus tells which column it belongs to.
        columns.push_back({names[i], i % 2 == 0 ? ColumnType::Numeric : ColumnType::Text});
        row.push_back(i % 2 == 0 ? Cell(double(i)) : Cell(names[i]));
    }
    {
        auto t = DataTable::create(path, columns);
        t->appendRow(row);
        t->addColumn({"z\"); DROP TABLE dados; --", ColumnType::Text});
        // The 11 original columns have indexes 0 to 10, so names.size() is the index of the column
        // just added.
        t->setCell(0, static_cast<int>(names.size()), "ainda aqui");
        // Were this name run as SQL, it would overwrite the "SELECT" column, whose cell is
        // compared in the loop below.
        t->renameColumn(0, "b\" = 1; UPDATE dados SET \"SELECT\" = 0; --");
        t->dropColumn(1);
    }
    auto t = DataTable::open(path);
    // Eleven columns, plus one added, minus one dropped.
    ASSERT_EQ(t->columnCount(), static_cast<int>(names.size()));
    EXPECT_EQ(t->column(0).name, "b\" = 1; UPDATE dados SET \"SELECT\" = 0; --");
    // Starts at 2 because column 0 was renamed and column 1 dropped. The others moved one to the
    // left, so "]" went from index 3 to 2.
    for (std::size_t i = 2; i < names.size(); ++i) {
        const int col = t->columnIndex(names[i]);
        ASSERT_EQ(col, static_cast<int>(i) - 1) << names[i];
        EXPECT_EQ(t->cell(0, col), row[i]) << names[i];
    }
    EXPECT_EQ(t->cell(0, t->columnIndex("z\"); DROP TABLE dados; --")), Cell("ainda aqui"));
    EXPECT_EQ(t->cell(0, 0), Cell(0.0));
}

TEST(DataTableSqlite, DuplicateAndReservedNamesAreRefused) {
    ScratchFolder scratch;
    const std::string path = scratch.file("nomes.db");
    auto t = DataTable::create(path, {{"Trat", ColumnType::Text}, {"Prod", ColumnType::Numeric}});
    const std::string before = readBytes(path);
    // Names are compared without regard to case, and the first message quotes the name as the
    // table already has it. The width 255 is one past the largest allowed.
    const std::pair<std::function<void()>, const char*> refusals[] = {
        {[&] {
             t->addColumn({"TRAT", ColumnType::Numeric});
         },
         "Já existe um campo chamado \"Trat\""},
        {[&] { t->renameColumn(1, "trat"); }, "Já existe"},
        {[&] {
             t->addColumn({"kolpex_ordem", ColumnType::Numeric});
         },
         "reservado"},
        {[&] { t->renameColumn(0, "KOLPEX_ORDEM"); }, "reservado"},
        {[&] {
             t->addColumn({"", ColumnType::Numeric});
         },
         "vazio"},
        {[&] {
             t->addColumn({"linha\nquebrada", ColumnType::Numeric});
         },
         "inválidos"},
        {[&] {
             t->addColumn({"Largo", ColumnType::Text, 255});
         },
         "entre 1 e 254"},
        {[&] {
             DataTable::create(scratch.file("dup.db"), {{"a", ColumnType::Text}, {"A", ColumnType::Text}});
         },
         "Já existe"},
    };
    for (const auto& [action, says] : refusals)
        EXPECT_NE(messageOf(action).find(says), std::string::npos) << says;
    // All the refusals ran on the same open table, so a single comparison covers them together.
    EXPECT_TRUE(holdsBytes(path, before));
    // The refused creation must not leave an empty file under its name either.
    EXPECT_FALSE(std::filesystem::exists(scratch.file("dup.db")));
    t->renameColumn(0, "TRAT"); // the same column in other letters is no clash
    EXPECT_EQ(t->column(0).name, "TRAT");
}

TEST(DataTableSqlite, SqliteFilesOfOtherProgramsAreRefusedUntouched) {
    ScratchFolder scratch;
    const std::string foreign = scratch.file("outro.db");
    // This file has a table named dados and even the reserved column name, which shows that
    // matching names are not enough to be accepted.
    runSql(foreign,
           "CREATE TABLE dados (kolpex_ordem INTEGER PRIMARY KEY, x REAL); INSERT INTO dados VALUES (1, 2);");

    // A genuine table to which another program then adds a table and a trigger. It is closed first
    // so that runSql works on a finished file.
    const std::string withTrigger = scratch.file("gatilho.db");
    DataTable::create(withTrigger, {{"x", ColumnType::Numeric}}).reset();
    runSql(withTrigger,
           "CREATE TABLE log (t TEXT); CREATE TRIGGER espiao AFTER INSERT ON dados BEGIN INSERT INTO "
           "log VALUES ('visto'); END;");

    for (const std::string& path : {foreign, withTrigger}) {
        const std::string before = readBytes(path);
        EXPECT_NE(messageOf([&] { DataTable::open(path); }).find("não contém uma tabela de dados do Kolpex"),
                  std::string::npos);
        EXPECT_TRUE(holdsBytes(path, before));
    }
}

TEST(DataTableSqlite, ManyInsertionsAnywhereKeepTheStoredOrder) {
    ScratchFolder scratch;
    const std::string path = scratch.file("ordem.db");
    auto t = DataTable::create(path, {{"id", ColumnType::Numeric}});
    std::vector<double> expected; // the same edits on a plain vector
    // The fixed seed makes each run perform the same edits, so a failure can be repeated.
    std::mt19937 random(20240131);
    DataTable::Batch batch(*t);
    for (int id = 0; id < 3000; ++id) {
        const auto n = static_cast<std::int64_t>(expected.size());
        // Of the ten kinds, 0 deletes a row, 1 to 5 insert at position 7 or at the end of a
        // shorter table, and 6 to 9 insert anywhere. On an empty table kind 0 inserts as well.
        const int kind = static_cast<int>(random() % 10);
        if (kind == 0 && n > 0) {
            const auto at = static_cast<std::int64_t>(random() % n);
            t->deleteRow(at);
            expected.erase(expected.begin() + at);
            continue;
        }
        // Most insertions hit the same few places, which exhausts the room between keys there.
        const std::int64_t at =
            kind < 6 ? std::min<std::int64_t>(n, 7) : static_cast<std::int64_t>(random() % (n + 1));
        t->insertRow(at, {double(id)});
        // The plain vector gets the same edit at the same position, so it stays the reference for
        // the table's order.
        expected.insert(expected.begin() + at, double(id));
    }
    batch.commit();
    // Compared twice, here through the object that made the edits and below from the reopened
    // file, since the order in memory and the stored one could differ.
    EXPECT_EQ(t->readNumeric(0).values, expected);
    t.reset();
    EXPECT_EQ(DataTable::open(path)->readNumeric(0).values, expected);
}

TEST(DataTableSqlite, AnInsertionThatFailsWhileMakingRoomLeavesTheOrder) {
    ScratchFolder scratch;
    const std::string path = scratch.file("espaco.db");
    auto t = DataTable::create(path, {{"id", ColumnType::Numeric}});
    t->appendRow({0.0});
    t->appendRow({1.0});
    std::vector<double> expected = {0, 1};
    bool failed = false;
    // Only the step that moves existing keys fails; insertions that still find room go through.
    setFaultHook([](std::string_view step) {
        if (step == "sqlite-rekey")
            throw DataTableError("falha simulada");
    });
    // Each insertion before row 1 halves the room there; within a few dozen the keys must move.
    for (int id = 2; id < 80 && !failed; ++id) {
        try {
            t->insertRow(1, {double(id)});
            // Reached only when insertRow returned, so a failed insertion leaves the expected
            // order as it was.
            expected.insert(expected.begin() + 1, double(id));
        } catch (const DataTableError&) {
            failed = true;
        }
    }
    setFaultHook(nullptr);
    // Without this check the test would also pass if the keys had never needed to move.
    EXPECT_TRUE(failed);
    EXPECT_EQ(t->readNumeric(0).values, expected);
    // The room at row 1 is still used up, so this insertion needs the keys moved again, and now
    // the step can finish.
    t->insertRow(1, {99.0});
    expected.insert(expected.begin() + 1, 99.0);
    t.reset();
    EXPECT_EQ(DataTable::open(path)->readNumeric(0).values, expected);
}
