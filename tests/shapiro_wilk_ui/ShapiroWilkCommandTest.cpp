// The three "Shapiro &Wilk" commands through the main window: their prompts and dialog, the report
// they write into the start-up report window, and each message. Reference values come from AS R94
// evaluated with mpmath (tests/shapiro_wilk/as_r94_reference.py), rounded by hand to the printed
// decimals.

#include "../calculators_ui/ModalScript.h"
#include "../support/SavedAnalysis.h"

#include "batch/BatchRunner.h"
#include "core/ScriptedInteraction.h"
#include "data/CsvImport.h"
#include "data/ImportedTable.h"
#include "shapiro_wilk/ui/ShapiroWilkCommand.h"
#include "shapiro_wilk/ui/TSW01.h"
#include "shell/ui/TFormNotaRich.h"
#include "shell/ui/TKolpex1.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace kolpex;

namespace {

// Records the caption and prompt of every input box as well as the scripted answers.
class PromptRecorder : public ScriptedInteraction {
public:
    std::vector<std::string> prompts;
    std::optional<std::string> inputText(const std::string& caption, const std::string& prompt,
                                         const std::string& initial) override {
        prompts.push_back(caption + " | " + prompt);
        return ScriptedInteraction::inputText(caption, prompt, initial);
    }
};

const char* const kAlgorithm =
    "Algoritmo usado: AS R94. T. Applied Statistic - Serie C (1995) vol.44, n4.\r\n";
const char* const kAdvice = "warning: O procedimento não é recomendado para n>5000";

MenuCommands shapiroCommands() {
    MenuCommands commands;
    registerShapiroWilkWindows(commands);
    return commands;
}

// Runs a command and returns the text the start-up report window showed, or "(not shown)". The
// report window is left open by the command, without blocking: it is read and closed here.
std::string runCommand(TKolpex1& w, MenuCommand command,
                       const std::function<void(TSW01&)>& chooseColumns = {}) {
    ModalScript script;
    if (chooseColumns)
        script.then<TSW01>(chooseColumns);
    script.start(3000);
    TFormNotaRich* report = w.startupReport();
    report->closeWithoutAsking();
    w.commandAction(command)->trigger();
    if (!report->isVisible())
        return "(not shown)";
    const std::string shown = report->document().text();
    report->closeWithoutAsking();
    return shown;
}

using test::SavedRun;

// Reruns without a seed: these analyses draw nothing.
SavedRun savedAnalysisRun(TKolpex1& w, ScriptedInteraction& ui) {
    return test::savedAnalysisRun(w, ui, std::nullopt);
}

} // namespace

class ShapiroWilkCommandTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void coefficientsListHalfTheSampleAndTheMiddleForOddN() {
        PromptRecorder ui;
        TKolpex1 w(ui, shapiroCommands());
        QCOMPARE(w.commandAction(MenuCommand::ShapiroCalcularAi)->text(), QStringLiteral("&Calcular a(i)"));
        ui.queueText("11");
        const std::string shown = runCommand(w, MenuCommand::ShapiroCalcularAi);
        // a(i) for n = 11 to 9 decimals (mpmath); the sixth line is the middle observation.
        const std::string expected = std::string("Valores de ai da distribuição normal, que\r\n") +
                                     "são assintoticamente  proporcionais   as\r\n" +
                                     "correspondentes estatísticas de    ordem\r\n" +
                                     "esperadas da distribuição normal\r\n" + kAlgorithm + "\r\n\r\n\r\n" +
                                     "Observação (i)              a(i) \r\n"
                                     "           1        0.560025328\r\n"
                                     "           2        0.331498676\r\n"
                                     "           3        0.226011461\r\n"
                                     "           4        0.143290232\r\n"
                                     "           5        0.069763802\r\n"
                                     "           6        0.000000000\r\n"
                                     "\r\n\r\n\r\n\r\n";
        QCOMPARE(QString::fromStdString(shown), QString::fromStdString(expected));
        QCOMPARE(ui.prompts, std::vector<std::string>{"Tamanho da amostra | entre com n"});
        QVERIFY(ui.log().empty());

