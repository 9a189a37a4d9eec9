// "&Estatísticas descritivas" through the main window: the dialogs' texts and fallbacks, the
// choices they hand to the analysis, and where the report and the charts go. A window's report is
// checked against the analysis-file command run with the same choices (the analysis' own numbers
// are checked against independent references in tests/descriptive), plus values worked by hand.

#include "../calculators_ui/ModalScript.h"
#include "../support/SavedAnalysis.h"

#include "batch/BatchRunner.h"
#include "core/ScriptedInteraction.h"
#include "data/CsvImport.h"
#include "data/ImportedTable.h"
#include "descriptive/batch/DescritivaBatch.h"
#include "descriptive/ui/DescriptiveCommand.h"
#include "descriptive/ui/DescriptiveOptionDialogs.h"
#include "descriptive/ui/TForm_Est_Desc.h"
#include "descriptive/ui/TProcDesc.h"
#include "shell/ui/TFormNotaRich.h"
#include "shell/ui/TKolpex1.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace kolpex;

namespace {

// PROD has 6 values; ALT misses row 3; TRAT is a text column with levels A, B, C out of order.
const char* const kTable = "TRAT,PROD,ALT\n"
                           "B,12,1.5\n"
                           "A,10,1.7\n"
                           "B,14,\n"
                           "A,11,1.6\n"
                           "C,20,1.9\n"
                           "A,9,1.8\n";

std::string tableFile(const char* name, const std::string& csv) {
    const QString path = QDir::current().absoluteFilePath(QString::fromLatin1(name));
    // Tables are never written over, so an earlier run's table goes first.
    QFile::remove(path);
    writeTableFile(path.toStdString(), parseCsv(csv).table);
    return path.toStdString();
}

// What the analysis-file command writes for the same choices.
std::string batchReport(nlohmann::json file) {
    file["analysis"] = "descritiva";
    ScriptedInteraction ui;
    ReportDocument report, startup;
    batch::BatchContext ctx{file, ui, report, startup, QDir::currentPath().toStdString()};
    if (batch::runDescritivaBatch(ctx) != batch::BatchOutcome::Ran)
        return "(refused)";
    return report.text();
}

struct Charts {
    std::vector<HistogramRequest> histograms;
    std::vector<TypedSampleReport> typedSamples;
};

MenuCommands descriptiveCommands(Charts& charts) {
    MenuCommands commands;
    registerDescriptiveWindows(
        commands, [&charts](const HistogramRequest& h) { charts.histograms.push_back(h); },
        [&charts](const TypedSampleReport& r) { charts.typedSamples.push_back(r); });
    return commands;
}

void selectColumns(TProcDesc& d, std::initializer_list<int> rows) {
    for (int row : rows)
        d.LstVarArq->item(row)->setSelected(true);
}

// Runs the command choosing "Arquivo pronto", hands the descriptive dialog to `act` and closes it.
// The dialogs `act` opens from the descriptive dialog are driven by `nested`, a script of its own
// (a script's timer does not fire again while one of its steps waits in a dialog). Returns the last
// report window the dialog opened.
TFormNotaRich* runFromFile(TKolpex1& w, ModalScript& script, const std::function<void(TProcDesc&)>& act,
                           const std::function<void(ModalScript&)>& nested = {}) {
    TFormNotaRich* shown = nullptr;
    script.then<TEscolhaForma>([](TEscolhaForma& c) { QTest::mouseClick(c.OK, Qt::LeftButton); })
        .then<TProcDesc>([&](TProcDesc& d) {
            ModalScript inner;
            if (nested)
                nested(inner);
            inner.start(5000);
            act(d);
            QVERIFY(inner.finished());
            shown = d.lastReport();
            d.reject();
        });
    script.start(5000);
    w.commandAction(MenuCommand::EstatisticasDescritivas)->trigger();
    return shown;
}

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

using test::SavedRun;

// Reruns without a seed: these analyses draw nothing.
SavedRun savedAnalysisRun(TKolpex1& w, ScriptedInteraction& ui) {
    return test::savedAnalysisRun(w, ui, std::nullopt);
}

} // namespace

class DescriptiveWindowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every option ticked through its dialog; the report equals the analysis file's with the same
    // choices, and each histogram asked for reaches the chart opener.
    void everyOptionFromTheDialogs() {
        const std::string path = tableFile("dados.db", kTable);
        Charts charts;
        ScriptedInteraction ui;
        TKolpex1 w(ui, descriptiveCommands(charts));
        QVERIFY(w.commandAction(MenuCommand::EstatisticasDescritivas)->isEnabled());
        ui.queueText(path);
        w.startupReport()->document().setText("antes\r\n");

        ModalScript script;
        script.then<TEscolhaForma>([](TEscolhaForma& c) {
            QCOMPARE(c.windowTitle(), QStringLiteral("Escolha a forma que vai utilizar"));
            QCOMPARE(c.ArquivoPronto->text(), QStringLiteral("Arquivo pronto"));
            QCOMPARE(c.DigitarDados->text(), QStringLiteral("Digitar os dados"));
            QVERIFY(c.ArquivoPronto->isChecked());
            QTest::mouseClick(c.OK, Qt::LeftButton);
        });
        // The option dialogs open from within the descriptive dialog's step.
        ModalScript inner;
        inner.then<TPct_opt>([](TPct_opt& p) {
            QCOMPARE(p.windowTitle(), QStringLiteral("Opções do método de percentis"));
            QVERIFY(p.Metodo_1->isChecked() && p.de5->isChecked());
            QCOMPARE(p.Metodo_4->text(), QStringLiteral("Método 4 - média ponderada de X((n+1)p)"));
            QCOMPARE(p.de25->text(), QStringLiteral("De 2,5 em 2,5%"));
            p.Metodo_4->click();
            p.de25->click();
            QTest::mouseClick(p.Finalizar, Qt::LeftButton);
        });
        inner.then<TTestMu_Mu0>([](TTestMu_Mu0& m) {
            QCOMPARE(m.windowTitle(), QStringLiteral("Teste de hipótese H0: M = m0"));
            QCOMPARE(labelBeside(m.MoEd), QStringLiteral("H0: M = m0 (escreva o valor de m0):"));
            QCOMPARE(m.MoEd->text(), QStringLiteral("0"));
            QVERIFY(m.Bilateral->isChecked());
            QCOMPARE(m.unimaior->text(), QStringLiteral("H1: m  >  m0"));
            QCOMPARE(m.unimenor->text(), QStringLiteral("H1: m  < m0"));
            m.MoEd->setText("10.5");
            m.Teste_t->click();
            m.Teste_Sinal->click();
            m.unimaior->click();
            QTest::mouseClick(m.Finalizar, Qt::LeftButton);
        });
        inner.then<TDist_Freq>([](TDist_Freq& f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("Distibruição freqüências"));
            QVERIFY(f.MEMP->isChecked());
            QCOMPARE(f.Scott->text(), QStringLiteral("Método de Scott (1979) - Biometrics"));
            QCOMPARE(f.Normal->text(), QStringLiteral("Distribuição Normal"));
            f.Scott->click();
            f.Normal->click();
            QTest::mouseClick(f.Finalizar, Qt::LeftButton);
        });
        TFormNotaRich* shown = nullptr;
        script.then<TProcDesc>([&](TProcDesc& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Estatísticas descritivas"));
            QCOMPARE(d.Edit1->text(), QStringLiteral("12"));
            QCOMPARE(labelBeside(d.Edit1), QStringLiteral("Número de casas decimais do resultado:"));
            QCOMPARE(d.EdAlpha->text(), QStringLiteral("0.05"));
            QCOMPARE(d.hint->text(), QStringLiteral("Utilize o CTRL ou Shift para selecionar as variáveis"));
            QCOMPARE(d.HistPolig->text(), QStringLiteral("Histograma e polígono de freqüências"));
            QCOMPARE(d.DistFreq->text(), QStringLiteral("Distribuição de freqüências"));
            QCOMPARE(d.TesteMuHo->text(), QStringLiteral("Teste de hipótese para média"));
            QCOMPARE(d.ByVariavel->text(),
                     QStringLiteral("Marque aqui para escolher variável (por variável)"));
            inner.start(5000);
            QTest::mouseClick(d.AbrArq, Qt::LeftButton);
            QCOMPARE(d.LstVarArq->count(), 3);
            QCOMPARE(d.LstVarArq->item(2)->text(), QStringLiteral("ALT"));
            QCOMPARE(d.LstVarArq->selectionMode(), QAbstractItemView::ExtendedSelection);
            // Chosen out of order, the text column too: the report keeps list order and skips TRAT.
            selectColumns(d, {2, 0, 1});
            d.Edit1->setText("4");
            d.EdAlpha->setText("0.1");
            d.Percentis->click(); // percentile dialog
            d.TesteMuHo->click(); // mean-test dialog
            d.HistPolig->click(); // class-count dialog
            d.DistFreq->click();  // no dialog: it was shown for the pair
            d.TesteNormal->click();
            QTest::mouseClick(d.Analisar, Qt::LeftButton);
            QVERIFY(inner.finished());
            shown = d.lastReport();
            d.reject();
        });
        script.start(5000);
        w.commandAction(MenuCommand::EstatisticasDescritivas)->trigger();
        QVERIFY(script.finished());

        QVERIFY(shown && shown->isVisible());
        // The prologue's window, never shown, took the first number.
        QCOMPARE(shown->windowTitle(), QStringLiteral("Relatórios em RTF2"));
        const std::string report = shown->document().text();
        const std::string expected = batchReport(
            {{"table", path},
             {"variables", {"TRAT", "PROD", "ALT"}},
             {"decimals", "4"},
             {"alpha", "0.1"},
             {"percentiles", {{"method", "4"}, {"step", "2.5"}}},
             {"normality", true},
             {"mean_test", {{"m0", "10.5"}, {"tests", {"t", "sinal"}}, {"alternative", "maior"}}},
             {"frequency", {{"classes", "scott"}, {"table", true}, {"histogram", true}, {"normal", true}}}});
        QCOMPARE(text(report), text(expected));
        // By hand: PROD = {12, 10, 14, 11, 20, 9}, mean 76/6; ALT's missing cell leaves n = 5, mean 8.5/5.
        // A line is the label, a blank and the value right-aligned in 30.
        QVERIFY(report.starts_with("Variável  analisada PROD\r\n"));
        QVERIFY(report.find("média aritmética amostral:    " + std::string(1 + 23, ' ') + "12.6667\r\n") !=
                std::string::npos);
        QVERIFY(report.find("Variável  analisada ALT\r\n") != std::string::npos);
        QVERIFY(report.find("média aritmética amostral:    " + std::string(1 + 24, ' ') + "1.7000\r\n") !=
                std::string::npos);
        QVERIFY(report.find("      Percentis (%)") != std::string::npos);
        QVERIFY(report.find("Método de Scott (1974) - biometrics") != std::string::npos);
        QVERIFY(report.find("Variável  analisada TRAT") == std::string::npos);
        // The dialog's text went to its window; the start-up window is left empty.
        QCOMPARE(w.startupReport()->document().text(), std::string());

        QCOMPARE(charts.histograms.size(), std::size_t{2});
        QCOMPARE(charts.histograms[0].title, std::string("PROD"));
        QCOMPARE(charts.histograms[1].title, std::string("ALT"));
        for (const HistogramRequest& h : charts.histograms)
            QVERIFY(h.normalCurve);
        QCOMPARE(charts.histograms[1].summary.n, std::int64_t{5});
        QVERIFY(charts.typedSamples.empty());
        QVERIFY(ui.log().empty());
    }

    // By level, and for a range of rows: the mode buttons' dialogs and what the analysis receives.
    void modesGiveTheSameReportAsTheAnalysisFile() {
        const std::string path = tableFile("modos.db", kTable);
        const struct {
            const char* name;
            bool byLevel;
            const char* first;
            const char* last;
            nlohmann::json extra; // the same choices in an analysis file
        } cases[] = {
            {"by level", true, "", "", {{"by", "TRAT"}}},
            {"rows 2 to 4", false, "2", "4", {{"rows", {{"first", "2"}, {"last", "4"}}}}},
            // A first row before the table is 1; a last row past the table is its row count.
            {"range falls back to the whole table", false, "0", "9", nlohmann::json::object()},
            {"first above last: the whole table", false, "5", "2", nlohmann::json::object()},
        };
        for (const auto& c : cases) {
            Charts charts;
            ScriptedInteraction ui;
            TKolpex1 w(ui, descriptiveCommands(charts));
            ui.queueText(path);
            ModalScript script;
            TFormNotaRich* shown = runFromFile(
                w, script,
                [&](TProcDesc& d) {
                    QTest::mouseClick(d.AbrArq, Qt::LeftButton);
                    selectColumns(d, {1, 2});
                    d.HistPolig->setChecked(true);
                    if (c.byLevel)
                        d.ByVariavel->click();
                    else
                        d.ObsSelecionadas->click();
                    QTest::mouseClick(d.Analisar, Qt::LeftButton);
                },
                [&](ModalScript& s) {
                    if (c.byLevel)
                        s.then<TEscolhaVar>([](TEscolhaVar& e) {
                            QCOMPARE(
                                e.windowTitle(),
                                QStringLiteral("Escolha a variável para fazer análise pelos seus níveis"));
                            QCOMPARE(e.ByVar->count(), 3);
                            QCOMPARE(e.ByVar->currentIndex(), 0);
                            QTest::mouseClick(e.Finalizar, Qt::LeftButton);
                        });
                    else
                        s.then<TObsSel>([&](TObsSel& o) {
                            QCOMPARE(o.windowTitle(),
                                     QStringLiteral("Selecione as observações inicial e final"));
                            QCOMPARE(labelBeside(o.ObsI), QStringLiteral("Observação inicial:"));
                            QCOMPARE(labelBeside(o.ObsF), QStringLiteral("Observação final:"));
                            QCOMPARE(o.ObsI->text(), QStringLiteral("1"));
                            QCOMPARE(o.ObsF->text(), QStringLiteral("6"));
                            o.ObsI->setText(c.first);
                            o.ObsF->setText(c.last);
                            QTest::mouseClick(o.Finalizar, Qt::LeftButton);
                        });
                });
            QVERIFY2(script.finished(), c.name);
            QVERIFY2(shown, c.name);
            nlohmann::json file = {{"table", path}, {"variables", {"PROD", "ALT"}}};
            file["frequency"] = {{"histogram", true}};
            for (auto& [key, value] : c.extra.items())
                file[key] = value;
            QCOMPARE(text(shown->document().text()), text(batchReport(file)));
            if (c.byLevel) {
                // Levels in ascending order whatever the table's order: A, B, C for each variable.
                std::vector<std::string> titles;
                for (const HistogramRequest& h : charts.histograms)
                    titles.push_back(h.title);
                QCOMPARE(titles,
                         (std::vector<std::string>{"PROD - Nível: A", "PROD - Nível: B", "PROD - Nível: C",
                                                   "ALT - Nível: A", "ALT - Nível: B", "ALT - Nível: C"}));
                QVERIFY(shown->document().text().starts_with(
                    "Variável  analisada PROD\r\nby variável: TRAT\r\nNível: A\r\n"));
            } else {
                QCOMPARE(charts.histograms.size(), std::size_t{2});
                QVERIFY(!charts.histograms[0].normalCurve);
            }
        }
    }

    // What the dialogs chose, saved and rerun from the command line, prints the window's report: the
    // options' own dialogs, the boxes as typed (fallbacks included, so the rerun reads them the same
    // way), the classification column by name and the range of rows.
    void savedAnalysisRerunsTheSameReport() {
        const std::string path = tableFile("salva.db", kTable);
        const struct {
            const char* name;
            std::vector<int> columns;
            const char* decimals;
            const char* alpha;
            std::function<void(TProcDesc&)> tick; // the option boxes, each opening its dialog
            std::function<void(ModalScript&)> dialogs;
            std::vector<std::string> typed; // prompts after the table's path
            const char* mustShow;           // so that two empty reports cannot pass
        } cases[] = {
            {"every option, by level",
             {0, 1, 2},
             "4",
             "0.1",
             [](TProcDesc& d) {
                 d.Percentis->click();
                 d.TesteMuHo->click();
                 d.DistFreq->click();
                 d.HistPolig->click();
                 d.TesteNormal->click();
                 d.ByVariavel->click();
             },
             [](ModalScript& s) {
                 s.then<TPct_opt>([](TPct_opt& p) {
                      p.Metodo_5->click();
                      p.de1->click();
                      QTest::mouseClick(p.Finalizar, Qt::LeftButton);
                  })
                     .then<TTestMu_Mu0>([](TTestMu_Mu0& m) {
                         m.MoEd->setText("1e1");
                         m.Teste_W->click();
                         m.Teste_Sinal->click();
                         m.unimenor->click();
                         QTest::mouseClick(m.Finalizar, Qt::LeftButton);
                         m.MoEd->setText("99"); // not finalized: not used
                     })
                     .then<TDist_Freq>([](TDist_Freq& f) {
                         f.K_manual->click();
                         f.Normal->click();
                         QTest::mouseClick(f.Finalizar, Qt::LeftButton);
                     })
                     .then<TEscolhaVar>(
                         [](TEscolhaVar& e) { QTest::mouseClick(e.Finalizar, Qt::LeftButton); });
             },
             {"2.5"},
             "by variável: TRAT\r\n"},
            {"decimal commas, a refused m0 corrected and a range of rows",
             {1},
             "7",
             "0,1",
             [](TProcDesc& d) {
                 d.Percentis->click();
                 d.TesteMuHo->click();
                 d.HistPolig->click();
                 d.ObsSelecionadas->click();
             },
             [](ModalScript& s) {
                 s.then<TPct_opt>([](TPct_opt& p) {
                      p.Metodo_2->click();
                      p.de25->click();
                      QTest::mouseClick(p.Finalizar, Qt::LeftButton);
                  })
                     .then<TTestMu_Mu0>([](TTestMu_Mu0& m) {
                         m.MoEd->setText("abc");
                         m.Teste_t->click();
                         m.unimaior->click();
                         QTest::mouseClick(m.Finalizar, Qt::LeftButton);
                         QVERIFY(m.isVisible()); // refused, kept for correcting
                         m.MoEd->setText("3,5");
                         QTest::mouseClick(m.Finalizar, Qt::LeftButton);
                     })
                     .then<TDist_Freq>([](TDist_Freq& f) {
                         f.Scott->click();
                         QTest::mouseClick(f.Finalizar, Qt::LeftButton);
                     })
                     .then<TObsSel>([](TObsSel& o) {
                         o.ObsI->setText("2");
                         o.ObsF->setText("5");
                         QTest::mouseClick(o.Finalizar, Qt::LeftButton);
                     });
             },
             {},
             "      Percentis (%)"},
            {"basic statistics only", {2}, "12", "0.05", {}, {}, {}, "Variável  analisada ALT\r\n"},
        };
        for (const auto& c : cases) {
            Charts charts;
            ScriptedInteraction ui;
            TKolpex1 w(ui, descriptiveCommands(charts));
            ui.queueText(path);
            for (const std::string& t : c.typed)
                ui.queueText(t);
            ModalScript script;
            TFormNotaRich* shown = runFromFile(
                w, script,
                [&](TProcDesc& d) {
                    QTest::mouseClick(d.AbrArq, Qt::LeftButton);
                    for (int row : c.columns)
                        d.LstVarArq->item(row)->setSelected(true);
                    d.Edit1->setText(c.decimals);
                    d.EdAlpha->setText(c.alpha);
                    if (c.tick)
                        c.tick(d);
                    QTest::mouseClick(d.Analisar, Qt::LeftButton);
                },
                c.dialogs);
            QVERIFY2(script.finished(), c.name);
            QVERIFY2(shown, c.name);
            const std::string report = shown->document().text();
            QVERIFY2(report.find(c.mustShow) != std::string::npos, c.name);
            const SavedRun run = savedAnalysisRun(w, ui);
            QCOMPARE(text(run.err), QString());
            QCOMPARE(text(run.out), text(report));
        }
    }

    // Columns listed for a table that another command has since closed are not analysed.
    void columnsOfAClosedTableAreForgotten() {
        const std::string path = tableFile("fechada.db", kTable);
        Charts charts;
        ScriptedInteraction ui;
        TKolpex1 w(ui, descriptiveCommands(charts));
        ui.queueText(path);
        ModalScript first;
        runFromFile(w, first, [](TProcDesc& d) {
            QTest::mouseClick(d.AbrArq, Qt::LeftButton);
            QCOMPARE(d.LstVarArq->count(), 3);
        });
        QVERIFY(first.finished());
        w.currentTable().close();
        ModalScript second;
        TFormNotaRich* shown = runFromFile(w, second, [](TProcDesc& d) {
            QCOMPARE(d.LstVarArq->count(), 0);
            QTest::mouseClick(d.Analisar, Qt::LeftButton);
        });
        QVERIFY(second.finished() && shown);
        QCOMPARE(shown->document().text(), std::string());
    }

    // "Analisar" with a box it cannot use names the box and keeps every text; nothing is analysed,
    // and the corrected box then runs ("," as decimal mark).
    void analisarRefusesUnusableBoxes() {
        const std::string path = tableFile("caixas.db", kTable);
        Charts charts;
        ScriptedInteraction ui;
        TKolpex1 w(ui, descriptiveCommands(charts));
        ui.queueText(path);
        QStringList seen;
        ModalScript script;
        TFormNotaRich* shown = runFromFile(w, script, [&](TProcDesc& d) {
            QTest::mouseClick(d.AbrArq, Qt::LeftButton);
            selectColumns(d, {1});
            const struct {
                const char* decimals;
                const char* alpha;
                const char* message;
            } refused[] = {
                {"12", "abc", "error: \"Alpha\" deve ser um número de 0 a 0,5 (\"abc\")."},
                {"12", "0.7", "error: \"Alpha\" deve ser um número de 0 a 0,5 (\"0.7\")."},
                {"x", "0,1",
                 "error: \"Número de casas decimais do resultado\" deve ser um número inteiro de 0 "
                 "a 19 (\"x\")."},
            };
            for (const auto& r : refused) {
                ui.clearLog();
                d.Edit1->setText(r.decimals);
                d.EdAlpha->setText(r.alpha);
                QTest::mouseClick(d.Analisar, Qt::LeftButton);
                QCOMPARE(ui.log(), std::vector<std::string>{r.message});
                QVERIFY(!d.lastReport());
                QCOMPARE(d.EdAlpha->text(), QString::fromUtf8(r.alpha));
                QCOMPARE(d.Edit1->text(), QString::fromUtf8(r.decimals));
            }
            ui.clearLog();
            d.Edit1->setText("4");
            QTest::mouseClick(d.Analisar, Qt::LeftButton);
            QVERIFY(ui.log().empty());
        });
        QVERIFY(script.finished());
        QVERIFY(shown);
        QVERIFY(!shown->document().text().empty());
    }

    // The boxes' texts as the analysis reads them: what cannot be used gives the default.
    void boxFallbacks() {
        ScriptedInteraction ui;
        Charts charts;
        TKolpex1 w(ui, descriptiveCommands(charts));
        TProcDesc d(w, {}, &w);
        const struct {
            const char* decimals;
            const char* alpha;
            int expectedDecimals;
            long double expectedAlpha;
        } boxes[] = {
            {"12", "0.05", 12, 0.05L}, {"0", "0", 0, 0},          {"19", "0.5", 19, 0.5L},
            {"25", "0.7", 12, 0.05L},  {"x", "x", 12, 0.05L},     {"-1", "-0.1", 12, 0.05L},
            {"2.0", "0,1", 12, 0.1L},  {" 3 ", "0.01", 3, 0.01L},
        };
        for (const auto& b : boxes) {
            d.Edit1->setText(b.decimals);
            d.EdAlpha->setText(b.alpha);
            QCOMPARE(d.settings().decimals, b.expectedDecimals);
            QCOMPARE(static_cast<double>(d.settings().alpha), static_cast<double>(b.expectedAlpha));
        }

        // m0 is read when "Finalizar" is pressed, with "," or "." as decimal mark; a text that is no
        // number is refused naming the box, stays for correcting and leaves m0 as it was.
        TTestMu_Mu0& mean = *d.meanTestDialog();
        const std::string refusedM0 = "error: \"H0: M = m0\": o valor de m0 deve ser um número";
        const struct {
            const char* typed;
            double m0;
            bool refused;
        } means[] = {{"2.5", 2.5, false}, {"abc", 2.5, true},   {"-1e2", -100, false},
                     {"3,5", 3.5, false}, {"3,5.1", 3.5, true}, {"", 3.5, true}};
        for (const auto& m : means) {
            ui.clearLog();
            mean.show();
            mean.MoEd->setText(m.typed);
            mean.Finalizar->click();
            QCOMPARE(static_cast<double>(d.settings().m0), m.m0);
            QCOMPARE(mean.isVisible(), m.refused);
            QCOMPARE(mean.MoEd->text(), QString::fromUtf8(m.typed));
            QCOMPARE(ui.log().size(), std::size_t(m.refused ? 1 : 0));
            if (m.refused)
                QVERIFY2(ui.log()[0].rfind(refusedM0, 0) == 0, ui.log()[0].c_str());
            mean.hide();
        }
        ui.clearLog();

        // The manual class count: a number above 1 and at most 1000; a refused one is said and asked
        // for again with the text as typed, until it is usable or the prompt is cancelled (back to
        // the empirical rule). Each showing of the dialog starts from the empirical rule.
        TDist_Freq& classes = *d.classCountDialog();
        const struct {
            std::vector<std::string> typed; // one per prompt; the prompt after the last is cancelled
            bool manual;
            std::size_t refusals;
        } counts[] = {{{"4.5"}, true, 0},           {{"1"}, false, 1},   {{"x"}, false, 1},  {{}, false, 0},
                      {{"1000000", "12"}, true, 1}, {{"1,01"}, true, 0}, {{"1000"}, true, 0}};
        for (const auto& k : counts) {
            ui.clearLog();
            classes.FormActivate();
            for (const std::string& t : k.typed)
                ui.queueText(t);
            classes.K_manual->click();
            QCOMPARE(classes.K_manual->isChecked(), k.manual);
            QCOMPARE(classes.MEMP->isChecked(), !k.manual);
            std::size_t refusals = 0;
            for (const std::string& line : ui.log())
                refusals += line.rfind("error: \"k : número de classes\" deve ser um número maior que 1 e no "
                                       "máximo 1000",
                                       0) == 0;
            QCOMPARE(refusals, k.refusals);
            if (k.manual) {
                QCOMPARE(d.settings().classRule, ClassRule::Manual);
                QCOMPARE(QString::fromStdString(classes.manualClassesText()),
                         QString::fromStdString(k.typed.back()));
            } else {
                QCOMPARE(d.settings().classRule, ClassRule::Empirical);
            }
        }
        classes.FormActivate();
        QVERIFY(classes.MEMP->isChecked());

        // The observation range against a table of 6 rows.
        const std::string path = tableFile("faixas.db", kTable);
        w.currentTable().open(path);
        TObsSel& range = *d.rangeDialog();
        const struct {
            const char* first;
            const char* last;
            std::int64_t expectedFirst, expectedLast;
        } ranges[] = {{"2", "4", 2, 4}, {"0", "3", 1, 3},     {"2", "99", 2, 6},
                      {"5", "2", 1, 6}, {"1,5", "4,5", 2, 4}, {"7", "-1", 1, 6}};
        for (const auto& r : ranges) {
            range.FormActivate();
            QCOMPARE(range.ObsF->text(), QStringLiteral("6"));
            range.ObsI->setText(r.first);
            range.ObsF->setText(r.last);
            range.Finalizar->click();
            QVERIFY(range.range());
            QCOMPARE(range.range()->first, r.expectedFirst);
            QCOMPARE(range.range()->last, r.expectedLast);
        }
        // A box that holds no number is named and kept; the range stays the last one set.
        ui.clearLog();
        range.show();
        range.ObsI->setText("x");
        range.ObsF->setText("4");
        range.Finalizar->click();
        QVERIFY(range.isVisible());
        QCOMPARE(range.ObsI->text(), QStringLiteral("x"));
        QCOMPARE(ui.log(), std::vector<std::string>{
                               "error: \"Observação inicial\" deve ser um número de linha (\"x\")."});
        QCOMPARE(range.range()->first, std::int64_t{1});
        QCOMPARE(range.range()->last, std::int64_t{6});
        range.hide();
    }

    // A by-level analysis of a table of more than 60 columns is refused; a plain one runs.
    void sixtyOneColumnsByLevel() {
        std::string csv;
        for (int c = 1; c <= 61; ++c)
            csv += (c > 1 ? "," : "") + std::string("V") + std::to_string(c);
        csv += "\n";
        for (int r = 1; r <= 3; ++r) {
            for (int c = 1; c <= 61; ++c)
                csv += (c > 1 ? "," : "") + std::to_string(r * c);
            csv += "\n";
        }
        const std::string path = tableFile("largo.db", csv);
        for (const bool byLevel : {true, false}) {
            Charts charts;
            ScriptedInteraction ui;
            TKolpex1 w(ui, descriptiveCommands(charts));
            ui.queueText(path);
            ModalScript script;
            TFormNotaRich* shown = runFromFile(
                w, script,
                [&](TProcDesc& d) {
                    QTest::mouseClick(d.AbrArq, Qt::LeftButton);
                    selectColumns(d, {1});
                    if (byLevel)
                        d.ByVariavel->click();
                    QTest::mouseClick(d.Analisar, Qt::LeftButton);
                },
                [&](ModalScript& s) {
                    if (byLevel)
                        s.then<TEscolhaVar>(
                            [](TEscolhaVar& e) { QTest::mouseClick(e.Finalizar, Qt::LeftButton); });
                });
            QVERIFY(script.finished());
            QVERIFY(shown && shown->isVisible());
            if (byLevel) {
                QCOMPARE(ui.log(),
                         std::vector<std::string>{"warning: Kolpex não suporta análises com mais de 60 "
                                                  "variáveis Selecione menos de 60 variáveis  do seu "
                                                  "arquivo!"});
                QCOMPARE(shown->document().text(), std::string());
            } else {
                QVERIFY(ui.log().empty());
                QVERIFY(shown->document().text().starts_with("Variável  analisada V2\r\n"));
            }
        }
    }

    // "Digitar os dados": the typed-sample dialog's checks, its report and the chart it hands on.
    void typedSample() {
        Charts charts;
        ScriptedInteraction ui;
        TKolpex1 w(ui, descriptiveCommands(charts));
        ModalScript script;
        script
            .then<TEscolhaForma>([](TEscolhaForma& c) {
                c.DigitarDados->click();
                QTest::mouseClick(c.OK, Qt::LeftButton);
            })
            .then<TForm_Est_Desc>([&ui](TForm_Est_Desc& d) {
                QCOMPARE(d.windowTitle(), QStringLiteral("Estatísticas Descritivas"));
                QCOMPARE(labelBeside(d.Edit_elmtos),
                         QStringLiteral("Digite o próximo elemento amostral      : "));
                QCOMPARE(labelBeside(d.Label_n), QStringLiteral("Tamanho da amostra: "));
                QCOMPARE(d.Label_n->text(), QStringLiteral("0"));
                // A bad value stays to be corrected, whether the button or Enter refused it.
                d.Edit_elmtos->setText("1,5.2");
                QTest::mouseClick(d.Acrescentar, Qt::LeftButton);
                QCOMPARE(d.Edit_elmtos->text(), QStringLiteral("1,5.2"));
                QTest::keyClick(d.Edit_elmtos, Qt::Key_Return);
                QCOMPARE(d.Edit_elmtos->text(), QStringLiteral("1,5.2"));
                QCOMPARE(ui.log(),
                         (std::vector<std::string>{"warning: O valor deve ser um número real!",
                                                   "warning: O valor deve ser um número real  ou as decimais "
                                                   "devem ser separadas por ponto!"}));
                QCOMPARE(d.ListBox_Amost->count(), 0);
                // Finalizar with fewer than two values says so and keeps them.
                d.Edit_elmtos->setText("1");
                QTest::keyClick(d.Edit_elmtos, Qt::Key_Return);
                ui.clearLog();
                QTest::mouseClick(d.Finalizar, Qt::LeftButton);
                QVERIFY(d.isVisible());
                QCOMPARE(d.ListBox_Amost->count(), 1);
                QCOMPARE(ui.log(),
                         std::vector<std::string>{"warning: O  valor  deve  n  ser  >  1.  Seu  arquivo "
                                                  "provavelmente não está digitado devidamente!"});
                // "," is a decimal mark like "."; the value is then taken away again.
                d.Edit_elmtos->setText("1,5");
                QTest::keyClick(d.Edit_elmtos, Qt::Key_Return);
                QCOMPARE(d.ListBox_Amost->count(), 2);
                QTest::mouseClick(d.Remover, Qt::LeftButton);
                d.ListBox_Amost->setCurrentRow(0);
                QTest::mouseClick(d.Remover, Qt::LeftButton);
                QCOMPARE(d.ListBox_Amost->count(), 0);
                for (const char* v : {"1", "2", "2", "3", "3", "3", "4", "4", "99"}) {
                    d.Edit_elmtos->setText(v);
                    QTest::keyClick(d.Edit_elmtos, Qt::Key_Return);
                }
                QVERIFY(d.isVisible()); // Enter pressed no button
                QCOMPARE(d.Label_n->text(), QStringLiteral("9"));
                // The new entry is selected, so "Remover" takes away the mistyped 99.
                QTest::mouseClick(d.Remover, Qt::LeftButton);
                QCOMPARE(d.Label_n->text(), QStringLiteral("8"));
                d.Edit_elmtos->setText("5");
                QTest::mouseClick(d.Acrescentar, Qt::LeftButton);
                QCOMPARE(d.Label_n->text(), QStringLiteral("9"));
                QTest::mouseClick(d.Finalizar, Qt::LeftButton);
            });
        script.start(5000);
        w.commandAction(MenuCommand::EstatisticasDescritivas)->trigger();
        QVERIFY(script.finished());

        TFormNotaRich* report = w.currentReport();
        QVERIFY(report && report->isVisible());
        QCOMPARE(report->windowTitle(), QStringLiteral("Relatórios em RTF1"));
        const std::vector<Extended> sample = {1, 2, 2, 3, 3, 3, 4, 4, 5};
        QCOMPARE(text(report->document().text()), text(typedSampleReport(sample).text));
        // By hand: Scott's rule gives k = 3, c = 2, classes [0; 2), [2; 4), [4; 6) with 1, 5 and 3
        // values; median 2 + (4.5 - 1)/5 * 2 = 3.4; mode 2 + 2 * 4/6 = 3.333333.
        QVERIFY(report->document().text().find("Mediana:              " + std::string(10, ' ') +
                                               "3.400000\r\n") != std::string::npos);
        QVERIFY(report->document().text().find("Moda:                 " + std::string(10, ' ') +
                                               "3.333333\r\n") != std::string::npos);
        QCOMPARE(w.startupReport()->document().text(), std::string());
        QCOMPARE(charts.typedSamples.size(), std::size_t{1});
        std::vector<std::int64_t> counts;
        for (const FrequencyClass& k : charts.typedSamples[0].table.classes)
            counts.push_back(k.count);
        QCOMPARE(counts, (std::vector<std::int64_t>{1, 5, 3}));
        QVERIFY(charts.histograms.empty());
        // Saved, the typed values rerun from the command line with the same report.
        const SavedRun saved = savedAnalysisRun(w, ui);
        QCOMPARE(text(saved.out), text(report->document().text()));
        QCOMPARE(text(saved.err), QString());

        // The next command starts from an empty dialog; one value is refused and kept, and closing
        // the window then abandons the sample.
        ui.clearLog();
        ModalScript one;
        one.then<TEscolhaForma>([](TEscolhaForma& c) {
               QVERIFY(c.DigitarDados->isChecked()); // the choice is kept
               QTest::mouseClick(c.OK, Qt::LeftButton);
           })
            .then<TForm_Est_Desc>([](TForm_Est_Desc& d) {
                QCOMPARE(d.ListBox_Amost->count(), 0);
                QCOMPARE(d.Label_n->text(), QStringLiteral("0"));
                d.Edit_elmtos->setText("7");
                QTest::mouseClick(d.Acrescentar, Qt::LeftButton);
                QTest::mouseClick(d.Finalizar, Qt::LeftButton);
                QVERIFY(d.isVisible());
                QCOMPARE(d.Label_n->text(), QStringLiteral("1"));
                d.reject();
            });
        one.start(5000);
        w.commandAction(MenuCommand::EstatisticasDescritivas)->trigger();
        QVERIFY(one.finished());
        QCOMPARE(ui.log(), std::vector<std::string>{"warning: O  valor  deve  n  ser  >  1.  Seu  arquivo "
                                                    "provavelmente não está digitado devidamente!"});
        QVERIFY(!w.currentReport()->isVisible());
        QCOMPARE(w.currentReport()->document().text(), std::string());
        QCOMPARE(charts.typedSamples.size(), std::size_t{1});
        // The refused sample leaves the first one to be saved.
        QCOMPARE(text(savedAnalysisRun(w, ui).file), text(saved.file));
    }

    // Abandoning at any step writes nothing; "Analisar" without a table shows an empty window.
    void abandonedCommandsWriteNothing() {
        const struct {
            const char* name;
            std::function<void(ModalScript&)> script;
        } cases[] = {
            {"choice cancelled",
             [](ModalScript& s) {
                 s.then<TEscolhaForma>(
                     [](TEscolhaForma& c) { QTest::mouseClick(c.Cancelar, Qt::LeftButton); });
             }},
            {"typed sample closed",
             [](ModalScript& s) {
                 s.then<TEscolhaForma>([](TEscolhaForma& c) {
                      c.DigitarDados->click();
                      QTest::mouseClick(c.OK, Qt::LeftButton);
                  }).then<TForm_Est_Desc>([](TForm_Est_Desc& d) {
                     for (const char* v : {"1", "2", "3"}) {
                         d.Edit_elmtos->setText(v);
                         QTest::mouseClick(d.Acrescentar, Qt::LeftButton);
                     }
                     d.reject();
                 });
             }},
            {"descriptive dialog closed",
             [](ModalScript& s) {
                 s.then<TEscolhaForma>([](TEscolhaForma& c) {
                      QTest::mouseClick(c.OK, Qt::LeftButton);
                  }).then<TProcDesc>([](TProcDesc& d) { d.reject(); });
             }},
        };
        for (const auto& c : cases) {
            Charts charts;
            ScriptedInteraction ui;
            TKolpex1 w(ui, descriptiveCommands(charts));
            ModalScript script;
            c.script(script);
            script.start(5000);
            w.commandAction(MenuCommand::EstatisticasDescritivas)->trigger();
            QVERIFY2(script.finished(), c.name);
            QVERIFY2(!w.currentReport()->isVisible(), c.name);
            QCOMPARE(w.currentReport()->document().text(), std::string());
            QCOMPARE(w.findChildren<TFormNotaRich*>().size(), qsizetype{2}); // start-up and prologue
            QVERIFY2(charts.typedSamples.empty() && charts.histograms.empty(), c.name);
            QVERIFY2(ui.log().empty(), c.name);
        }

        // No table open: each "Analisar" shows an empty window, numbered after every window made
        // before it (the prologue's own, never shown, included): no number comes twice.
        Charts charts;
        ScriptedInteraction ui;
        TKolpex1 w(ui, descriptiveCommands(charts));
        for (int showing = 0; showing < 2; ++showing) {
            std::vector<QString> titles;
            ModalScript script;
            TFormNotaRich* last = runFromFile(w, script, [&](TProcDesc& d) {
                for (int i = 0; i < 2; ++i) {
                    QTest::mouseClick(d.Analisar, Qt::LeftButton);
                    QVERIFY(d.lastReport()->isVisible());
                    QCOMPARE(d.lastReport()->document().text(), std::string());
                    titles.push_back(d.lastReport()->windowTitle());
                }
            });
            QVERIFY(script.finished() && last);
            const int first = 3 * showing + 2;
            QCOMPARE(titles, (std::vector<QString>{QStringLiteral("Relatórios em RTF%1").arg(first),
                                                   QStringLiteral("Relatórios em RTF%1").arg(first + 1)}));
        }
    }
};

QTEST_MAIN(DescriptiveWindowsTest)
#include "DescriptiveWindowsTest.moc"
