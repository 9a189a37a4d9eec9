// "Dia&gnóstico dos resíduos" as a person uses it: refused before any analysis, then after an
// analysis of the blocks example run through the dialogs its block is appended to that analysis's
// report, whose text before it stays as it was.

#include "../anova_ui/AnovaUiTestSupport.h"

#include "anova/ui/TForm_Anova1.h"
#include "anova/ui/TForm_Opcao.h"
#include "anova/ui/TForm_Sel_Transf.h"
#include "anova/ui/TForm_VarToAnal.h"
#include "anova/ui/TForm_modelo.h"
#include "anova_followup/ResidualReport.h"
#include "anova_followup/ui/FollowUpChartWindow.h"
#include "app/ProgramWindows.h"
#include "shell/ui/TKolpex1.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

using namespace kolpex;

namespace {

// The first block of the golden case, the one of Y1931 (written by tests/golden/residual_reference.R
// from R's tests; see tests/golden/diagnostico_dbc/NOTAS.md).
std::string goldenBlockOfY1931() {
    const std::string all = readText(KOLPEX_SOURCE_DIR "/tests/golden/diagnostico_dbc/esperado.txt");
    const std::string second = " Variável analisada: Y1932";
    const std::size_t at = all.find(second);
    const std::size_t blockStart = all.rfind(std::string(80, '-') + "\r\n\r\n", at);
    return all.substr(0, blockStart);
}

// The "&Anava" dialogs for the blocks example: LOCAL and VARIEDADE, response Y1931, no
// transformation, and on VARIEDADE the tests of `tests` (codes of the option dialog's buttons).
void blocksAnalysis(ModalScript& script, const std::vector<int>& tests = {}) {
    script.then<TForm_modelo>([](TForm_modelo& d) {
        d.Bt_Abrir->click();
        for (const QString& line : {QStringLiteral("LOCAL"), QStringLiteral("VARIEDADE")}) {
            d.Edit_FV->setText(line);
            QTest::keyClick(d.Edit_FV, Qt::Key_Return);
        }
        d.Bt_fim->click();
    });
    for (const int test : tests) {
        script.then<TForm_Anova1>([](TForm_Anova1& d) {
            afterStep(&d, [&d] { clickItem(d.LB_Anova, QStringLiteral("VARIEDADE")); });
        });
        script.then<TForm_Opcao>([test](TForm_Opcao& d) {
            d.RB_Teste[static_cast<std::size_t>(test)]->click();
            d.Bt_Ok->click();
        });
    }
    script.then<TForm_Anova1>([](TForm_Anova1& d) { d.Bt_Ok->click(); })
        .then<TForm_VarToAnal>([](TForm_VarToAnal& d) {
            clickItem(d.LB_Arquivo, QStringLiteral("Y1931"));
            d.Bt_Finalizar->click();
        })
        .then<TForm_Sel_Transf>([](TForm_Sel_Transf& d) { d.Bt_Finalizar->click(); });
}

QList<FollowUpChartWindow*> chartWindows() {
    QList<FollowUpChartWindow*> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<FollowUpChartWindow*>(widget))
            found.append(window);
    return found;
}

} // namespace

class ResidualCommandTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void checksExtendTheLastAnalysisReport() {
        copyExample(QStringLiteral("dbc.db"));
        ScriptedInteraction ui;
        ui.setAnswer(anova_msg::kAbandonAnalysisQuestion, Answer::Ok);
        TKolpex1 w(ui, programCommands());
        QAction* checks = w.commandAction(MenuCommand::DiagnosticoResiduos);
        QVERIFY(checks);
        QCOMPARE(checks->text(), QStringLiteral("Dia&gnóstico dos resíduos"));
        QVERIFY(checks->isEnabled());

        checks->trigger();
        QCOMPARE(logOf(ui), QStringList{warningLine(kNoAnalysisForResiduals)});
        w.commandAction(MenuCommand::GraficoMedias)->trigger();
        QCOMPARE(logOf(ui).size(), 2); // refused before any analysis too
        QVERIFY(w.currentReport() == nullptr);
        ui.clearLog();

        ui.queueText("dbc.db");
        ModalScript script;
        blocksAnalysis(script);
        script.start();
        w.commandAction(MenuCommand::Anava)->trigger();
        QVERIFY(script.finished());
        TFormNotaRich* report = w.currentReport();
        QVERIFY(report && report->isVisible());
        const std::string analysis = report->document().text();
        QVERIFY(analysis.find("TABELA DE ANÁLISE DE VARIÂNCIA") != std::string::npos);

