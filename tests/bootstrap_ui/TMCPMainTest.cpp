// The bootstrap window: its boxes and defaults, the visibility rule of the procedure options, a
// run that writes the same report as the computation called directly with the same seed, and
// "Cancelar" in the middle of a run.

#include "bootstrap/ui/TMCPMain.h"
#include "core/Random.h"
#include "core/ReportDocument.h"
#include "core/ScriptedInteraction.h"
#include "data/CurrentTable.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

using namespace kolpex;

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

        ReportDocument direct;
        processRandom().seed(11);
        QCOMPARE(runBootstrapComparisons(table.table(), w.request(), direct, ui), BootstrapOutcome::Ran);
        QCOMPARE(startup.text(), direct.text());
        QVERIFY(startup.text().find("Comparações múltiplas bootstrap análogas ao procedimento SNK") !=
                std::string::npos);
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
