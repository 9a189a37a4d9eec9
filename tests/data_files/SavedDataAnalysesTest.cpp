// An import or export done through the data-file manager, saved with "Salvar análise…" and run again
// by kolpex-batch: the rerun writes the same bytes the window wrote.

#include "../calculators_ui/ModalScript.h"
#include "../support/SavedAnalysis.h"

#include "XlsxFixture.h"

#include "app/ProgramWindows.h"
#include "batch/BatchRunner.h"
#include "core/ScriptedInteraction.h"
#include "data/TextExport.h"
#include "data/ui/TGraphForm.h"
#include "shell/ui/TFormNotaRich.h"
#include "shell/ui/TKolpex1.h"

#include <QAction>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace kolpex;
namespace fs = std::filesystem;

namespace {

std::string freshPath(const char* name) {
    const fs::path p = fs::current_path() / name;
    fs::remove(p);
    return p.string();
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Opens "&Manipular", clicks the item and leaves the manager with "&Sair".
bool runInManager(TKolpex1& w, QAction* TGraphForm::*item) {
    ModalScript script;
    script.then<TGraphForm>([item](TGraphForm& form) {
        (form.*item)->trigger();
        form.Sair1Click();
    });
    script.start(5000);
    w.commandAction(MenuCommand::Manipular)->trigger();
    return script.finished();
}

using test::savedAnalysisRun;
using test::SavedRun;

} // namespace

class SavedDataAnalysesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void importAndExportRerun() {
        // A decimal comma under semicolons and a text column: the CSV reading is the one that counts.
        const std::string csv = freshPath("campo.csv");
        writeBytes(csv, "parcela;peso;obs\n1;2,5;ok\n2;3,25;seca\n");
        // Numbers separated by blanks, in a file whose extension says CSV: only the item chosen in
        // the menu makes it a text import, so the analysis file must say so.
        const std::string numbers = freshPath("numeros.csv");
        writeBytes(numbers, "1 2.5 3\n4 5 .\n\n6e1 7 8.25\n");
        // Two sheets, the second chosen by its position: the file must name it.
        const std::string workbook = freshPath("ensaio.xlsx");
        test::writeXlsx(
            workbook,
            {{"Plan1", R"(<row r="1"><c r="A1" t="inlineStr"><is><t>x</t></is></c></row>)"},
             {"Campo", R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>)"
                       R"(<row r="2"><c r="A2"><v>0.435</v></c><c r="B2" t="s"><v>2</v></c></row>)"}},
            {"Peso", "Bloco", "I"});

        ScriptedInteraction ui;
        TKolpex1 w(ui, programCommands());
        const struct {
            const char* name;
            QAction* TGraphForm::*item;
            std::vector<std::string> typed; // before the table's name
            const char* target;
        } imports[] = {
            {"xlsx import", &TGraphForm::ImportarXlsx1, {workbook, "2"}, "ensaio.db"},
            {"CSV import", &TGraphForm::ImportarCSV1, {csv}, "campo.db"},
            {"text import", &TGraphForm::ImportarTexto1, {numbers}, "medidas.db"},
        };
        std::string table;
        for (const auto& c : imports) {
            table = freshPath(c.target);
            for (const std::string& text : c.typed)
                ui.queueText(text);
            ui.queueText(table);
            QVERIFY2(runInManager(w, c.item), c.name);
            QVERIFY2(w.currentTable().isOpen(), c.name);
            const std::string drawn = table + ".janela";
            fs::rename(table, drawn);
            const SavedRun run = savedAnalysisRun(w, ui);
            QVERIFY2(run.status == 0, (std::string(c.name) + ": " + run.err).c_str());
            QVERIFY2(fs::exists(table) && fileBytes(table) == fileBytes(drawn), c.name);
            // The window's own file goes back under its name, as the open table knows it.
            fs::remove(table);
            fs::rename(drawn, table);
        }

        // A CSV export over a file the person agreed to replace: the rerun replaces it the same way.
        const std::string exported = freshPath("medidas-saida.csv");
        writeBytes(exported, "antigo\n");
        ui.setAnswer(kExportExists, Answer::Yes);
        ui.queueText(exported);
        QVERIFY(runInManager(w, &TGraphForm::ExportarCSV1));
        const std::string written = fileBytes(exported);
        QVERIFY(written.rfind("Var. 1", 0) == 0);
        writeBytes(exported, "antigo\n");
        const SavedRun exportRun = savedAnalysisRun(w, ui);
        QCOMPARE(exportRun.status, 0);
        QVERIFY(fileBytes(exported) == written);
        QVERIFY2(exportRun.err.find(kExportExists) != std::string::npos, exportRun.err.c_str());

        // Refusing to replace the file, and cancelling an import at its save dialog, remember nothing.
        ui.setAnswer(kExportExists, Answer::No);
        ui.queueText(exported);
        QVERIFY(runInManager(w, &TGraphForm::ExportarTexto1));
        ui.queueText(csv);
        QVERIFY(runInManager(w, &TGraphForm::ImportarCSV1));
        QVERIFY(!w.currentTable().isOpen());
        QCOMPARE(QString::fromStdString(savedAnalysisRun(w, ui).file),
                 QString::fromStdString(exportRun.file));
    }
};

QTEST_MAIN(SavedDataAnalysesTest)
#include "SavedDataAnalysesTest.moc"
