// The bootstrap window: its boxes and defaults, the visibility rule of the procedure options, a
// run that writes the same report as the computation called directly with the same seed, the
// analysis saved from the main window that kolpex-batch repeats byte for byte, and
// "Cancelar" in the middle of a run.

#include "../calculators_ui/ModalScript.h"
#include "../support/SavedAnalysis.h"

#include "app/ProgramWindows.h"
#include "batch/BatchRunner.h"
#include "bootstrap/ui/TMCPMain.h"
#include "core/Random.h"
#include "core/ReportDocument.h"
#include "core/ScriptedInteraction.h"
#include "data/CurrentTable.h"
#include "shell/ui/TFormNotaRich.h"
#include "shell/ui/TKolpex1.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

using namespace kolpex;

namespace {

using test::savedAnalysisRun;
using test::SavedRun;

} // namespace

class TMCPMainTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void boxesDefaultsAndVisibility() {
        ScriptedInteraction ui;
        CurrentTable table;
        ReportDocument startup;
        TMCPMain w(nullptr, table, ui, startup);
        QCOMPARE(w.windowTitle(), QStringLiteral("Comparações múltiplas via bootstrap"));
        QCOMPARE(w.CD->text(), QStringLiteral("6"));
        QCOMPARE(w.nsimboot->text(), QStringLiteral("2000"));
        QCOMPARE(w.Ealpha->text(), QStringLiteral("0.05"));
        QVERIFY(w.mcp_cont->isChecked());
        QVERIFY(w.rbtukey->isChecked());
        QVERIFY(w.MCP_opt->isHidden());
        QVERIFY(!w.Ed_no_co->isHidden());
        w.MCP->setChecked(true);
        QVERIFY(!w.MCP_opt->isHidden());
        QVERIFY(w.Ed_no_co->isHidden());
        QVERIFY(w.controlLabel1->isHidden());
    }

    void noTableGivesItsMessage() {
        ScriptedInteraction ui;
        CurrentTable table;
        ReportDocument startup;
        TMCPMain w(nullptr, table, ui, startup);
        w.Analisar1Click();
        QCOMPARE(ui.log(),
                 std::vector<std::string>{"error: Você precisa associar um arquivo e uma variável antes."});
        QVERIFY(startup.text().starts_with("Procedimentos de comparações múltiplas via bootstrap\r\n"));
    }

    void runMatchesTheComputation() {
        ScriptedInteraction ui;
        CurrentTable table;
        table.open(KOLPEX_SOURCE_DIR "/examples/bootstrap/dados.db");
        ReportDocument startup;
        TMCPMain w(nullptr, table, ui, startup);
        QCOMPARE(w.VarClass->count(), 2);
        w.Variaveis->setCurrentRow(1);
        w.MCP->setChecked(true);
        w.rbduncan->setChecked(true);
        w.nsimboot->setText(QStringLiteral("300"));
        processRandom().seed(11);
        w.Analisar1Click();
        QVERIFY(ui.log().empty());

        // The window's run is seeded with the process generator's next draw.
        ReportDocument direct;
        processRandom().seed(11);
        BootstrapRequest request = w.request();
        request.seed = processRandom().bits();
        QCOMPARE(runBootstrapComparisons(table.table(), request, direct, ui), BootstrapOutcome::Ran);
        QCOMPARE(startup.text(), direct.text());
        QVERIFY(startup.text().find("Comparações múltiplas bootstrap análogas ao procedimento SNK") !=
                std::string::npos);
    }

    // Each procedure through the main window as a person runs it, boxes typed, then "Salvar análise…"
    // and kolpex-batch on the saved file under another --seed: the window's report byte for byte, the
    // resamples included. A refused run afterwards leaves the last analysis to save. The second
    // control case clicks the kind already checked, which must stay checked.
    void savedAnalysisRepeatsTheReport() {
        const std::string path = std::filesystem::absolute("bootstrap_ui.db").string();
        std::filesystem::copy_file(KOLPEX_SOURCE_DIR "/examples/bootstrap/dados.db", path,
                                   std::filesystem::copy_options::overwrite_existing);
        ScriptedInteraction ui;
        TKolpex1 w(ui, programCommands());
        struct Case {
            const char* procedure;
            QRadioButton* TMCPMain::*option; // null: the comparisons with the control
            const char* resamples;
            const char* alpha;
            const char* decimals;
            const char* control;
            const char* title; // a line the window's report must hold
        };
        const Case cases[] = {
            {"tukey", &TMCPMain::rbtukey, "300", "0.05", "6", "", "procedimento de Tukey"},
            {"snk", &TMCPMain::rbduncan, "250", "0.10", "2", "", "procedimento SNK"},
            {"controle", nullptr, "200", "0.01", "6", "3", "DMS ajustada:"},
            {"controle", nullptr, "200", "0.05", "6", "9", "não corresponde a nenhum tratamento"},
            {"agrupamento", &TMCPMain::rbsk, "200", "0.05", "6", "", "Scott e Knott via bootstrap"},
        };
        auto runThroughTheWindow = [&](const Case& c) {
            ui.queueText(path);
            ModalScript script;
            script.then<TMCPMain>([&](TMCPMain& d) {
                QTest::mouseClick(d.Abrir_arq, Qt::LeftButton);
                d.VarClass->setCurrentIndex(0);
                d.Variaveis->setCurrentRow(1);
                if (c.option) {
                    d.MCP->click();
                    (d.*c.option)->click();
                } else {
                    d.mcp_cont->click();
                }
                d.nsimboot->setText(QString::fromLatin1(c.resamples));
                d.Ealpha->setText(QString::fromLatin1(c.alpha));
                d.CD->setText(QString::fromLatin1(c.decimals));
                d.Ed_no_co->setText(QString::fromLatin1(c.control));
                d.Analisar1Click();
                d.reject();
            });
            script.start();
            w.commandAction(MenuCommand::ComparacoesMultiplas)->trigger();
            return script.finished();
        };
        std::string lastReport;
        for (const Case& c : cases) {
            QVERIFY2(runThroughTheWindow(c), c.procedure);
            QCOMPARE(ui.log(), std::vector<std::string>{});
            lastReport = w.startupReport()->document().text();
            QVERIFY2(lastReport.find(c.title) != std::string::npos, c.title);
            const SavedRun saved = savedAnalysisRun(w, ui);
            QCOMPARE(saved.out, lastReport);
            QVERIFY(saved.file.find("\"procedure\": \"" + std::string(c.procedure) + "\"") !=
                    std::string::npos);
            QVERIFY(saved.file.find("\"seed\": \"") != std::string::npos);
        }

        const Case refused = {"tukey", &TMCPMain::rbtukey, "0", "0.05", "6", "", ""};
        QVERIFY(runThroughTheWindow(refused));
        QCOMPARE(ui.log(), std::vector<std::string>{std::string("error: ") + kBootstrapResamplesBelowOne});
        ui.clearLog();
        QCOMPARE(savedAnalysisRun(w, ui).out, lastReport);
        std::filesystem::remove(path);
    }

    // "Cancelar" once the resamples are under way: the window comes back long before the run would
    // have ended, the report and its window are left as they were, nothing is said, and the next
    // run works as usual.
    void cancelMidRunLeavesTheReportAsItWas() {
        ScriptedInteraction ui;
        CurrentTable table;
        table.open(KOLPEX_SOURCE_DIR "/examples/bootstrap/dados.db");
        ReportDocument startup;
        const std::string before = "Relatório anterior\r\n";
        startup.setText(before);
        TMCPMain w(nullptr, table, ui, startup);
        int reports = 0;
        connect(&w, &TMCPMain::reportReady, [&] { ++reports; });
        w.Variaveis->setCurrentRow(1);
        w.MCP->setChecked(true);
        w.rbsk->setChecked(true); // keeps nothing per resample, so a huge B costs no memory
        // 10^8 resamples: minutes of work on any machine, against the seconds the test allows.
        w.nsimboot->setText(QStringLiteral("100000000"));

        int valueAtCancel = -1, maximum = -1;
        QElapsedTimer sinceStart;
        QTimer watcher;
        watcher.setInterval(20);
        connect(&watcher, &QTimer::timeout, [&] {
            auto* bar = w.findChild<QProgressDialog*>();
            // Cancelled once some resamples are counted, or after 20 s whatever the bar shows, so
            // the test ends (and fails below) instead of waiting for the whole run.
            if (!bar || (bar->value() <= 0 && sinceStart.elapsed() < 20000))
                return;
            valueAtCancel = bar->value();
            maximum = bar->maximum();
            QCOMPARE(bar->labelText(), QStringLiteral("Reamostragem de bootstrap"));
            bar->cancel();
            watcher.stop();
        });
        sinceStart.start();
        watcher.start();
        w.Analisar1Click();
        const qint64 elapsed = sinceStart.elapsed();

        QVERIFY(valueAtCancel > 0);
        QCOMPARE(maximum, 100000000);
        QVERIFY2(valueAtCancel < maximum, "the run ended before it was cancelled");
        QVERIFY2(elapsed < 60000, "the window did not come back promptly after Cancelar");
        QCOMPARE(startup.text(), before);
        QCOMPARE(reports, 0);
        QVERIFY(ui.log().empty());

        w.nsimboot->setText(QStringLiteral("200"));
        w.Analisar1Click();
        QCOMPARE(reports, 1);
        QVERIFY(ui.log().empty());
        QVERIFY(startup.text().find("Análise de agrupamento de Scott e Knott via bootstrap") !=
                std::string::npos);
    }
};

QTEST_MAIN(TMCPMainTest)
#include "TMCPMainTest.moc"