        QAction* means = w.commandAction(MenuCommand::GraficoMedias);
        QVERIFY(means && means->isEnabled());
        ui.clearLog();
        means->trigger(); // the analysis had no test of means: a message, no window
        QCOMPARE(logOf(ui).size(), 1);
        QVERIFY(chartWindows().isEmpty());

        checks->trigger();
        // Beside the block, the residuals against the fitted values and the Q-Q plot, 30 points each
        // (6 places × 5 varieties).
        const QList<FollowUpChartWindow*> plots = chartWindows();
        QCOMPARE(plots.size(), 2);
        for (FollowUpChartWindow* plot : plots) {
            QVERIFY(plot->isVisible());
            QCOMPARE(plot->drawnPointCount(0), 30);
            delete plot;
        }
        QCOMPARE(w.currentReport(), report); // no new window
        QCOMPARE(QString::fromStdString(report->document().text()),
                 QString::fromStdString(analysis + goldenBlockOfY1931()));
        QVERIFY(!QFile::exists(kWorkingFile));

        // Its window closed for good, the block goes to a new report window of its own.
        delete report;
        checks->trigger();
        QVERIFY(w.currentReport() != nullptr);
        QVERIFY(w.currentReport()->isVisible());
        QCOMPARE(QString::fromStdString(w.currentReport()->document().text()),
                 QString::fromStdString(goldenBlockOfY1931()));

        // Another table open: the model no longer describes it.
        w.currentTable().close();
        checks->trigger();
        QCOMPARE(logOf(ui).last(), warningLine(kTableChangedForResiduals));
    }

    // "Gráfico das médias" shows one window per test of means, each placed one step from the
    // other so that none hides another; asked again it brings those windows forward rather than
    // opening copies. "Diagnóstico dos resíduos" asked twice leaves one block in the report and
    // one pair of plots.
    void chartsAreCascadedAndNeverRepeated() {
        copyExample(QStringLiteral("dbc.db"));
        ScriptedInteraction ui;
        ui.setAnswer(anova_msg::kAbandonAnalysisQuestion, Answer::Ok);
        TKolpex1 w(ui, programCommands());
        ui.queueText("dbc.db");
        ModalScript script;
        blocksAnalysis(script, {1, 2, 4}); // Tukey, SNK, t (LSD)
        script.start();
        w.commandAction(MenuCommand::Anava)->trigger();
        QVERIFY(script.finished());

        QAction* means = w.commandAction(MenuCommand::GraficoMedias);
        means->trigger();
        const QList<FollowUpChartWindow*> charts = chartWindows();
        QCOMPARE(charts.size(), 3);
        QSet<QPair<int, int>> places;
        for (FollowUpChartWindow* chart : charts) {
            QVERIFY(chart->isVisible());
            places.insert({chart->x(), chart->y()});
        }
        QCOMPARE(places.size(), 3);
        means->trigger();
        QCOMPARE(chartWindows().size(), 3);
        qDeleteAll(charts);

        QAction* checks = w.commandAction(MenuCommand::DiagnosticoResiduos);
        checks->trigger();
        const QList<FollowUpChartWindow*> plots = chartWindows();
        QCOMPARE(plots.size(), 2);
        QVERIFY(plots[0]->pos() != plots[1]->pos());
        const std::string once = w.currentReport()->document().text();
        QCOMPARE(QString::fromStdString(once.substr(once.size() - goldenBlockOfY1931().size())),
                 QString::fromStdString(goldenBlockOfY1931()));
        checks->trigger();
        QCOMPARE(chartWindows().size(), 2);
        QCOMPARE(QString::fromStdString(w.currentReport()->document().text()), QString::fromStdString(once));
        // Closed, the plots come back once; the block is still not repeated.
        qDeleteAll(plots);
        checks->trigger();
        QCOMPARE(chartWindows().size(), 2);
        QCOMPARE(QString::fromStdString(w.currentReport()->document().text()), QString::fromStdString(once));
        qDeleteAll(chartWindows());
    }
};

QTEST_MAIN(ResidualCommandTest)
#include "ResidualCommandTest.moc"
