// The plan dialogs as a person uses them: the factor dialog's walk with "Próximo", "Anterior" and
// "Ok", the design and lattice dialogs' messages in order, the cancelled save dialog, the lattice
// dialog leaving a fixed seed alone, and the whole command from the main window.

#include "../calculators_ui/ModalScript.h"
#include "../support/SavedAnalysis.h"

#include "app/ProgramWindows.h"
#include "batch/BatchRunner.h"
#include "core/Random.h"
#include "core/ReportDocument.h"
#include "core/ScriptedInteraction.h"
#include "data/DataTable.h"
#include "plans/PlanMessages.h"
#include "plans/ui/PlanDialogs.h"
#include "shell/ui/TFormNotaRich.h"
#include "shell/ui/TKolpex1.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

using namespace kolpex;
namespace fs = std::filesystem;

namespace {

QStringList logOf(const ScriptedInteraction& ui) {
    QStringList out;
    for (const std::string& line : ui.log())
        out << QString::fromStdString(line);
    return out;
}

void type(QLineEdit* name, QLineEdit* levels, const char* n, const char* l) {
    name->setText(QString::fromUtf8(n));
    levels->setText(QString::fromUtf8(l));
}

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

using test::SavedRun;

// With a --seed that a plan saved with its own seed must not follow.
SavedRun savedAnalysisRun(TKolpex1& w, ScriptedInteraction& ui) {
    return test::savedAnalysisRun(w, ui, 12345);
}

} // namespace

class PlanDialogsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void factorDialogWalk() {
        ScriptedInteraction ui;
        CurrentTable table;
        ReportDocument startup;
        TForm_DIC_Var d({ui, table, startup});
        d.prepare(PlanDesign::Dbc, {2, 1, 1, 101});
        d.show();
        QCOMPARE(d.windowTitle(), QStringLiteral("Nome e número de níveis dos fatores"));
        QCOMPARE(d.Lb_Fati->text(), QStringLiteral("Fator 1 da parcela"));
        QCOMPARE(d.Ed_Nome->text(), QString());

        // "Próximo" and "Anterior" keep what was typed in each factor, acceptable or not, and show it
        // again on coming back; a factor never typed in shows empty boxes.
        type(d.Ed_Nome, d.Ed_Niveis, "Adubo", "3");
        d.Bt_Prox_Ok->click();
        QCOMPARE(d.Lb_Fati->text(), QStringLiteral("Fator 1 da subparcela"));
        QCOMPARE(d.Ed_Nome->text(), QString());
        d.Bt_Prox_Ok->click(); // nothing after the last factor
        QCOMPARE(d.currentFactor(), 2);
        type(d.Ed_Nome, d.Ed_Niveis, "x", "1");
        d.Bt_Anter->click();
        QCOMPARE(d.Lb_Fati->text(), QStringLiteral("Fator 1 da parcela"));
        QCOMPARE(d.Ed_Nome->text(), QStringLiteral("Adubo"));
        QCOMPARE(d.Ed_Niveis->text(), QStringLiteral("3"));
        d.Bt_Anter->click(); // nothing before the first
        QCOMPARE(d.currentFactor(), 1);
        d.Bt_Prox_Ok->click();
        QCOMPARE(d.Ed_Nome->text(), QStringLiteral("x"));
        QCOMPARE(d.Ed_Niveis->text(), QStringLiteral("1"));
        d.Bt_Anter->click();

        // A bad level count: "Ok" says which factor and what was typed, and keeps it.
        type(d.Ed_Nome, d.Ed_Niveis, "Adubo", "1");
        d.Bt_Ok->click();
        QCOMPARE(d.currentFactor(), 1);
        QCOMPARE(d.Ed_Nome->text(), QStringLiteral("Adubo"));
        QCOMPARE(d.Ed_Niveis->text(), QStringLiteral("1"));
        QCOMPARE(logOf(ui),
                 QStringList{QStringLiteral(
                     "error: Fator 1 da parcela: o fator precisa de um nome e de um número de níveis "
                     "inteiro maior ou igual a 2 (nome \"Adubo\", níveis \"1\")")});
        ui.clearLog();
        type(d.Ed_Nome, d.Ed_Niveis, "Adubo", "3");
        d.Bt_Ok->click();
        QCOMPARE(d.Lb_Fati->text(), QStringLiteral("Fator 1 da subparcela"));
        QCOMPARE(d.Ed_Nome->text(), QStringLiteral("x"));

