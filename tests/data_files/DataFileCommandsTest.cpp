// The manager's import, export and column commands run as the person at the screen would, through a
// scripted Interaction, on real table files. Expected rows and texts are worked out from the rules.
#include "ScriptedSequence.h"
#include "TableFixtures.h"
#include "XlsxFixture.h"
#include "core/Errors.h"
#include "data/CsvImport.h"
#include "data/ExportCommands.h"
#include "data/FaultPoint.h"
#include "data/ImportCommands.h"
#include "data/StructureCommands.h"
#include "data/TextExport.h"
#include "data/TextImport.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kolpex;
using namespace kolpex::test;
namespace fs = std::filesystem;

namespace {

// Needs the complete log line, prefix included, such as "info: " or "warning: ".
bool logged(const ScriptedInteraction& ui, const std::string& line) {
    for (const auto& l : ui.log())
        if (l == line)
            return true;
    return false;
}

// For long messages of which the test fixes only the telling part.
bool loggedContaining(const ScriptedInteraction& ui, const std::string& part) {
    for (const auto& l : ui.log())
        if (l.find(part) != std::string::npos)
            return true;
    return false;
}

// One text column between two numeric ones, so that a mix-up of positions or types shows in the
// values.
const std::vector<ColumnDef> kMixedDefs = {
    {"A", ColumnType::Numeric, 30}, {"Nome", ColumnType::Text, 30}, {"B", ColumnType::Numeric, 30}};
// Each column has a null in some row, and 1e-6 and 1e20 are small and large enough to be exported
// with an exponent.
const Rows kMixedRows = {{1.5, std::string("x"), N}, {N, N, -2.0}, {1e-6, std::string("y z"), 1e20}};

} // namespace

TEST(ImportarTexto, WritesTheTableAndMakesItCurrent) {
    // "1,5;2.5 abc 3E2" gives 1, 5, 2.5, 300 (and a word on the comma between digits); "." is an empty
    // cell; the blank line gives no record.
    writeFile("imp.txt", "1,5;2.5 abc 3E2\r\n1 2 3 .\r\n\r\n4 . . .\r\n");
    fs::remove("imp.db");
    CurrentTable current;
    ScriptedSequence ui;
    // The texts answer the prompts in the order they come: first the file to open, then the table
    // to save.
    ui.texts = {"imp.txt", "imp.db"};
    ASSERT_TRUE(importarTexto(current, ui));
    // The warning about the text format comes before the open dialog and is the first entry in the
    // log. No answer is scripted for it, and it is logged as ok.
    EXPECT_EQ(ui.log().front(), "question: " + ScriptedInteraction::oneLine(kTextImportWarning) + " -> ok");
    EXPECT_EQ(ui.prompts, (std::vector<std::string>{"open | Text files *.*|", "save | DB|*.DB;*.db"}));
    EXPECT_TRUE(loggedContaining(ui, "warning: Aviso: na linha 1, a vírgula de \"1,5\" separa colunas"));
    ASSERT_TRUE(current.isOpen());
    // The text file has no headings, so the columns are numbered up to the width of the records,
    // four here.
    EXPECT_EQ(columnNames(*current.table()),
              (std::vector<std::string>{"Var. 1", "Var. 2", "Var. 3", "Var. 4"}));
    const Rows expected = {{1.0, 5.0, 2.5, 300.0}, {1.0, 2.0, 3.0, N}, {4.0, N, N, N}};
    EXPECT_EQ(allRows(*current.table()), expected);
    // Closing first and then reading by path shows that the rows reached the file and not just the
    // open table.
    current.close();
    EXPECT_EQ(allRows("imp.db"), expected);
}

TEST(ImportarTexto, AFileItCannotReadWholeGivesNoTable) {
    // Two good lines come before the bad one, so a partial import would have had records to save.
    writeFile("bad.txt", "1 2\r\n3 4\r\n1.2.3 5\r\n6 7\r\n");
    fs::remove("bad.db");
    CurrentTable current;
    ScriptedSequence ui;
    // The second name is there for a save dialog that must not come: the file is read to the end
    // before a place for the table is asked.
    ui.texts = {"bad.txt", "bad.db"};
    EXPECT_FALSE(importarTexto(current, ui));
    EXPECT_FALSE(current.isOpen());
    EXPECT_FALSE(fs::exists("bad.db"));
    EXPECT_EQ(ui.prompts, (std::vector<std::string>{"open | Text files *.*|"})) << "no save dialog";
    // The two entries are the opening warning and the error, so the failure is reported once.
    ASSERT_EQ(ui.log().size(), 2u);
    EXPECT_NE(
        ui.log()[1].find("error: O arquivo \"bad.txt\" não pôde ser importado: Na linha 3, \"1.2.3\" não "
                         "é um número."),
        std::string::npos)
        << ui.log()[1];
}

