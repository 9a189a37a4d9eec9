// Foreign files given straight to an analysis: read by the importer "importar" uses, with its
// warnings, into memory. The yardstick is the table file "importar" writes from the same file: the
// analysis of either must print the same report, byte for byte, once the file name it prints is the
// one given. The golden reports were checked independently (tests/golden/anava_*/NOTAS.md).
#include "TableFixtures.h"
#include "XlsxFixture.h"
#include "batch/BatchRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace kolpex;
using namespace kolpex::test;
namespace fs = std::filesystem;

namespace {

// The fixture below moves the working directory, so golden and example files are reached from this
// root and not by paths relative to where the test started.
const fs::path kSource = KOLPEX_SOURCE_DIR;

// The status starts at -1, which is neither of the values the tests expect (0 for a run, 1 for a
// refusal).
struct BatchRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the analysis inside the test process with string streams in place of the console, so report
// and messages can be compared separately. The current folder passed here is the work folder the
// fixture has just entered.
BatchRun runBatch(const std::string& json) {
    std::ostringstream out, err;
    BatchRun r;
    r.status = batch::runAnalysisText(json, fs::current_path(), std::nullopt, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// The search goes on after the inserted text, so a replacement that contains the searched text is
// not replaced again: "a" to "aa" in "aba" finds 0, then 3, and gives "aabaa". The searched text
// must not be empty, because an empty one matches at every position and the loop would not end.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Directory iteration has no set order, so the names are sorted to let two listings be compared
// with ==.
std::vector<std::string> fileNames() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator("."))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Each test works in a folder named after it, which makes the listings from fileNames() exact:
// whatever appears there was put there by the test or by the run. The working directory belongs to
// the whole process, so it has to be put back afterwards.
class AnalysisTableFile : public ::testing::Test {
protected:
    AnalysisTableFile() : previous_(fs::current_path()) {
        dir_ = previous_ /
               (std::string("work-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Files left by an interrupted earlier run would show up in the listings, so the folder
        // starts empty.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
    }
    ~AnalysisTableFile() override {
        // The process leaves the folder before deleting it, since some systems refuse to remove a
        // current directory.
        fs::current_path(previous_);
        std::error_code ignored;
        // The error code overload is used because an exception leaving a destructor would end the
        // program.
        fs::remove_all(dir_, ignored);
    }

    fs::path previous_;
    fs::path dir_;
};

TEST_F(AnalysisTableFile, TheExamplesReadFromTheirCsvGiveTheirGoldenReports) {
    // Each name serves four times: for the golden folder (anava_dic), the example file (dic.json),
    // the table it names (dic.db) and the CSV that stands in for it (dic.csv).
    for (const std::string name : {"dic", "dbc", "fatorial", "hierarquico", "parcelas_subdivididas"}) {
        SCOPED_TRACE(name);
        const fs::path golden = kSource / "tests/golden" / ("anava_" + name);
        fs::copy_file(golden / "dados.csv", name + ".csv", fs::copy_options::overwrite_existing);
        // The quotes are part of the searched text, so only the complete JSON value "dic.db"
        // changes and the rest of the example runs as it is.
        const std::string json = replaced(fileBytes((kSource / "examples/anova" / (name + ".json")).string()),
                                          "\"" + name + ".db\"", "\"" + name + ".csv\"");
        const BatchRun run = runBatch(json);
        EXPECT_EQ(run.status, 0);
        // The report prints the table name on a line of its own. Matching the line breaks around
        // it limits the change to that line.
        EXPECT_EQ(run.out, replaced(fileBytes((golden / "esperado.txt").string()), "\r\n" + name + ".db\r\n",
                                    "\r\n" + name + ".csv\r\n"));
        // The messages are compared whole, so a warning added by reading the CSV would fail here.
        EXPECT_EQ(run.err, fileBytes((golden / "mensagens.txt").string()));
        EXPECT_EQ(fileNames(), (std::vector<std::string>{name + ".csv"})) << "no table file left behind";
        // The next round expects its own CSV to be the only file in the folder.
        fs::remove(name + ".csv");
    }
}

// Each format against the table file "importar" writes from it: the same report, and the importer's
// warnings ahead of the analysis's own messages.
TEST_F(AnalysisTableFile, EachFormatReportsAsTheImportedTable) {
    // A column of numbers with one text becomes a text factor, with its warning; the comma is a
    // decimal comma in a semicolon file.
    writeFile("ensaio.csv", "BLOCO;TRAT;PROD\r\n1;10;2,5\r\n1;20;3,5\r\n2;10;2,25\r\n2;20;4\r\n3;10;2\r\n"
                            "3;testemunha;1,5\r\n3;20;3,75\r\n");
    // This file has no heading line, so its columns are addressed as "Var. 1" to "Var. 3" below.
    writeFile("ensaio.txt", "1 10 2.5\r\n1 20 3.5\r\n2 10 2.25\r\n2 20 4\r\n3 10 2\r\n3 20 3.75\r\n");
    // Cells marked t="s" hold positions in the string list at the end: 0 to 2 are the headings, 3
    // is "a" and 4 is "b". C6 holds an error value, which both routes must treat alike. The empty
    // second sheet makes the "sheet" field necessary.
    test::writeXlsx(
        "ensaio.xlsx",
        {{"Plan1",
          R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c>)"
          R"(<c r="C1" t="s"><v>2</v></c></row>)"
          R"(<row r="2"><c r="A2"><v>1</v></c><c r="B2" t="s"><v>3</v></c><c r="C2"><v>2.5</v></c></row>)"
          R"(<row r="3"><c r="A3"><v>1</v></c><c r="B3" t="s"><v>4</v></c><c r="C3"><v>3.5</v></c></row>)"
          R"(<row r="4"><c r="A4"><v>2</v></c><c r="B4" t="s"><v>3</v></c><c r="C4"><v>2.25</v></c></row>)"
          R"(<row r="5"><c r="A5"><v>2</v></c><c r="B5" t="s"><v>4</v></c><c r="C5"><v>4</v></c></row>)"
          R"(<row r="6"><c r="A6"><v>3</v></c><c r="B6" t="s"><v>3</v></c><c r="C6" t="e"><v>#N/A</v></c></row>)"},
         {"Plan2", ""}},
        {"BLOCO", "TRAT", "PROD", "a", "b"});
    struct Case {
        std::string file;
        std::string extra;  // fields beside "table"
        std::string factor; // compared by Tukey's test
        std::string response;
    };
    // The extra text ends in a comma and a blank because it is spliced in just before another
    // field.
    const std::vector<Case> cases = {
        {"ensaio.csv", "", "TRAT", "PROD"},
        {"ensaio.txt", "", "Var. 2", "Var. 3"},
        {"ensaio.xlsx", R"("sheet": "Plan1", )", "TRAT", "PROD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The import refuses an output that already exists, so the table of the previous round has
        // to go first.
        fs::remove("importada.db");
        const BatchRun imported = runBatch(R"({"analysis": "importar", "input": ")" + c.file + R"(", )" +
                                           c.extra + R"("output": "importada.db"})");
        ASSERT_EQ(imported.status, 0) << imported.err;
        const std::string block = c.file == "ensaio.txt" ? "Var. 1" : "BLOCO";
        // Both analyses share this tail, so their requests differ only in the table and, for the
        // workbook, the sheet.
        const std::string analysis =
            R"(, "model": [")" + block + R"(", ")" + c.factor + R"("], "options": {")" + c.factor +
            R"(": [{"test": "tukey"}]}, "responses": [{"name": ")" + c.response + R"("}]})";
        const BatchRun fromTable = runBatch(R"({"analysis": "anava", "table": "importada.db")" + analysis);
        // Listed after the import and the first analysis, so that only a file left by the direct
        // run can make a difference.
        const std::vector<std::string> before = fileNames();
        const BatchRun direct =
            runBatch(R"({"analysis": "anava", )" + c.extra + R"("table": ")" + c.file + "\"" + analysis);
        EXPECT_EQ(fromTable.status, 0) << fromTable.err;
        EXPECT_EQ(direct.status, 0) << direct.err;
        // Without this line in the report the replacement below would change nothing, and the
        // comparison would no longer show that each report names its own file.
        ASSERT_NE(fromTable.out.find("\r\nimportada.db\r\n"), std::string::npos);
        EXPECT_EQ(direct.out, replaced(fromTable.out, "\r\nimportada.db\r\n", "\r\n" + c.file + "\r\n"));
        EXPECT_EQ(direct.err, imported.err + fromTable.err);
        EXPECT_EQ(fileNames(), before) << "no table file left behind";
    }
}

