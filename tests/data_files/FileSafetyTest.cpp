// Bad input given to the file commands as a careless or hostile user would give it: each case runs
// the whole analysis file as kolpex-batch does and must end with exit status 1, a message giving the
// real reason, and the folder exactly as it was (nothing replaced, nothing deleted, nothing left
// behind), besides what the case itself put there while the command ran.
#include "TableFixtures.h"
#include "XlsxFixture.h"
#include "anova/WorkingFile.h"
#include "batch/BatchRunner.h"
#include "core/Errors.h"
#include "data/FaultPoint.h"
#include "data/Sqlite.h"
#include "data/SqliteTable.h"
#include "data/TableFiles.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kolpex;
using namespace kolpex::test;
namespace fs = std::filesystem;

namespace {

// Runs analyses given as JSON text inside a folder made for one test, then checks exit status,
// messages and what the folder holds. InOwnFolder makes that folder the current one, runBatch
// hands it to the analysis as its base, and folderState turns its contents into a value that can
// be compared. Failures come from real bad files or from hooks (setFaultHook, setErrnoHook, the
// free-space probe), which stay set until cleared. The tests of killed, simultaneous and
// disk-filling runs fork children that leave by a signal or _exit, so the fixture's destructor,
// which deletes the folder, runs only in the parent.
struct BatchRun {
    // Neither 0 nor 1, the two statuses the tests expect, so a result that was never filled in
    // cannot pass for one.
    int status = -1;
    std::string out;
    std::string err;
};

// Both streams are captured as strings, so a test can search them, and a forked child can hand
// them on through a file or a pipe.
BatchRun runBatch(const std::string& json) {
    std::ostringstream out, err;
    BatchRun r;
    r.status = batch::runAnalysisText(json, fs::current_path(), std::nullopt, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// Every entry of a folder: a file's bytes, a link's target, or a mark for a folder.
using FolderState = std::map<std::string, std::string>;

// Looks at one level only: what lies inside a subfolder is not noted. The map sorts by name, so
// two states compare equal whatever order the directory is listed in.
FolderState folderState(const fs::path& dir = ".") {
    FolderState state;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        // Must be asked first: is_directory follows links, and a link to nowhere has no bytes to
        // read. Recording the target instead shows whether a command replaced the link by a file.
        if (e.is_symlink())
            state[name] = "-> " + fs::read_symlink(e.path()).string();
        else if (e.is_directory())
            state[name] = "<pasta>";
        else
            state[name] = fileBytes(e.path().string());
    }
    return state;
}

// Each test in a folder of its own.
class InOwnFolder : public ::testing::Test {
protected:
    // The suite and test names make the folder unique within the program, and remove_all clears
    // what an interrupted earlier run left there. previous_ is an absolute path, so dir_ stays
    // valid after the current folder changes.
    InOwnFolder() : previous_(fs::current_path()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = previous_ / (std::string("work-") + info->test_suite_name() + "." + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
    }
    // Hooks are cleared here too because a failed ASSERT leaves a test before its own clean-up.
    // The folder is left before it is removed, and the error_code overload keeps a failed removal
    // from throwing out of a destructor.
    ~InOwnFolder() override {
        setFaultHook(nullptr);
        setErrnoHook(nullptr);
        WorkingFile::setFreeSpaceProbe(nullptr);
        fs::current_path(previous_);
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    fs::path previous_;
    fs::path dir_;
};

// A small table for the analysis: two treatments with two plots each.
void makeTrial(const std::string& path) {
    // Other tests lean on these exact rows: record 3 (b, 15) is the one storeInfinity spoils, the
    // four records size the free-space case, and the export test spells out the resulting file.
    makeTable(path, {{"TRAT", ColumnType::Text, 30}, {"Y", ColumnType::Numeric, 30}},
              {{std::string("a"), 10.0},
               {std::string("a"), 12.0},
               {std::string("b"), 15.0},
               {std::string("b"), 17.0}});
}

// Names t.db relative to the current folder, so a test has to create that table before running it.
const char* kAnava =
    R"({"analysis": "anava", "table": "t.db", "model": ["TRAT"], "responses": [{"name": "Y"}]})";

// Stores +infinity in record `row` (from 1) of column Y behind the program's back, as another program
// writing the file may.
void storeInfinity(const std::string& path, int row) {
    // Goes through SQLite directly, since the point is a value the program did not write itself.
    // ASSERT works here because the function returns void, but it leaves only this function, not
    // the calling test.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The literal 1e999 is beyond the range of a double, so SQLite stores it as infinity. The
    // subquery finds the record by position in the table's order: row 3 becomes OFFSET 2, the
    // third record.
    const std::string sql = std::string("UPDATE ") + SqliteTable::kTableName + " SET \"Y\" = 1e999 WHERE " +
                            SqliteTable::kOrderColumn + " = (SELECT " + SqliteTable::kOrderColumn + " FROM " +
                            SqliteTable::kTableName + " ORDER BY " + SqliteTable::kOrderColumn +
                            " LIMIT 1 OFFSET " + std::to_string(row - 1) + ")";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// The length includes the extension: 255 with ".csv" gives 251 letters and 4 more characters. It
// must be at least the extension's size, or the unsigned subtraction wraps round.
std::string longName(std::size_t length, const std::string& extension) {
    return std::string(length - extension.size(), 'n') + extension;
}

using FileSafety = InOwnFolder;

// Table-driven: each case starts from the same d.csv and t.db, adds its own trouble, and goes
// through the same checks. A new case needs only its JSON, a piece of the expected message and,
// where wanted, the two callbacks.
TEST_F(FileSafety, BadInputEndsInItsMessageWithNothingReplacedOrLost) {
    struct Case {
        const char* name;
        std::string json;
        std::string message;                                            // part of the error line
        std::function<void()> setUp = [] {};                            // before the folder is noted
        std::function<void(FolderState&)> during = [](FolderState&) {}; // installs hooks; notes what they add
    };
    // Longer than the 255 bytes that common Linux file systems allow for one name.
    const std::string name300 = longName(300, ".db");
    const std::vector<Case> cases = {
        {"importar: a folder as input", R"({"analysis": "importar", "input": "pasta", "output": "novo.db"})",
         "o nome é de uma pasta", [] { fs::create_directory("pasta"); }},
        {"importar: an output name of 300 characters",
         R"({"analysis": "importar", "input": "d.csv", "output": ")" + name300 + R"("})",
         "o nome é longo demais"},
        {"exportar: an output name of 300 characters",
         R"({"analysis": "exportar", "table": "t.db", "output": ")" + longName(300, ".csv") + R"("})",
         "o nome é longo demais"},
        {"importar: the output is a link to nowhere",
         R"({"analysis": "importar", "input": "d.csv", "output": "novo.db"})", "já existe",
         [] { fs::create_symlink("lugar-nenhum.db", "novo.db"); }},
        {"importar: a file appears at the output while the table is written",
         R"({"analysis": "importar", "input": "d.csv", "output": "novo.db"})",
         "Não foi possível gravar \"" + (fs::current_path() / "novo.db").string() +
             "\": já existe um arquivo com esse nome.",
         [] {},
         [](FolderState& added) {
             // The file appears only when the run reaches its "publish" step, after any earlier
             // check that the name was free. The same bytes go into the expected state, so the
             // case fails if the run overwrites or deletes the other person's file.
             setFaultHook([](std::string_view step) {
                 if (step == "publish")
                     writeFile("novo.db", "de outra pessoa");
             });
             added["novo.db"] = "de outra pessoa";
         }},
        {"exportar: a file appears at the output while it is written",
         R"({"analysis": "exportar", "table": "t.db", "output": "saida.csv"})",
         "já existe um arquivo com esse nome", [] {},
         [](FolderState& added) {
             // The same collision for an export: the file arrives at "publish" and has to survive
             // with its own content.
             setFaultHook([](std::string_view step) {
                 if (step == "publish")
                     writeFile("saida.csv", "de outra pessoa");
             });
             added["saida.csv"] = "de outra pessoa";
         }},
        {"exportar: the output is a link to nowhere",
         R"({"analysis": "exportar", "table": "t.db", "output": "saida.csv"})",
         "é um atalho (link simbólico)", [] { fs::create_symlink("lugar-nenhum.csv", "saida.csv"); }},
        {"exportar: the output is a link to a file, and replacing was agreed",
         R"({"analysis": "exportar", "table": "t.db", "output": "saida.csv",
             "answers": {"Arquivo já existe. Deseja reescrevê-lo?": "yes"}})",
         "é um atalho (link simbólico)",
         [] {
             // The target has content of its own, so the comparison shows both a write through the
             // link (alvo.csv changed) and a replaced link (saida.csv no longer "-> alvo.csv").
             writeFile("alvo.csv", "não tocar");
             fs::create_symlink("alvo.csv", "saida.csv");
         }},
        {"importar: a quote that never closes, in a row of a comma-separated file",
         R"({"analysis": "importar", "input": "aspas.csv", "output": "novo.db"})",
         "O arquivo \"" + (fs::current_path() / "aspas.csv").string() +
             "\" não pôde ser importado: Aspas abertas na linha 3 não se fecham até o fim do arquivo.",
         [] { writeFile("aspas.csv", "BLOCO,TRAT,X,Y\r\n1,A,2,3\r\n1,\"B,4,5\r\n2,A,6,7\r\n"); }},
        {"importar: a file of random bytes named .csv",
         R"({"analysis": "importar", "input": "ruido.csv", "output": "novo.db"})",
         "não é um arquivo de texto: a linha 3 contém o byte de controle 0x00",
         [] { writeFile("ruido.csv", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\x93\x11", 18)); }},
        {"importar: a text file whose third line holds a value too many",
         R"({"analysis": "importar", "input": "dados.txt", "output": "novo.db"})",
         "A linha 3 tem 3 valores, mas a linha 1 tem 2",
         [] { writeFile("dados.txt", "1 2\r\n3 4\r\n5 6,5\r\n"); }},
        {"importar: a text file with no line of numbers",
         R"({"analysis": "importar", "input": "nomes.txt", "output": "novo.db"})", "não contém valores",
         [] { writeFile("nomes.txt", "Peso Altura\r\n"); }},
        {"importar: a text wider than a table holds",
         R"({"analysis": "importar", "input": "d.csv", "output": "novo.db"})",
         "A coluna \"TRAT\" tem, no registro 2, um texto de 300 caracteres",
         [] { writeFile("d.csv", "TRAT,Y\r\na,1\r\n" + std::string(300, 'b') + ",2\r\n"); }},
        {"importar: more columns than a table holds",
         R"({"analysis": "importar", "input": "largo.csv", "output": "novo.db"})",
         "A tabela \"" + (fs::current_path() / "novo.db").string() +
             "\" teria 2500 campos; uma tabela guarda no máximo",
         [] {
             // Builds "C0,C1,...,C2499" and a row of as many ones; the first item takes no comma.
             // 2500 is above SQLite's default limit of 2000 columns.
             std::string header, row;
             for (int i = 0; i < 2500; ++i) {
                 header += (i ? ",C" : "C") + std::to_string(i);
                 row += (i ? ",1" : "1");
             }
             writeFile("largo.csv", header + "\r\n" + row + "\r\n");
         }},
        {"importar: a text file named .xlsx",
         R"({"analysis": "importar", "input": "falso.xlsx", "output": "novo.db"})",
         "O arquivo \"" + (fs::current_path() / "falso.xlsx").string() +
             "\" não pôde ser importado: não é uma planilha .xlsx",
         [] { writeFile("falso.xlsx", "TRAT;Y\r\na;1\r\n"); }},
        {"importar: a workbook whose sheet is cut short",
         R"({"analysis": "importar", "input": "cortada.xlsx", "output": "novo.db"})",
         "\" não pôde ser importado: a parte \"xl/worksheets/sheet1.xml\" da planilha está danificada (linha "
         "1)",
         [] {
             test::writeXlsx("cortada.xlsx", {{"S", R"(<row r="1"><c r="A1"><v>1</v></c><row>)"}}, {});
         }},
        {"anava: a person's own file under the working file's name", kAnava,
         "não é o de uma análise em andamento", [] { writeFile(WorkingFile::kFileName, "meus dados"); }},
        {"anava: a link under the working file's name", kAnava, "não é o de uma análise em andamento",
         [] {
             // A link to an existing file: the run must neither write through it to alvo.txt nor
             // remove it to make room for its own working file.
             writeFile("alvo.txt", "não tocar");
             fs::create_symlink("alvo.txt", WorkingFile::kFileName);
         }},
        {"anava: an infinite number stored in a cell", kAnava,
         "O registro 3 da coluna \"Y\" guarda um valor infinito ou indefinido",
         [] { storeInfinity("t.db", 3); }},
        {"exportar: an infinite number stored in a cell",
         R"({"analysis": "exportar", "table": "t.db", "output": "saida.txt"})",
         "O registro 3 da coluna \"Y\" guarda um valor infinito ou indefinido",
         [] { storeInfinity("t.db", 3); }},
        // Where no small file system can be filled, the disk fills at the step that writes.
        {"importar: the disk fills as the table is committed",
         R"({"analysis": "importar", "input": "d.csv", "output": "novo.db"})", "O disco está cheio", [] {},
         [](FolderState&) {
             // Throws at the commit step the error that SQLite's own SQLITE_FULL code is turned
             // into, so the wording checked is the one sqliteMessage gives.
             setFaultHook([](std::string_view step) {
                 if (step == "sqlite-commit")
                     throw DataTableError(sqliteMessage(SQLITE_FULL, nullptr, "novo.db"));
             });
         }},
        {"exportar: the disk fills as the file is written",
         R"({"analysis": "exportar", "table": "t.db", "output": "saida.txt"})",
         "saida.txt\": o disco está cheio.", [] {},
         [](FolderState&) {
             // Gives ENOSPC for the export's write alone and 0 for every other step, so the
             // failure comes at a known place.
             setErrnoHook([](std::string_view w) { return w == "export-write" ? ENOSPC : 0; });
         }},
        {"anava: the disk fills as the working file is written", kAnava,
         "Não foi possível gravar o arquivo de trabalho \"" +
             (fs::current_path() / WorkingFile::kFileName).string() + "\": o disco está cheio.",
         [] {},
         [](FolderState&) {
             // The free-space probe is left alone here, so the run gets past that check and meets
             // the full disk at the write itself.
             setErrnoHook([](std::string_view w) { return w == "working-file-write" ? ENOSPC : 0; });
         }},
        {"anava: the folder cannot hold the working file", kAnava, "Não há espaço livre suficiente na pasta",
         [] {},
         [](FolderState&) {
             // One byte short of what four records need, the number makeTrial writes. The case
             // sits right on the limit, so a comparison off by one would let the run through.
             WorkingFile::setFreeSpaceProbe([](const fs::path&) -> std::optional<std::uint64_t> {
                 return WorkingFile::bytesFor(4) - 1;
             });
         }},
    };
    // The order inside the loop matters: base files, setUp, the snapshot, during, the run, hooks
    // off, then the checks.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share the test's one folder, so what the previous case left has to go first.
        // remove_all on a link removes the link, not its target.
        for (const auto& e : fs::directory_iterator("."))
            fs::remove_all(e.path());
        // Written before setUp, because some cases replace d.csv or alter t.db.
        writeFile("d.csv", "TRAT,Y\r\na,1.5\r\nb,2\r\n");
        makeTrial("t.db");
        c.setUp();
        // Taken after setUp, so the bad input itself counts as part of the folder, and before the
        // run. during may then add entries for files that its hook creates later.
        FolderState expected = folderState();
        c.during(expected);
        const BatchRun run = runBatch(c.json);
        // Cleared before anything else touches files: a hook still set could fire while the next
        // case builds its own tables.
        setFaultHook(nullptr);
        setErrnoHook(nullptr);
        WorkingFile::setFreeSpaceProbe(nullptr);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("error: "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // Having a reason is not enough: the message about there being no grouped changes must not
        // stand in for it or be added to it.
        EXPECT_EQ(run.err.find("Não há alterações em grupo"), std::string::npos) << run.err;
        // Compares names, file bytes and link targets at once. An extra scratch file, a missing
        // input, or a lugar-nenhum.db created through the dangling link would each show as a
        // difference.
        EXPECT_EQ(folderState(), expected);
    }
}

// The name fills all 255 bytes, so a scratch file named by adding a mark to the whole output name
// could not be created. The export has to succeed without a longer name along the way.
TEST_F(FileSafety, ExportsToTheLongestValidName) {
    makeTrial("t.db");
    const std::string name = longName(255, ".csv");
    const BatchRun run =
        runBatch(R"({"analysis": "exportar", "table": "t.db", "output": ")" + name + R"("})");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(fileBytes(name), "TRAT,Y\r\na,10\r\na,12\r\nb,15\r\nb,17\r\n");
    // The two entries are t.db and the export.
    EXPECT_EQ(folderState().size(), 2u) << "no scratch file left";
}

// Under a decimal-comma locale the text export still writes decimal points, and its file (header line
// and "." for empty cells included) imports back to the same numbers.
TEST_F(FileSafety, ATextExportImportsBackToTheSameNumbersUnderADecimalCommaLocale) {
    // Copied into a string at once, since a later setlocale call may overwrite the text its
    // returned pointer leads to.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "pt_BR.UTF-8"))
        GTEST_SKIP() << "pt_BR.UTF-8 is not generated on this machine";
    // Covers a negative fraction, an empty cell, a number small enough to be written with an
    // exponent and one with many digits.
    makeTable("t.db", {{"Var. 1", ColumnType::Numeric, 30}, {"Peso", ColumnType::Numeric, 30}},
              {{12.5, -0.25}, {N, 3.0}, {1e-6, 1234567.875}});
    // Export and import both run under the comma locale, so a locale-dependent conversion on
    // either side would change the file or the numbers read back.
    const BatchRun out = runBatch(R"({"analysis": "exportar", "table": "t.db", "output": "t.txt"})");
    const BatchRun in = runBatch(R"({"analysis": "importar", "input": "t.txt", "output": "volta.db"})");
    // Restored before the first ASSERT, which could otherwise leave the test with the comma locale
    // still set for those that follow.
    std::setlocale(LC_NUMERIC, before.c_str());
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(fileBytes("t.txt"), "Var. 1 Peso \r\n12.5  -0.25  \r\n. 3  \r\n1E-6  1234567.875  \r\n");
    ASSERT_EQ(in.status, 0) << in.err;
    EXPECT_NE(in.err.find("a linha 1 tem os nomes das colunas"), std::string::npos) << in.err;
    // Only the values are compared, not the column names: "Var. 1" holds a space, which is also
    // what separates columns in the text file. The empty cell must come back null, not zero.
    EXPECT_EQ(allRows("volta.db"), (Rows{{12.5, -0.25}, {N, 3.0}, {1e-6, 1234567.875}}));
}

// Text cells another program stored with a NUL, an escape sequence or as a blob reach the report
// written "\xNN", never as raw bytes on standard output.
TEST_F(FileSafety, ANulOrBlobCellNeverReachesTheReportRaw) {
    makeTrial("t.db");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open("t.db", &db), SQLITE_OK);
    const std::string table = SqliteTable::kTableName;
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, ("UPDATE " + table + " SET \"TRAT\" = ?1 WHERE \"TRAT\" = ?2").c_str(),
                                 -1, &stmt, nullptr),
              SQLITE_OK);
    // Six bytes: 'a', NUL, ESC, '[', '2', 'J'. The explicit length carries the NUL, which would
    // otherwise end the text. SQLITE_STATIC suits a literal, which outlives the statement.
    sqlite3_bind_blob(stmt, 1, "a\0\x1b[2J", 6, SQLITE_STATIC);
    // Matches both records of treatment "a", so they remain one treatment under the new name and
    // the analysis still has two to compare.
    sqlite3_bind_text(stmt, 2, "a", 1, SQLITE_STATIC);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    const BatchRun run = runBatch(R"({"analysis": "anava", "table": "t.db", "model": ["TRAT"],
                                      "options": {"TRAT": [{"test": "tukey"}]}, "responses": [{"name": "Y"}]})");
    ASSERT_EQ(run.status, 0) << run.err;
    // NUL and ESC come out as the four visible characters \x00 and \x1B, and the printable rest is
    // unchanged. The doubled backslashes are C++ escaping.
    EXPECT_NE(run.out.find("a\\x00\\x1B[2J"), std::string::npos) << run.out;
    // The cast matters because the report holds UTF-8: where char is signed, a byte such as 0xC3
    // would be negative and count as a control byte. CR, LF and tab are the layout's own.
    for (const char c : run.out)
        EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\r' && c != '\n' && c != '\t')
            << "control byte " << int(c);
}

// A run killed half-way leaves its scratch files beside the output; the next run in that folder
// removes them, and never the scratch files of a process still running.
TEST_F(FileSafety, ScratchFilesOfAKilledRunAreRemovedByTheNext) {
    makeTrial("t.db");
    writeFile("d.csv", "TRAT,Y\r\na,1.5\r\nb,2\r\n");
    // Runs one analysis in a child that kills itself at the named step. SIGKILL cannot be caught,
    // so no destructor or clean-up runs. If the step is never reached the child exits normally and
    // the WIFSIGNALED check fails.
    const auto killedAt = [](const char* step, const char* json) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            setFaultHook([step](std::string_view at) {
                if (at == step)
                    ::raise(SIGKILL);
            });
            runBatch(json);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    };
    // Lists the names holding the scratch mark, sorted because directory order is unspecified.
    const auto scratch = [] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator("."))
            if (e.path().filename().string().find(".kolpex-") != std::string::npos)
                names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    // True for an empty list as well, so the caller checks the number of names first.
    const auto endingIn = [](const std::vector<std::string>& names, const std::string& end) {
        return std::all_of(names.begin(), names.end(),
                           [&](const std::string& n) { return n.ends_with(end); });
    };
    // Stops the import before its table is committed and given its final name.
    killedAt("sqlite-commit", R"({"analysis": "importar", "input": "d.csv", "output": "novo.db"})");
    const std::vector<std::string> afterImport = scratch();
    // The number of files is left open here; what counts is that something was left for the next
    // run to clear.
    ASSERT_FALSE(afterImport.empty()) << "the killed import left its table";
    EXPECT_TRUE(afterImport.front().starts_with("novo.kolpex-")) << afterImport.front();
    // The export, in the same folder, removes the dead import's files and leaves its own when killed.
    killedAt("publish", R"({"analysis": "exportar", "table": "t.db", "output": "saida.csv"})");
    const std::vector<std::string> afterExport = scratch();
    // Exactly one: the dead import's files are gone and only the killed export's own remains,
    // complete but not yet published.
    ASSERT_EQ(afterExport.size(), 1u);
    EXPECT_TRUE(afterExport.front().starts_with("saida.kolpex-") && endingIn(afterExport, ".csv"))
        << afterExport.front();
    // One of this (running) process: it stays.
    const std::string live = "outro" + scratchMark(::getpid()) + "123456.db";
    writeFile(live, "em uso");