// The three blocks cancel one step later each time: at the warning, at the open dialog and at the
// save dialog. A script that has run out of texts counts as a cancelled dialog.
TEST(ImportarTexto, CancelsEndTheCommandLeavingNoTable) {
    writeFile("imp2.txt", "1\r\n");
    fs::remove("imp2.db");
    {
        CurrentTable current;
        ScriptedSequence ui;
        // Cancelling the warning must end the command before a dialog opens, hence the empty
        // prompt list.
        ui.answers = {Answer::Cancel};
        EXPECT_FALSE(importarTexto(current, ui));
        EXPECT_TRUE(ui.prompts.empty());
    }
    {
        CurrentTable current;
        ScriptedSequence ui; // the open dialog is cancelled
        EXPECT_FALSE(importarTexto(current, ui));
        EXPECT_TRUE(logged(ui, "info: Nenhum Arquivo selecionado"));
    }
    {
        CurrentTable current;
        ScriptedSequence ui;
        ui.texts = {"imp2.txt"}; // the save dialog is cancelled
        EXPECT_FALSE(importarTexto(current, ui));
        EXPECT_FALSE(current.isOpen());
        // By now the text file has been chosen, but without a name for the table nothing may be
        // written.
        EXPECT_FALSE(fs::exists("imp2.db"));
    }
}

TEST(Exportar, TextAndCsvLayouts) {
    makeTable("exp.db", kMixedDefs, kMixedRows);
    CurrentTable current;
    current.open("exp.db");
    fs::remove("exp.txt");
    fs::remove("exp.csv");
    ScriptedSequence ui;
    // One script serves both commands: the text export takes the first name and the CSV export the
    // second.
    ui.texts = {"exp.txt", "exp.csv"};
    ASSERT_TRUE(exportarTexto(current, ui));
    ASSERT_TRUE(exportarCsv(current, ui));
    // Header: each name and a blank. Cells: "." and a blank for null, the general form (15 digits,
    // "E" exponent outside 1e-5..1e15) or the text and two blanks.
    EXPECT_EQ(fileBytes("exp.txt"), "A Nome B \r\n"
                                    "1.5  x  . \r\n"
                                    ". . -2  \r\n"
                                    "1E-6  y z  1E20  \r\n");
    // CSV: shortest round-trip numbers (std::to_chars picks "1e-06" over "0.000001"), null empty.
    EXPECT_EQ(fileBytes("exp.csv"), "A,Nome,B\r\n1.5,x,\r\n,,-2\r\n1e-06,y z,1e+20\r\n");
}

TEST(Exportar, AsksBeforeReplacingAndNeverWritesOverTheTable) {
    makeTable("own.db", kMixedDefs, kMixedRows);
    // Taken before the table is opened, as the yardstick for the last check.
    const std::string tableBytes = fileBytes("own.db");
    CurrentTable current;
    current.open("own.db");
    writeFile("keep.txt", "old");
    ScriptedSequence ui;
    // The first export meets an existing file and is answered no. The second aims at the open
    // table itself and is refused although a yes stands ready.
    ui.texts = {"keep.txt", "own.db"};
    ui.answers = {Answer::No, Answer::Yes};
    EXPECT_FALSE(exportarTexto(current, ui));
    EXPECT_EQ(fileBytes("keep.txt"), "old");
    EXPECT_TRUE(logged(ui, std::string("question: ") + kExportExists + " -> no"));
    EXPECT_FALSE(exportarTexto(current, ui));
    EXPECT_TRUE(loggedContaining(ui, "é a própria tabela aberta"));
    // The table is closed before its file is read, so the comparison sees the file as it is
    // finally left.
    current.close();
    // Compared inside EXPECT_TRUE so that a failure does not print two binary files.
    EXPECT_TRUE(fileBytes("own.db") == tableBytes) << "the table file changed";
}

