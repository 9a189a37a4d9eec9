// The "importar" and "exportar" analysis-file commands.
#include "data/batch/DataBatch.h"
#include "TableFixtures.h"
#include "XlsxFixture.h"
#include "data/ImportedTable.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kolpex;
using namespace kolpex::test;
namespace fs = std::filesystem;

namespace {

struct BatchRun {
    batch::BatchOutcome outcome;
    std::vector<std::string> log;
};

// Takes the command as a function pointer, so import and export are driven alike. Exceptions are
// not caught here: a mistaken field reaches the test as a FieldError, while a refusal comes back
// as an outcome. Neither command may write to the report.
BatchRun run(batch::BatchOutcome (*command)(batch::BatchContext&), const nlohmann::json& file) {
    ScriptedInteraction ui;
    // The keys under "answers" are the full question texts; a value other than "no" counts as yes.
    if (file.contains("answers"))
        for (const auto& [text, value] : file["answers"].items())
            ui.setAnswer(text, value == "no" ? Answer::No : Answer::Yes);
    ReportDocument report, startup;
    batch::BatchContext ctx{file, ui, report, startup, fs::current_path()};
    const auto outcome = command(ctx);
    EXPECT_EQ(report.text(), "");
    return {outcome, ui.log()};
}

} // namespace

TEST(DataBatch, ImportsEachFormat) {
    // The lone "." is an empty cell, so the second record becomes 3 and null.
    writeFile("b.txt", "1 2\r\n3 .\r\n");
    // With semicolons between the cells the comma is a decimal comma, and "0,5" is read as 0.5.
    writeFile("b.csv", "x;y\r\n0,5;a\r\n");
    test::writeXlsx(
        "b.xlsx",
        {{"S1", R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row><row r="2"><c r="A2"><v>7</v></c></row>)"},
         {"S2", ""}},
        {"v"});
    // Tables left by an earlier run would turn these imports into refusals.
    for (const char* out : {"bt.db", "bc.db", "bx.db"})
        fs::remove(out);
    EXPECT_EQ(run(batch::runImportarBatch, {{"input", "b.txt"}, {"output", "bt.db"}}).outcome,
              batch::BatchOutcome::Ran);
    EXPECT_EQ(allRows("bt.db"), (Rows{{1.0, 2.0}, {3.0, N}}));
    EXPECT_EQ(run(batch::runImportarBatch, {{"input", "b.csv"}, {"output", "bc.db"}}).outcome,
              batch::BatchOutcome::Ran);
    EXPECT_EQ(allRows("bc.db"), (Rows{{0.5, std::string("a")}}));
    // A workbook of several sheets needs "sheet".
    EXPECT_THROW(run(batch::runImportarBatch, {{"input", "b.xlsx"}, {"output", "bx.db"}}), batch::FieldError);
    EXPECT_EQ(
        run(batch::runImportarBatch, {{"input", "b.xlsx"}, {"sheet", "S1"}, {"output", "bx.db"}}).outcome,
        batch::BatchOutcome::Ran);
    EXPECT_EQ(allRows("bx.db"), (Rows{{7.0}}));
    // An existing output is not replaced.
    const BatchRun again =
        run(batch::runImportarBatch, {{"input", "b.txt"}, {"format", "texto"}, {"output", "bt.db"}});
    // An existing output is a refusal that the command returns, not an exception like the field
    // mistakes below.
    EXPECT_EQ(again.outcome, batch::BatchOutcome::Refused);
    EXPECT_THROW(run(batch::runImportarBatch, {{"input", "b.txt"}, {"format", "ods"}, {"output", "z.db"}}),
                 batch::FieldError);
    // A sheet named for a file that has none is a mistake in the analysis file, not a detail to drop.
    EXPECT_THROW(run(batch::runImportarBatch, {{"input", "b.csv"}, {"sheet", "S1"}, {"output", "z.db"}}),
                 batch::FieldError);
    // Both mistaken requests name z.db as output, so one check covers the two.
    EXPECT_FALSE(fs::exists("z.db"));
}

TEST(DataBatch, ImportStoppedByABadPieceIsRefusedWithNoTable) {
    // The first line can be read, so this also shows that records already taken in do not end up
    // in a table.
    writeFile("stop.txt", "1 7\r\n2x3.4.5\r\n");
    fs::remove("stop.db");
    // The ImportError passes through the command and is not turned into an outcome.
    EXPECT_THROW(run(batch::runImportarBatch, {{"input", "stop.txt"}, {"output", "stop.db"}}), ImportError);
    EXPECT_FALSE(fs::exists("stop.db"));
}

TEST(DataBatch, Exports) {
    // The second record is a single null, which the CSV shows as an empty line.
    makeTable("e.db", {{"A", ColumnType::Numeric, 30}}, {{1.0}, {N}});
    fs::remove("e.csv");
    EXPECT_EQ(run(batch::runExportarBatch, {{"table", "e.db"}, {"output", "e.csv"}}).outcome,
              batch::BatchOutcome::Ran);
    EXPECT_EQ(fileBytes("e.csv"), "A\r\n1\r\n\r\n");
    writeFile("e.txt", "old");
    // The answer is found by the exact question text, so this key has to change together with the
    // question.
    const BatchRun no =
        run(batch::runExportarBatch, {{"table", "e.db"},
                                      {"format", "texto"},
                                      {"output", "e.txt"},
                                      {"answers", {{"Arquivo já existe. Deseja reescrevê-lo?", "no"}}}});
    EXPECT_EQ(no.outcome, batch::BatchOutcome::Refused);
    EXPECT_EQ(fileBytes("e.txt"), "old");
    // No answer is scripted this time: the command goes ahead, and the existing "old" is replaced.
    EXPECT_EQ(run(batch::runExportarBatch, {{"table", "e.db"}, {"output", "e.txt"}}).outcome,
              batch::BatchOutcome::Ran);
    // Each heading is followed by one blank, each number by two, and a null is a "." with one
    // blank.
    EXPECT_EQ(fileBytes("e.txt"), "A \r\n1  \r\n. \r\n");
}