    const BatchRun again = runBatch(R"({"analysis": "importar", "input": "d.csv", "output": "novo.db"})");
    ASSERT_EQ(again.status, 0) << again.err;
    // The export's leftover is gone, the live file stays, and the import has left no scratch file
    // of its own. novo.db has no mark, so it is not listed.
    EXPECT_EQ(scratch(), std::vector<std::string>{live});
    // The export was killed before publishing, and clearing its scratch file must not bring the
    // output into being.
    EXPECT_FALSE(fs::exists("saida.csv"));
}

// Several analyses started at once in one folder share the working file's name: each waits for the
// one at work, none loses records or reports what another wrote, and the name is free at the end.
TEST_F(FileSafety, AnalysesStartedTogetherInOneFolderEachGetTheWholeTable) {
    {
        // The inner block closes the table before any analysis opens it, and the batch commits the
        // 2000 rows together.
        auto table =
            DataTable::create("t.db", {{"TRAT", ColumnType::Text, 30}, {"Y", ColumnType::Numeric, 30}});
        DataTable::Batch batch(*table);
        // Even rows go to "b", odd ones to "a" with 1 added: row 9 is "a" with 9 % 7 + 1 = 3. The
        // result is 1000 records for each treatment.
        for (int i = 0; i < 2000; ++i)
            table->appendRow({std::string(i % 2 ? "a" : "b"), double(i % 7) + (i % 2 ? 1.0 : 0.0)});
        batch.commit();
    }
    // A run with no rival gives the report against which all the others are compared.
    const BatchRun alone = runBatch(kAnava);
    ASSERT_EQ(alone.status, 0) << alone.err;
    ASSERT_NE(alone.out.find("2000"), std::string::npos) << "the report counts every row";

    constexpr int kRuns = 16;
    std::vector<pid_t> children;
    for (int i = 0; i < kRuns; ++i) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // Each child writes to files numbered for itself, so children cannot mix their output. Its
        // exit status is the analysis's own, which the parent reads back.
        if (pid == 0) {
            const BatchRun r = runBatch(kAnava);
            writeFile("out" + std::to_string(i) + ".txt", r.out);
            writeFile("err" + std::to_string(i) + ".txt", r.err);
            ::_exit(r.status);
        }
        children.push_back(pid);
    }
    // Waiting in starting order is enough: a child that ends early keeps its status until it is
    // waited for.
    for (int i = 0; i < kRuns; ++i) {
        int status = 0;
        ASSERT_EQ(::waitpid(children[static_cast<std::size_t>(i)], &status, 0),
                  children[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "run " << i << ": " << fileBytes("err" + std::to_string(i) + ".txt");
        // Byte for byte the same report: a run that lost records or read another's half-written
        // working file would differ.
        EXPECT_EQ(fileBytes("out" + std::to_string(i) + ".txt"), alone.out) << "run " << i;
    }
    EXPECT_FALSE(fs::exists(WorkingFile::kFileName));
}

// The real thing where the system lets a test make it: a small file system of its own (a memory
// file system mounted in a private namespace), filled by the commands themselves.
TEST_F(FileSafety, ASmallFullFileSystemGivesTheRealReason) {
    std::string csv = "TRAT,Y\r\n";
    // About 900 KB of text, several times the 256 KB of the small file system, so neither the
    // table nor its text export can fit there.
    for (int i = 0; i < 40000; ++i)
        csv += (i % 2 ? "tratamento a," : "tratamento b,") + std::to_string(i) + ".25\r\n";
    writeFile("grande.csv", csv);
    // Imported where there is room, to give the later export and analyses a source table outside
    // the small disk.
    ASSERT_EQ(runBatch(R"({"analysis": "importar", "input": "grande.csv", "output": "grande.db"})").status,
              0);
    fs::create_directory("pequeno");

    // The child's memory and mounts are its own, so its results come back through a pipe.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(pipeFds[0]);
        // A NUL ends each message because the error text may itself contain line breaks.
        const auto send = [&](const std::string& text) {
            const std::string framed = text + '\0';
            [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], framed.data(), framed.size());
        };
        // Root may mount in a namespace of its own; anyone else needs a user namespace first.
        const uid_t uid = ::getuid();
        // Both ids are read before unshare: in a new user namespace with no map yet, they would
        // read as the overflow id instead.
        const gid_t gid = ::getgid();
        bool ready = ::unshare(CLONE_NEWNS) == 0;
        if (!ready && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) {
            // The order is the kernel's rule: a process without privileges may write gid_map only
            // after setgroups is denied. A map of "0 1000 1" makes outside user 1000 appear as
            // root inside, for that one id.
            writeFile("/proc/self/setgroups", "deny");
            writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
            writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
            ready = true;
        }
        // Mounts are made private first, so that the new one does not spread outside the
        // namespace. chdir comes after the mount, since entering earlier would stay in the folder
        // underneath. The mount goes away with the child, leaving the fixture a plain folder to
        // remove.
        ready = ready && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                ::mount("kolpex-teste", "pequeno", "tmpfs", 0, "size=256k") == 0 && ::chdir("pequeno") == 0;
        if (!ready) {
            send("skip");
            ::_exit(0);
        }
        // Sends "status|error text|names". Each name is followed by a space, so a message ending
        // in '|' means the run left the disk empty.
        const auto report = [&](const char* json) {
            const BatchRun r = runBatch(json);
            std::string names;
            for (const auto& e : fs::directory_iterator("."))
                names += e.path().filename().string() + " ";
            send(std::to_string(r.status) + "|" + r.err + "|" + names);
        };
        // Each run must leave the disk empty, or the next would start with less room and fail for
        // a different reason.
        report(R"({"analysis": "importar", "input": "../grande.csv", "output": "novo.db"})");
        report(R"({"analysis": "exportar", "table": "../grande.db", "output": "grande.txt"})");
        // Here the real free space is read, so the analysis is expected to refuse before it fills
        // the disk.
        report(
            R"({"analysis": "anava", "table": "../grande.db", "model": ["TRAT"], "responses": [{"name": "Y"}]})");
        // With the free space misread, the write itself meets the full disk.
        WorkingFile::setFreeSpaceProbe(
            [](const fs::path&) { return std::optional<std::uint64_t>(1ull << 40); });
        // The probe needs no clearing, because it was set only in this child, which exits next.
        report(
            R"({"analysis": "anava", "table": "../grande.db", "model": ["TRAT"], "responses": [{"name": "Y"}]})");
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string received;
    char buffer[4096];
    // Reads until every write end is closed. The parent's own copy had to be closed first, or read
    // would wait for ever after the child's exit.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        received.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    // The child is waited for only after the pipe is drained; the other way round, a child blocked
    // on a full pipe would never end.
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::vector<std::string> results;
    // Cuts at each NUL, so "a\0b\0" gives two results. A last piece with no NUL is dropped, and
    // the count below then shows it.
    for (std::size_t b = 0, e; (e = received.find('\0', b)) != std::string::npos; b = e + 1)
        results.push_back(received.substr(b, e - b));
    if (results.size() == 1 && results[0] == "skip")
        GTEST_SKIP() << "this system lets no test mount a file system of its own";
    // A child that dies part-way sends fewer results, and this stops the test before the list of
    // reasons is matched against the wrong runs.
    ASSERT_EQ(results.size(), 4u) << received;
    // In the order the child ran them. The search is case-sensitive: the import's reason begins
    // with a capital, while the export's and the last analysis's do not.
    const std::vector<std::string> reasons = {"O disco está cheio", "o disco está cheio",
                                              "Não há espaço livre suficiente na pasta",
                                              "o disco está cheio"};
    for (std::size_t i = 0; i < results.size(); ++i) {
        SCOPED_TRACE(i);
        // exit status 1, the reason in the message, and the small disk left empty
        EXPECT_EQ(results[i].substr(0, 2), "1|") << results[i];
        EXPECT_NE(results[i].find(reasons[i]), std::string::npos) << results[i];
        // Nothing follows the last separator, so the list of names is empty: the failed run
        // removed whatever it had begun to write.
        EXPECT_EQ(results[i].back(), '|') << results[i];
    }
}

} // namespace