// The bootstrap comparisons read a CSV, a workbook or a text table as every other analysis does.
TEST_F(AnalysisTableFile, TheBootstrapReadsEachFormatAsTheImportedTable) {
    // Both files hold the same nine responses in three groups of three. The groups are letters in
    // the CSV and the numbers 1 to 3 in the text file.
    writeFile("boot.csv", "TRAT;PROD\r\na;2,5\r\na;3\r\na;2,75\r\nb;4\r\nb;4,5\r\nb;3,75\r\nc;1\r\nc;1,5\r\n"
                          "c;1,25\r\n");
    writeFile("boot.txt", "1 2.5\r\n1 3\r\n1 2.75\r\n2 4\r\n2 4.5\r\n2 3.75\r\n3 1\r\n3 1.5\r\n3 1.25\r\n");
    struct Case {
        std::string file, classification, response;
    } cases[] = {{"boot.csv", "TRAT", "PROD"}, {"boot.txt", "Var. 1", "Var. 2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        fs::remove("importada.db");
        ASSERT_EQ(
            runBatch(R"({"analysis": "importar", "input": ")" + c.file + R"(", "output": "importada.db"})")
                .status,
            0);
        // The tail starts with the quote that closes the table name, which is why the strings
        // before it leave that quote open. The fixed seed makes both runs draw the same resamples;
        // without it the reports could not be compared byte for byte.
        const std::string rest = R"(", "classification": ")" + c.classification + R"(", "response": ")" +
                                 c.response + R"(", "procedure": "tukey", "resamples": "500", "seed": 7})";
        const BatchRun fromTable = runBatch(R"({"analysis": "bootstrap", "table": "importada.db)" + rest);
        const std::vector<std::string> before = fileNames();
        const BatchRun direct = runBatch(R"({"analysis": "bootstrap", "table": ")" + c.file + rest);
        ASSERT_EQ(fromTable.status, 0) << fromTable.err;
        ASSERT_EQ(direct.status, 0) << direct.err;
        ASSERT_NE(fromTable.out.find("importada.db"), std::string::npos);
        // Here the name is replaced wherever it occurs, not only on a line of its own.
        EXPECT_EQ(direct.out, replaced(fromTable.out, "importada.db", c.file));
        EXPECT_EQ(fileNames(), before) << "no table file left behind";
    }
}