        // Two observations have coefficients too: a(1) = 1/sqrt(2), as for three.
        for (const char* n : {"2", "3"}) {
            ui.queueText(n);
            const std::string small = runCommand(w, MenuCommand::ShapiroCalcularAi);
            QVERIFY2(small.find("Observação (i)              a(i) \r\n"
                                "           1        0.707106781\r\n") != std::string::npos,
                     n);
        }
        QVERIFY(ui.log().empty());

        // Above 5000 the advice comes and the list is still shown.
        ui.queueText("6000");
        const std::string large = runCommand(w, MenuCommand::ShapiroCalcularAi);
        QCOMPARE(ui.log(), std::vector<std::string>{kAdvice});
        QVERIFY(large.find("\r\n        3000 ") != std::string::npos);
        QVERIFY(large.find("\r\n        3001 ") == std::string::npos);
    }

    // A cancelled prompt ends the command silently; a text that is not the number asked for, or a
    // sample size the command cannot use, ends it with a message naming the box.
    void promptsThatEndTheCommand() {
        const std::string notN = "error: \"%\" não é um número inteiro válido para o tamanho da amostra (n)";
        auto withText = [](std::string message, const char* text) {
            return message.replace(message.find('%'), 1, text);
        };
        const std::string fewCoefficients =
            "error: Tamanho da amostra (n) deve ser no mínimo 2 para os coeficientes a(i)";
        const std::string fewProbability =
            "error: Tamanho da amostra (n) deve ser no mínimo 3 para a probabilidade do teste W";
        const struct {
            MenuCommand command;
            std::vector<std::string> answers;
            std::vector<std::string> log;
        } cases[] = {
            {MenuCommand::ShapiroCalcularAi, {}, {}},
            {MenuCommand::ShapiroCalcularAi, {"dez"}, {withText(notN, "dez")}},
            {MenuCommand::ShapiroCalcularAi, {"10.5"}, {withText(notN, "10.5")}},
            {MenuCommand::ShapiroCalcularAi, {"1"}, {fewCoefficients}},
            {MenuCommand::ShapiroCalcularAi, {"0"}, {fewCoefficients}},
            {MenuCommand::ShapiroCalcularAi, {"-1"}, {fewCoefficients}},
            {MenuCommand::ShapiroCalcularAi,
             {"2000000"},
             {"error: Tamanho da amostra (n) deve ser no máximo 1000000 para os coeficientes a(i)"}},
            {MenuCommand::ShapiroProbabilidade, {}, {}},
            {MenuCommand::ShapiroProbabilidade, {"x"}, {withText(notN, "x")}},
            {MenuCommand::ShapiroProbabilidade, {"20"}, {}},
            {MenuCommand::ShapiroProbabilidade,
             {"20", "w"},
             {"error: \"w\" não é um valor numérico válido para W"}},
            {MenuCommand::ShapiroProbabilidade, {"2", "0.5"}, {fewProbability}},
            {MenuCommand::ShapiroProbabilidade, {"0", "0.5"}, {fewProbability}},
            {MenuCommand::ShapiroProbabilidade, {"-1", "0.5"}, {fewProbability}},
        };
        for (const auto& c : cases) {
            PromptRecorder ui;
            TKolpex1 w(ui, shapiroCommands());
            w.startupReport()->document().setText("antes\r\n");
            for (const std::string& a : c.answers)
                ui.queueText(a);
            ModalScript none;
            none.start(300);
            w.commandAction(c.command)->trigger();
            QTest::qWait(50);
            QVERIFY(!w.startupReport()->isVisible());
            QCOMPARE(w.startupReport()->document().text(), std::string("antes\r\n"));
            QCOMPARE(ui.log(), c.log);
        }
    }

    // The report stays open beside the main window and blocks nothing: the command returns with it
    // shown, and no window is modal.
    void reportWindowIsModeless() {
        PromptRecorder ui;
        TKolpex1 w(ui, shapiroCommands());
        ui.queueText("10");
        ModalScript none;
        none.start(1000);
        w.commandAction(MenuCommand::ShapiroCalcularAi)->trigger();
        TFormNotaRich* report = w.startupReport();
        QVERIFY(report->isVisible());
        QCOMPARE(report->windowModality(), Qt::NonModal);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(report->document().text().find("           5 ") != std::string::npos);
        // A second command writes its own report into the same open window.
        ui.queueText("20");
        ui.queueText("0.9");
        w.commandAction(MenuCommand::ShapiroProbabilidade)->trigger();
        QVERIFY(report->isVisible());
        QVERIFY(report->editor()->toPlainText().contains(QStringLiteral("0.0412387")));
        report->closeWithoutAsking();
    }

    void probabilityOfAGivenW() {
        PromptRecorder ui;
        TKolpex1 w(ui, shapiroCommands());
        QCOMPARE(w.commandAction(MenuCommand::ShapiroProbabilidade)->text(),
                 QStringLiteral("Calcular &probabilidade"));
        const std::string header =
            std::string("Probabilidades do teste Wde Shapiro-Wilk e seu valor de significância. \r\n") +
            kAlgorithm + "\r\n\r\n\r\n" + "        n               W      Pr<W\r\n";
        // mpmath: pW(20, 0.9) = 0.041238729...; pW(3, 0.75) = -8.57e-7, printed as the floor 1e-19;
        // pW(3, 1) = 1.909859 (pi/2 - 1.047198) = 0.99999898.
        const struct {
            const char* n;
            const char* w;
            std::string line;
        } cases[] = {
            {"20", "0.9", "       20 0.9000000000000 0.0412387\r\n"},
            {"3", "0.75", "        3 0.7500000000000 0.0000000\r\n"},
            {"3", "1", "        3 1.0000000000000 0.9999990\r\n"},
        };
        for (const auto& c : cases) {
            ui.queueText(c.n);
            ui.queueText(c.w);
            const std::string shown = runCommand(w, MenuCommand::ShapiroProbabilidade);
            QCOMPARE(QString::fromStdString(shown), QString::fromStdString(header + c.line));
        }
        QCOMPARE(ui.prompts.size(), std::size_t{6});
        QCOMPARE(ui.prompts[1], std::string("Valor de W | entre com Wc"));
        QVERIFY(ui.log().empty());

        // Outside [0, 1]: the range message, and no report.
        w.startupReport()->document().setText("antes\r\n");
        ui.queueText("20");
        ui.queueText("1.2");
        QCOMPARE(runCommand(w, MenuCommand::ShapiroProbabilidade), std::string("(not shown)"));
        QCOMPARE(ui.log(), std::vector<std::string>{"warning: Limite de W fora de faixa (0..1])"});
        QCOMPARE(w.startupReport()->document().text(), std::string("antes\r\n"));
    }

    void samplesOfTheChosenColumns() {
        const QString path = QDir::current().absoluteFilePath(QStringLiteral("amostras.db"));
        // Tables are never written over, so an earlier run's table goes first.
        QFile::remove(path);
        // A missing cell in the long column, a text column, a constant column.
        writeTableFile(path.toStdString(),
                       parseCsv("PRODUCAO_DE_GRAOS_EM_KG_POR_HECTARE,TRAT,CONST,ALT\n"
                                "10,A,5,148\n12,A,5,154\n11,B,5,158\n15,B,5,160\n30,C,5,161\n,C,5,162\n")
                           .table);
        PromptRecorder ui;
        TKolpex1 w(ui, shapiroCommands());
        QCOMPARE(w.commandAction(MenuCommand::ShapiroAplicar)->text(),
                 QStringLiteral("&Aplicar a uma amostra"));
        ui.queueText(path.toStdString());
        const std::string shown = runCommand(w, MenuCommand::ShapiroAplicar, [](TSW01& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Variáveis a analisar"));
            QCOMPARE(d.Label1->text(),
                     QStringLiteral("Use o Control ou  o Shift juntamente com o mouse para selecionar:"));
            QCOMPARE(d.Finalizar->text(), QStringLiteral("Finalizar"));
            QCOMPARE(d.Cancelar->text(), QStringLiteral("Cancelar"));
            QCOMPARE(d.SW_LB->count(), 4);
            QCOMPARE(d.SW_LB->selectionMode(), QAbstractItemView::ExtendedSelection);
            // Chosen out of table order; the report keeps table order and skips the text column.
            for (int row : {2, 1, 0})
                d.SW_LB->item(row)->setSelected(true);
            QTest::mouseClick(d.Finalizar, Qt::LeftButton);
        });
        // {10, 12, 11, 15, 30}: W = 0.744132456122716, pW = 0.0262393155 (mpmath); the missing cell is
        // left out, so n = 5. A constant column stops the routine: its line says so (it used to print
        // W = 1 and Pr<W = 1 as if that were the result).
        const std::string expected =
            std::string("Teste de normalidade W de Shapiro-Wilk e seu valor de significância. \r\n") +
            kAlgorithm + "\r\n\r\n\r\n" +
            "Variável                               n               W      Pr<W\r\n" +
            "PRODUCAO_DE_GRAOS_EM_KG_POR_HE         5 0.7441324561227 0.0262393\r\n" +
            "CONST                                  6 W não calculado: todos os valores iguais\r\n" +
            "\r\n\r\n\r\n\r\n";
        QCOMPARE(QString::fromStdString(shown), QString::fromStdString(expected));
        QVERIFY(ui.log().empty());
        QVERIFY(!w.currentTable().isOpen());

        // Cancelling the dialog leaves the start-up report alone.
        w.startupReport()->document().setText("antes\r\n");
        ui.queueText(path.toStdString());
        const std::string cancelled = runCommand(
            w, MenuCommand::ShapiroAplicar, [](TSW01& d) { QTest::mouseClick(d.Cancelar, Qt::LeftButton); });
        QCOMPARE(cancelled, std::string("(not shown)"));
        QCOMPARE(w.startupReport()->document().text(), std::string("antes\r\n"));
    }

    // Each command saved from the windows reruns from the command line with the same report: the
    // table by its path and the columns by name, the typed n and W as typed. A prompt cancelled or a
    // W refused afterwards leaves the last analysis to be saved.
    void savedAnalysisRerunsTheSameReport() {
        const QString path = QDir::current().absoluteFilePath(QStringLiteral("salvas.db"));
        QFile::remove(path);
        writeTableFile(
            path.toStdString(),
            parseCsv("TRAT,PROD,ALT\nA,10,148\nA,12,154\nB,11,158\nB,15,\nC,30,161\nC,14,162\n").table);
        const struct {
            const char* name;
            MenuCommand command;
            std::vector<std::string> typed;
            const char* line; // a line the report must hold, so that an empty report cannot pass
        } cases[] = {
            // ALT chosen before PROD; the report keeps table order.
            {"amostra",
             MenuCommand::ShapiroAplicar,
             {path.toStdString()},
             "ALT                                    5 "},
            {"coeficientes", MenuCommand::ShapiroCalcularAi, {"7"}, "a(i)"},
            {"probabilidade",
             MenuCommand::ShapiroProbabilidade,
             {"20", "0.91"},
             "       20 0.9100000000000 "},
        };
        ScriptedInteraction ui;
        TKolpex1 w(ui, shapiroCommands());
        for (const auto& c : cases) {
            for (const std::string& t : c.typed)
                ui.queueText(t);
            std::function<void(TSW01&)> choose;
            if (c.command == MenuCommand::ShapiroAplicar)
                choose = [](TSW01& d) {
                    d.SW_LB->item(2)->setSelected(true);
                    d.SW_LB->item(1)->setSelected(true);
                    QTest::mouseClick(d.Finalizar, Qt::LeftButton);
                };
            const std::string shown = runCommand(w, c.command, choose);
            QVERIFY2(shown.find(c.line) != std::string::npos, c.name);
            const SavedRun run = savedAnalysisRun(w, ui);
            QCOMPARE(QString::fromStdString(run.out), QString::fromStdString(shown));
            QCOMPARE(QString::fromStdString(run.err), QString());
        }
        const std::string last = savedAnalysisRun(w, ui).file;
        QVERIFY(last.find("\"W\": \"0.91\"") != std::string::npos);
        ui.queueText("20"); // the W prompt is cancelled
        QCOMPARE(runCommand(w, MenuCommand::ShapiroProbabilidade), std::string("(not shown)"));
        QCOMPARE(savedAnalysisRun(w, ui).file, last);
        ui.queueText("20");
        ui.queueText("1.2");
        QCOMPARE(runCommand(w, MenuCommand::ShapiroProbabilidade), std::string("(not shown)"));
        QCOMPARE(savedAnalysisRun(w, ui).file, last);
    }
};

QTEST_MAIN(ShapiroWilkCommandTest)
#include "ShapiroWilkCommandTest.moc"