        // "Ok" on the last factor with the first refused: back to it, named, with its text.
        d.Bt_Anter->click();
        type(d.Ed_Nome, d.Ed_Niveis, "", "3");
        d.Bt_Prox_Ok->click();
        type(d.Ed_Nome, d.Ed_Niveis, "Dose", "2");
        d.Bt_Ok->click();
        QCOMPARE(d.currentFactor(), 1);
        QCOMPARE(d.Ed_Nome->text(), QString());
        QCOMPARE(d.Ed_Niveis->text(), QStringLiteral("3"));
        QCOMPARE(logOf(ui),
                 QStringList{QStringLiteral(
                     "error: Fator 1 da parcela: o fator precisa de um nome e de um número de níveis "
                     "inteiro maior ou igual a 2 (nome \"\", níveis \"3\")")});
        ui.clearLog();
        type(d.Ed_Nome, d.Ed_Niveis, "Adubo", "3");
        d.Bt_Ok->click();
        QCOMPARE(d.Ed_Nome->text(), QStringLiteral("Dose"));

        // Equal names after upper-casing are refused; "No" shows the last factor again.
        type(d.Ed_Nome, d.Ed_Niveis, "adubo", "2");
        d.Bt_Ok->click();
        QCOMPARE(logOf(ui), QStringList{QStringLiteral("error: Nomes repetidos dos fatores")});
        ui.clearLog();
        ui.setAnswer(kFactorsConfirm, Answer::No);
        type(d.Ed_Nome, d.Ed_Niveis, "Cultivar", "2");
        d.Bt_Ok->click();
        QCOMPARE(logOf(ui), QStringList{QStringLiteral(
                                "question: Esta tudo certo com as definições dos fatores? -> no")});
        QCOMPARE(d.Ed_Nome->text(), QStringLiteral("CULTIVAR"));
        QCOMPARE(d.Ed_Niveis->text(), QStringLiteral("2"));
        QVERIFY(d.isVisible());

        // "Yes": the plan is written where the save dialog says and its sheet goes to the start-up window.
        ui.clearLog();
        ui.setAnswer(kFactorsConfirm, Answer::Yes);
        const std::string path = freshPath("walk.db");
        ui.queueText(path);
        d.Bt_Ok->click();
        QVERIFY(!d.isVisible());
        const auto plan = DataTable::open(path);
        QCOMPARE(plan->rowCount(), 12);
        QCOMPARE(QString::fromStdString(plan->column(2).name), QStringLiteral("ADUBO"));
        QVERIFY(startup.text().find("Arquivo: " + path + "\r\n") != std::string::npos);
        QVERIFY(startup.text().find("    112     2 ") != std::string::npos);