TEST(ImportarCsv, SemicolonsAndDecimalCommasIntoATable) {
    // The semicolons separate the cells, which leaves the comma free as decimal mark: "0,435"
    // becomes 0.435. The empty Peso in the third record becomes null and does not turn the column
    // into text.
    writeFile("pt.csv", "Trat;Peso;Bloco\r\n1;0,435;I\r\n2;1,5;II\r\n3;;I\r\n");
    fs::remove("pt.db");
    CurrentTable current;
    ScriptedSequence ui;
    ui.texts = {"pt.csv", "pt.db"};
    ASSERT_TRUE(importarCsv(current, ui));
    // A file without doubtful cells gives no question and no warning.
    EXPECT_TRUE(ui.log().empty());
    const DataTable& t = *current.table();
    EXPECT_EQ(columnNames(t), (std::vector<std::string>{"Trat", "Peso", "Bloco"}));
    EXPECT_EQ(t.column(1).type, ColumnType::Numeric);
    EXPECT_EQ(t.column(2).type, ColumnType::Text);
    EXPECT_EQ(
        allRows(t),
        (Rows{{1.0, 0.435, std::string("I")}, {2.0, 1.5, std::string("II")}, {3.0, N, std::string("I")}}));
}

// The save dialog asks before replacing the file that is there when it closes: that file is
// replaced by the whole new table; a file that appears only while the table is written is kept.
TEST(ImportarCsv, ReplacesOnlyTheFileTheSaveDialogAskedAbout) {
    writeFile("novo.csv", "X\r\n7\r\n");
    makeTable("antigo.db", kMixedDefs, kMixedRows);
    // Group read without access for others is a recognisable mode, so the check further down can
    // tell whether the new table keeps the permissions of the file it replaces.
    fs::permissions("antigo.db", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    CurrentTable current;
    ScriptedSequence ui;
    ui.texts = {"novo.csv", "antigo.db"};
    ASSERT_TRUE(importarCsv(current, ui));
    current.close();
    // The old table had three columns and three rows. A single cell shows that it was replaced as
    // a whole and not added to.
    EXPECT_EQ(allRows("antigo.db"), (Rows{{7.0}}));
    EXPECT_EQ(fs::status("antigo.db").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // This name must be free when the save dialog closes; the file comes into being only at the
    // step hooked below.
    fs::remove("tarde.db");
    // The hook plays another program that creates the file at the "publish" step, after the dialog
    // has closed, so nobody was asked about replacing it.
    setFaultHook([](std::string_view step) {
        if (step == "publish")
            writeFile("tarde.db", "de outra pessoa");
    });
    ui.texts = {"novo.csv", "tarde.db"};
    EXPECT_FALSE(importarCsv(current, ui));
    // The hook is not tied to this table or command, so left in place it would also act on later
    // tests.
    setFaultHook(nullptr);
    EXPECT_FALSE(current.isOpen());
    // The other content must survive intact, and the import must report the name as taken.
    EXPECT_EQ(fileBytes("tarde.db"), "de outra pessoa");
    EXPECT_TRUE(loggedContaining(ui, "tarde.db\": já existe um arquivo com esse nome."));
}

TEST(ImportarXlsx, AsksForTheSheetOfSeveral) {
    // The first sheet keeps its text inside the cell and the second refers to the shared list,
    // where 0 is "Peso", 1 is "Bloco" and 2 is "I".
    test::writeXlsx(
        "wb.xlsx",
        {{"Plan1",
          R"(<row r="1"><c r="A1" t="inlineStr"><is><t>x</t></is></c></row><row r="2"><c r="A2"><v>1</v></c></row>)"},
         {"Campo", R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>)"
                   R"(<row r="2"><c r="A2"><v>0.435</v></c><c r="B2" t="s"><v>2</v></c></row>)"}},
        {"Peso", "Bloco", "I"});
    fs::remove("wb.db");
    CurrentTable current;
    ScriptedSequence ui;
    // "Nada" matches no sheet and costs one more prompt; "2" then picks the second sheet, "Campo",
    // by its position counted from 1.
    ui.texts = {"wb.xlsx", "Nada", "2", "wb.db"}; // an unknown sheet is asked again; a position is accepted
    ASSERT_TRUE(importarXlsx(current, ui));
    EXPECT_TRUE(logged(ui, "warning: A planilha \"Nada\" não existe neste arquivo."));
    EXPECT_EQ(columnNames(*current.table()), (std::vector<std::string>{"Peso", "Bloco"}));
    // These values exist only in the second sheet; the first would have given a single column x
    // holding 1.
    EXPECT_EQ(allRows(*current.table()), (Rows{{0.435, std::string("I")}}));
}

TEST(CriarTabela, PromptsChecksAndCancelledName) {
    fs::remove("nova.db");
    CurrentTable current;
    ScriptedSequence ui;
    // File, count 3, "Trat" numeric, "Peso(kg)" refused then "Peso" numeric, third name cancelled
    // (Var3), text.
    ui.texts = {"nova.db", "3", "Trat", "Peso(kg)", "Peso", std::nullopt};
    // One answer for each column's numeric question. The refused name "Peso(kg)" uses up a text
    // but no answer, so the No falls on the third column.
    ui.answers = {Answer::Yes, Answer::Yes, Answer::No};
    ASSERT_TRUE(criarTabela(current, ui));
    // "Campo 2" appears twice because a refused name is asked again for the same column.
    EXPECT_EQ(ui.prompts,
              (std::vector<std::string>{
                  "save | DB|*.DB;*.db", "Número de campos | Digite o número de campos (Colunas ) da tabela:",
                  "Campo 1 |  Digite o nome da variável ", "Campo 2 |  Digite o nome da variável ",
                  "Campo 2 |  Digite o nome da variável ", "Campo 3 |  Digite o nome da variável "}));
    EXPECT_TRUE(logged(ui, "warning: " + ScriptedInteraction::oneLine(kForbiddenCharacters)));
    EXPECT_TRUE(logged(ui, std::string("question: ") + kNumericQuestionCreate + " -> no"));
    const DataTable& t = *current.table();
    // The cancelled name does not end the command: the column takes "Var" and its position, 3.
    EXPECT_EQ(columnNames(t), (std::vector<std::string>{"Trat", "Peso", "Var3"}));
    EXPECT_EQ(t.column(2).type, ColumnType::Text);
    EXPECT_EQ(t.column(2).width, 30);
    EXPECT_EQ(t.rowCount(), 0);
}

TEST(CriarTabela, CountPrompt) {
    {
        // A count below 1 still asks one column; a cancelled count prompt asks again.
        fs::remove("um.db");
        CurrentTable current;
        ScriptedSequence ui;
        // The cancelled count takes one text and the prompt returns; "0" is then raised to one
        // column, which receives the name "X".
        ui.texts = {"um.db", std::nullopt, "0", "X"};
        ASSERT_TRUE(criarTabela(current, ui));
        EXPECT_EQ(columnNames(*current.table()), (std::vector<std::string>{"X"}));
    }
    {
        CurrentTable current;
        ScriptedSequence ui;
        // A count that is not a number ends the command, unlike a cancelled one, and it does so
        // before the file is created.
        ui.texts = {"dois.db", "dois"};
        EXPECT_FALSE(criarTabela(current, ui));
        EXPECT_TRUE(logged(ui, "error: 'dois' não é um valor inteiro válido"));
        EXPECT_FALSE(fs::exists("dois.db"));
    }
}

TEST(Campos, AddDeleteAndRename) {
    // 3 columns, 5 records; two new columns stay null in every record.
    const Rows five = {{1.0, std::string("a"), 10.0},
                       {2.0, std::string("b"), 20.0},
                       {3.0, std::string("c"), 30.0},
                       {4.0, std::string("d"), 40.0},
                       {5.0, std::string("e"), 50.0}};
    makeTable("campos.db", kMixedDefs, five);
    CurrentTable current;
    current.open("campos.db");
    ScriptedSequence ui;
    // Two columns are asked for: the first is named and the name of the second is cancelled.
    ui.texts = {"2", "Altura", std::nullopt};
    ui.answers = {Answer::Yes, Answer::No};
    ASSERT_TRUE(acrescentarCampos(current, ui));
    EXPECT_TRUE(logged(ui, std::string("question: ") + kNumericQuestionAdd + " -> yes"));
    // The default name counts within the new columns, so the second of them is Var2 although it is
    // the fifth column of the table.
    EXPECT_EQ(columnNames(*current.table()), (std::vector<std::string>{"A", "Nome", "B", "Altura", "Var2"}));
    EXPECT_EQ(current.table()->column(4).type, ColumnType::Text);
    // The expected rows follow each structure change below, so every step is checked against the
    // complete data and not only the column it touches.
    Rows expected = five;
    for (auto& r : expected) {
        r.push_back(N);
        r.push_back(N);
    }
    EXPECT_EQ(allRows("campos.db"), expected);

    // Delete "Nome": later columns shift left.
    ASSERT_TRUE(deletarCampo(current, ui, [](const std::vector<std::string>& names) {
        EXPECT_EQ(names.size(), 5u);
        return std::optional<int>(1);
    }));
    for (auto& r : expected)
        r.erase(r.begin() + 1);
    EXPECT_EQ(allRows("campos.db"), expected);
    // An empty choice means the list was cancelled, and the command reports that nothing was done.
    EXPECT_FALSE(deletarCampo(current, ui, [](const auto&) { return std::optional<int>(); }));

    // Rename: A and B trade names, "Altura" takes a name with "(" (no check on renaming).
    ASSERT_TRUE(renomearCampos(current, ui, {"B", "A", "Altura(m)", "Var2"}));
    EXPECT_EQ(columnNames(*DataTable::open("campos.db")),
              (std::vector<std::string>{"B", "A", "Altura(m)", "Var2"}));
    // Renaming moves no data: the column now called "B" still holds the values of the old "A".
    EXPECT_EQ(allRows("campos.db"), expected);
    // Names that differ only in upper and lower case count as the same, so "X" and "x" are refused
    // together.
    EXPECT_FALSE(renomearCampos(current, ui, {"X", "x", "Altura(m)", "Var2"}));
    EXPECT_TRUE(loggedContaining(ui, "Dois campos ficariam com o nome \"x\""));
}

TEST(Campos, DeletingTheOnlyColumnDeletesTheFile) {
    makeTable("so.db", {{"X", ColumnType::Numeric, 30}}, {{1.0}});
    CurrentTable current;
    current.open("so.db");
    ScriptedSequence ui;
    // A table cannot remain without columns, so dropping position 0 of a one-column table removes
    // the file and leaves no current table.
    ASSERT_TRUE(deletarCampo(current, ui, [](const auto&) { return std::optional<int>(0); }));
    EXPECT_FALSE(current.isOpen());
    EXPECT_FALSE(fs::exists("so.db"));

    // No table open and the open dialog cancelled.
    EXPECT_FALSE(deletarCampo(current, ui, [](const auto&) { return std::optional<int>(0); }));
    // With no table open the command first asks for one; the script has no text left, so that
    // dialog counts as cancelled.
    EXPECT_TRUE(logged(ui, std::string("warning: ") + kTableNotFound));
}

TEST(DeletarArquivo, AsksFirst) {
    makeTable("apagar.db", kMixedDefs, kMixedRows);
    CurrentTable current;
    ScriptedSequence ui;
    // The name is given twice because each call asks for the file again.
    ui.texts = {"apagar.db", "apagar.db"};
    // The No has to leave the file in place, and the Yes on the second call removes it.
    ui.answers = {Answer::No, Answer::Yes};
    EXPECT_FALSE(deletarArquivo(current, ui));
    EXPECT_TRUE(fs::exists("apagar.db"));
    EXPECT_TRUE(deletarArquivo(current, ui));
    EXPECT_FALSE(fs::exists("apagar.db"));
    EXPECT_TRUE(logged(ui, "question: Tem certeza que deseja deletar o arquivo apagar.db? -> yes"));
}

namespace {

// A table that forwards to a real one and fails its second structure change, as a disk error half
// way through adding two columns would.
class FailingTable : public DataTable {
public:
    // Takes ownership of the real table, so closing the wrapper closes the file as well.
    explicit FailingTable(std::unique_ptr<DataTable> inner) : t_(std::move(inner)) {}
    const std::string& path() const override { return t_->path(); }
    bool isReadOnly() const override { return t_->isReadOnly(); }
    int columnCount() const override { return t_->columnCount(); }
    const ColumnDef& column(int i) const override { return t_->column(i); }
    std::int64_t rowCount() const override { return t_->rowCount(); }
    Cell cell(std::int64_t r, int c) const override { return t_->cell(r, c); }
    std::vector<Cell> row(std::int64_t r) const override { return t_->row(r); }
    std::vector<std::vector<Cell>> rows(std::int64_t f, std::int64_t n) const override {
        return t_->rows(f, n);
    }
    void setCell(std::int64_t r, int c, const Cell& v) override { t_->setCell(r, c, v); }
    void appendRow(const std::vector<Cell>& cells) override { t_->appendRow(cells); }
    void insertRow(std::int64_t r, const std::vector<Cell>& cells) override { t_->insertRow(r, cells); }
    void deleteRow(std::int64_t r) override { t_->deleteRow(r); }
    // The failure comes before the call is passed on. At the second call the real table therefore
    // holds the first change and not the second, which is the half-done state that has to be
    // undone.
    void addColumn(const ColumnDef& c) override {
        fail();
        t_->addColumn(c);
    }
    // Drops are not counted; the drop case below fails through the storage hook instead.
    void dropColumn(int c) override { t_->dropColumn(c); }
    void renameColumn(int c, const std::string& n) override {
        fail();
        t_->renameColumn(c, n);
    }
    // The batch calls reach the real table, so a rollback after the simulated failure undoes the
    // change already made there.
    void beginBatch() override { t_->beginBatch(); }
    void commitBatch() override { t_->commitBatch(); }
    void rollbackBatch() override { t_->rollbackBatch(); }
    NumericColumn readNumeric(int c) const override { return t_->readNumeric(c); }
    TextColumn readText(int c) const override { return t_->readText(c); }

private:
    // Column additions and renames share one count: the first call passes, the second throws, and
    // a later one would pass again.
    void fail() {
        if (++changes_ == 2)
            throw DataTableError("Falha simulada de gravação.");
    }
    std::unique_ptr<DataTable> t_;
    int changes_ = 0;
};

} // namespace

TEST(FaultInjection, AStructureChangeFailingHalfWayLeavesTheTableAsItWas) {
    // Each case opens the table in its own way and returns what the command returned, so the
    // checks after the run are the same for all three.
    struct Case {
        const char* name;
        std::function<bool(CurrentTable&, ScriptedSequence&)> run;
    } cases[] = {
        {"second of two new columns fails",
         [](CurrentTable& c, ScriptedSequence& ui) {
             // The wrapper is handed to the program as its current table, so the command works on
             // it without knowing that it will fail.
             c.adopt(std::make_unique<FailingTable>(DataTable::open("falha.db")));
             ui.texts = {"2", "N1", "N2"};
             return acrescentarCampos(c, ui);
         }},
        {"second rename fails",
         [](CurrentTable& c, ScriptedSequence& ui) {
             c.adopt(std::make_unique<FailingTable>(DataTable::open("falha.db")));
             // One new name for each of the three columns, so there is a second rename to fail.
             return renomearCampos(c, ui, {"X", "Y", "Z"});
         }},
        {"storage fails inside the drop",
         [](CurrentTable& c, ScriptedSequence& ui) {
             c.open("falha.db");
             // A drop is a single change, so it is made to fail inside the storage at the
             // "sqlite-structure" step, on a real table without the wrapper.
             setFaultHook([](std::string_view step) {
                 if (step == "sqlite-structure")
                     throw DataTableError("Falha simulada de gravação.");
             });
             const bool ok = deletarCampo(c, ui, [](const auto&) { return std::optional<int>(1); });
             // Cleared before returning, because the checks that follow and the next tests use the
             // same storage.
             setFaultHook(nullptr);
             return ok;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built afresh for each case, so that damage done by one cannot reach the next.
        makeTable("falha.db", kMixedDefs, kMixedRows);
        CurrentTable current;
        ScriptedSequence ui;
        // The command must catch the failure itself and return false; an exception escaping from
        // it would fail the test.
        EXPECT_FALSE(c.run(current, ui));
        EXPECT_TRUE(logged(ui, std::string("error: Falha simulada de gravação. ") + kTableUnchanged));
        // What the program now shows is the file, and the file is row for row what it was (SQLite
        // counts the rolled-back transaction in its header, so the bytes are not compared).
        ASSERT_TRUE(current.isOpen());
        EXPECT_EQ(allRows(*current.table()), kMixedRows);
        // The table is closed and opened again by name, so the checks below read what is in the
        // file and not what the program still held.
        current.close();
        const auto reopened = DataTable::open("falha.db");
        ASSERT_EQ(reopened->columnCount(), 3);
        // Whole definitions are compared, so name, type and width must all be as they were
        // created.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(reopened->column(k), kMixedDefs[static_cast<std::size_t>(k)]);
        EXPECT_EQ(allRows(*reopened), kMixedRows);
    }
}
