// "Dia&gnóstico dos resíduos" as a person uses it: refused before any analysis, then after an
// analysis of the blocks example run through the dialogs its block is appended to that analysis's
// report, whose text before it stays as it was.

#include "../anova_ui/AnovaUiTestSupport.h"

#include "anova/ui/TForm_Anova1.h"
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

// The "&Anava" dialogs for the blocks example: LOCAL and VARIEDADE, response Y1931, no option and
// no transformation.
void blocksAnalysis(ModalScript& script) {
    script
        .then<TForm_modelo>([](TForm_modelo& d) {
            d.Bt_Abrir->click();
            for (const QString& line : {QStringLiteral("LOCAL"), QStringLiteral("VARIEDADE")}) {
                d.Edit_FV->setText(line);
                QTest::keyClick(d.Edit_FV, Qt::Key_Return);
            }
            d.Bt_fim->click();
        })
        .then<TForm_Anova1>([](TForm_Anova1& d) { d.Bt_Ok->click(); })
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
};

QTEST_MAIN(ResidualCommandTest)
#include "ResidualCommandTest.moc"