        // Showing it again resets every factor.
        d.show();
        QCOMPARE(d.currentFactor(), 1);
        d.Bt_Prox_Ok->click();
        d.Bt_Anter->click();
        QCOMPARE(d.Ed_Nome->text(), QString());
        d.close();
    }

    void cancellingTheSaveDialogMakesNoTable() {
        ScriptedInteraction ui;
        CurrentTable table;
        ReportDocument startup;
        TForm_DIC_Var d({ui, table, startup});
        d.prepare(PlanDesign::Dic, {3, 1, 0, 1});
        d.show();
        type(d.Ed_Nome, d.Ed_Niveis, "Dose", "4");
        d.Bt_Ok->click(); // no file name queued: the save dialog is cancelled
        QCOMPARE(
            logOf(ui),
            (QStringList{QStringLiteral("question: Esta tudo certo com as definições dos fatores? -> yes"),
                         QStringLiteral("error: Tabela já existente")}));
        QVERIFY(startup.text().empty());
    }

    void designDialogMessagesInOrder() {
        ScriptedInteraction ui;
        CurrentTable table;
        ReportDocument startup;
        TForm_Dic d({ui, table, startup});
        d.setDesign(PlanDesign::Dic);
        QCOMPARE(d.windowTitle(), QStringLiteral("Delineamento Inteiramente Casualizado - DIC"));
        d.setDesign(PlanDesign::Dbc);
        QCOMPARE(d.windowTitle(), QStringLiteral("Delineamento em Blocos Casualizado - DBC"));
        QCOMPARE(d.Ed_nr->text(), QStringLiteral("2"));
        QCOMPARE(d.Ed_NFP->text(), QStringLiteral("1"));
        QCOMPARE(d.Ed_NFS->text(), QStringLiteral("0"));
        QCOMPARE(d.Ed_Pn->text(), QStringLiteral("1"));
        QCOMPARE(labelBeside(d.Ed_Pn), QStringLiteral("Número da parcela  inicial:"));
        QCOMPARE(d.Bt_cancel->toolTip(), QStringLiteral("Abandonar sorteio"));
        d.show();
        d.Ed_nr->setText(QStringLiteral("0"));
        d.Ed_NFP->setText(QStringLiteral("0"));
        d.Bt_Ok->click();
        QCOMPARE(logOf(ui),
                 (QStringList{QStringLiteral("error: Número de repetições deve ser maior que 0"),
                              QStringLiteral("error: Número total de fatores deve estar entre 1 e 7"),
                              QStringLiteral("error: Erro: Número de fatores da parcela menor que 1")}));
        QVERIFY(d.isVisible());
        // Closed after a refused "Ok": not abandoned; closed with "Cancelar": abandoned.
        d.reject();
        QVERIFY(!d.abandoned);
        d.show();
        d.Bt_cancel->click();
        QVERIFY(d.abandoned);
    }

    void latticeDialogMessagesAndFixedSeed() {
        ScriptedInteraction ui;
        CurrentTable table;
        ReportDocument startup;
        TForm_LAT d({ui, table, startup});
        QCOMPARE(d.windowTitle(), QStringLiteral("Delineamento em látices"));
        QCOMPARE(labelBeside(d.Ed_V), QStringLiteral("Tamanho dos blocos k (k=s para os látices):"));
        processRandom().seed(77);
        d.show();
        Random same;
        same.seed(77);
        QCOMPARE(processRandom().integer(1000000), same.integer(1000000));
        d.Ed_K->setText(QStringLiteral("3"));
        d.Ed_V->setText(QStringLiteral("1"));
        d.Bt_Ok->click();
        QCOMPARE(logOf(ui), (QStringList{QStringLiteral("warning: Aviso: isso não é látice quadrado - v=k*k"),
                                         QStringLiteral("error: Erro: k deve ser maior igual a 2")}));
        // Blocks larger than their number: refused before any file name is asked for, the dialog
        // stays open with what was typed, and the corrected entry goes on.
        ui.clearLog();
        d.Ed_nr->setText(QStringLiteral("4"));
        d.Ed_K->setText(QStringLiteral("3"));
        d.Ed_V->setText(QStringLiteral("4"));
        d.Bt_Ok->click();
        QCOMPARE(logOf(ui).size(), 2);
        QVERIFY(logOf(ui)[1].startsWith(QStringLiteral(
            "error: Erro: o tamanho dos blocos (k) não pode ser maior que o número de blocos")));
        QVERIFY(d.isVisible());
        QCOMPARE(d.Ed_V->text(), QStringLiteral("4"));
        QVERIFY(startup.text().empty());
        d.reject();
        QVERIFY(!d.abandoned);
        d.show();
        d.reject();
        QVERIFY(d.abandoned);
    }

    void planCommandFromTheMainWindow() {
        ScriptedInteraction ui;
        TKolpex1 w(ui, programCommands());
        const std::string path = freshPath("latice.db");
        ui.queueText(path);
        ModalScript script;
        script
            .then<TForm_Plan_Exp>([](TForm_Plan_Exp& choice) {
                QVERIFY(choice.Rd_Dbc->isChecked());
                choice.Rd_Lat->setChecked(true);
                choice.Bt_Ok->click();
            })
            .then<TForm_LAT>([](TForm_LAT& lattice) {
                lattice.Ed_K->setText(QStringLiteral("3"));
                lattice.Ed_V->setText(QStringLiteral("3"));
                lattice.Ed_nr->setText(QStringLiteral("4"));
                lattice.Bt_Ok->click();
            });
        script.start();
        w.commandAction(MenuCommand::PlanosExperimentais)->trigger();
        QVERIFY(script.finished());
        TFormNotaRich* report = w.currentReport();
        QVERIFY(report && report->isVisible());
        QCOMPARE(report->document().fontSize(), 8);
        QVERIFY(report->document().text().find("Arquivo: " + path) != std::string::npos);
        QVERIFY(w.startupReport()->document().text().empty());
        QCOMPARE(DataTable::open(path)->rowCount(), 36);
    }

    // A plan saved from the windows writes, once its table is moved away, the same table and the same
    // sheet: the typed counts and first plot, the factors in order with their place, the path the
    // save dialog gave and the seed of the draw. Whatever the process generator does afterwards, the
    // saved file draws the same plan. A plan abandoned afterwards leaves the last one to be saved.
    void savedPlanWritesTheSameTableAgain() {
        struct Factor {
            const char* name;
            const char* levels;
        };
        const struct {
            const char* name;
            int design; // 0 DIC, 1 DBC, 2 lattice
            // DIC and DBC: repetitions, whole-plot and subplot factor counts, first plot; lattice:
            // repetitions, s, k, first plot.
            std::array<const char*, 4> boxes;
            std::vector<Factor> factors;
            std::int64_t rows;
        } cases[] = {
            {"dbc with a subplot", 1, {"4", "1", "1", "101"}, {{"Adubo", "3"}, {"Cultivar", "2"}}, 24},
            // A negative first plot is read as 1; accented names are upper-cased.
            {"dic of two factors", 0, {"3", "2", "0", "-5"}, {{"dose", "4"}, {"Época", "2"}}, 24},
            {"lattice 3 x 3", 2, {"4", "3", "3", "7"}, {}, 36},
        };
        ScriptedInteraction ui;
        TKolpex1 w(ui, programCommands());
        std::string lastSaved;
        for (const auto& c : cases) {
            const std::string path = freshPath("salvo.db");
            ui.queueText(path);
            ModalScript inner;
            ModalScript script;
            script.then<TForm_Plan_Exp>([&](TForm_Plan_Exp& choice) {
                QRadioButton* designs[] = {choice.Rd_DIC, choice.Rd_Dbc, choice.Rd_Lat};
                designs[c.design]->setChecked(true);
                choice.Bt_Ok->click();
            });
            if (c.design == 2)
                script.then<TForm_LAT>([&](TForm_LAT& d) {
                    QLineEdit* boxes[] = {d.Ed_nr, d.Ed_K, d.Ed_V, d.Ed_Pn};
                    for (int i = 0; i < 4; ++i)
                        boxes[i]->setText(QString::fromUtf8(c.boxes[std::size_t(i)]));
                    d.Bt_Ok->click();
                });
            else
                script.then<TForm_Dic>([&](TForm_Dic& d) {
                    QLineEdit* boxes[] = {d.Ed_nr, d.Ed_NFP, d.Ed_NFS, d.Ed_Pn};
                    for (int i = 0; i < 4; ++i)
                        boxes[i]->setText(QString::fromUtf8(c.boxes[std::size_t(i)]));
                    // The factor dialog opens from within this step.
                    inner.then<TForm_DIC_Var>([&](TForm_DIC_Var& f) {
                        for (const Factor& factor : c.factors) {
                            type(f.Ed_Nome, f.Ed_Niveis, factor.name, factor.levels);
                            f.Bt_Ok->click();
                        }
                    });
                    inner.start(5000);
                    d.Bt_Ok->click();
                    QVERIFY(inner.finished());
                });
            script.start(5000);
            // The window's draw must not depend on a fixed process seed for the rerun to match.
            processRandom().seedFromClock();
            w.commandAction(MenuCommand::PlanosExperimentais)->trigger();
            QVERIFY2(script.finished(), c.name);
            const std::string sheet = w.currentReport()->document().text();
            QVERIFY2(sheet.find("Arquivo: " + path) != std::string::npos, c.name);
            QCOMPARE(DataTable::open(path)->rowCount(), c.rows);
            const std::string drawn = path + ".janela";
            fs::rename(path, drawn);

            const SavedRun run = savedAnalysisRun(w, ui);
            // The confirmation the person answered is answered the same way.
            QCOMPARE(QString::fromStdString(run.err), c.design == 2 ? QString()
                                                                    : QStringLiteral("question: ") +
                                                                          QString::fromUtf8(kFactorsConfirm) +
                                                                          QStringLiteral(" -> yes\n"));
            QCOMPARE(QString::fromStdString(run.out), QString::fromStdString(sheet));
            QVERIFY2(fileBytes(path) == fileBytes(drawn), c.name);
            QVERIFY2(run.file.find("\"first_plot\": \"" + std::string(c.boxes[3]) + "\"") !=
                         std::string::npos,
                     c.name);
            lastSaved = run.file;
            fs::remove(drawn);
        }
        // "Cancelar" in the design dialog: nothing written, the lattice is still the one saved.
        ModalScript cancelled;
        cancelled
            .then<TForm_Plan_Exp>([](TForm_Plan_Exp& choice) {
                choice.Rd_Dbc->setChecked(true);
                choice.Bt_Ok->click();
            })
            .then<TForm_Dic>([](TForm_Dic& d) { d.Bt_cancel->click(); });
        cancelled.start(5000);
        w.commandAction(MenuCommand::PlanosExperimentais)->trigger();
        QVERIFY(cancelled.finished());
        fs::remove(freshPath("salvo.db"));
        QCOMPARE(QString::fromStdString(savedAnalysisRun(w, ui).file), QString::fromStdString(lastSaved));
    }
};

QTEST_MAIN(PlanDialogsTest)
#include "PlanDialogsTest.moc"