TEST_F(AnalysisTableFile, AFileThatIsNotWhollyATableIsRefused) {
    // The first line is good and the second is not, so a reader that kept what it had so far would
    // have one record to analyse.
    writeFile("parou.txt", "1 2\r\n3 4.5.6\r\n5 6\r\n");
    test::writeXlsx(
        "duas.xlsx",
        {{"S1", R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row><row r="2"><c r="A2"><v>7</v></c></row>)"},
         {"S2", ""}},
        {"v"});
    struct Case {
        std::string table;
        std::string message;
    };
    // The workbook is refused because the request names no sheet, and falta.csv because the test
    // never creates it.
    const std::vector<Case> cases = {
        // Only some of the records: an analysis of them would pass for one of the whole file.
        {"parou.txt", "não pôde ser importado: Na linha 2, \"4.5.6\" não é um número. Linha 2: 3 4.5.6"},
        {"duas.xlsx", "várias planilhas (S1, S2)"},
        {"falta.csv", "o arquivo ou a pasta não existe"},
    };
    const std::vector<std::string> before = fileNames();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const BatchRun run = runBatch(R"({"analysis": "anava", "table": ")" + c.table +
                                      R"(", "model": ["Var. 1"], "responses": [{"name": "Var. 2"}]})");
        EXPECT_EQ(run.status, 1);
        // A refused run must print no part of a report; the reason goes to the error stream alone.
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(fileNames(), before);
    }
}

} // namespace
