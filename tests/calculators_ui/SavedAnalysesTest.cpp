// "Arquivo > Salvar análise…" after the probability calculators, the estimation and the hypothesis
// tests run through the main window: kolpex-batch on the saved file prints the window's report byte
// for byte. The sessions are built to catch a file that does not say everything the report used:
// several clicks in a row, boxes left as an earlier showing of the dialog had them, option buttons
// switched between clicks, refused clicks among the ones that ran, and abandoned commands.

#include "ModalScript.h"

#include "app/ProgramWindows.h"
#include "batch/BatchRunner.h"
#include "calculators/ui/ContinuousCalculatorDialog.h"
#include "calculators/ui/TForm_Calc_Prb.h"
#include "calculators/ui/TForm_Dist_Bin.h"
#include "calculators/ui/TForm_Dist_Poi.h"
#include "core/ScriptedInteraction.h"
#include "data/DataTable.h"
#include "estimation/ui/EstimationDialogs.h"
#include "shell/ui/TFormNotaRich.h"
#include "shell/ui/TKolpex1.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using namespace kolpex;

namespace {

constexpr const char* kLargeSampleQuestion = "Tamanho de amostra muito grande. Continua assim mesmo?";

struct BatchRun {
    int status = -1;
    std::string out;
    std::string err;
    QJsonObject file; // what was saved
};

// "Salvar análise…", then kolpex-batch on the saved file. Saved in a folder of its own, so that it
// names the table of the current folder as the window's report does.
BatchRun savedAnalysisRun(TKolpex1& w, ScriptedInteraction& ui) {
    std::filesystem::create_directories("salvas");
    const std::string saved = std::filesystem::absolute("salvas/salva.json").string();
    std::filesystem::remove(saved);
    ui.queueText(saved);
    w.SalvarAnalise1Click();
    BatchRun run;
    std::ifstream in(saved, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    run.file = QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
    std::ostringstream out, err;
    run.status = batch::runAnalysisFile(saved, 1, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

std::string windowReport(const TKolpex1& w) {
    return w.currentReport() ? w.currentReport()->document().text() : std::string();
}

int stepCount(const QJsonObject& file) {
    return static_cast<int>(file.value("steps").toArray().size());
}

// A session is one run of the command: its dialogs, as a script.
using Session = std::function<void(ModalScript&)>;

struct Case {
    const char* name;
    Session session;
    int steps;              // the clicks the saved file lists (the refused ones are not among them)
    std::string rerunNotes; // what the rerun shows on standard error
};

// Runs each case through the main window, saves and reruns it.
void runCases(TKolpex1& w, ScriptedInteraction& ui, MenuCommand command, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        ModalScript script;
        c.session(script);
        script.start();
        w.commandAction(command)->trigger();
        QVERIFY2(script.finished(), c.name);
        const std::string report = windowReport(w);
        QVERIFY2(!report.empty(), c.name);
        const BatchRun run = savedAnalysisRun(w, ui);
        QVERIFY2(run.out == report,
                 qPrintable(QString::fromUtf8(c.name) + "\n" + QString::fromStdString(run.out) + "\n---\n" +
                            QString::fromStdString(report)));
        QVERIFY2(run.status == 0, c.name);
        QCOMPARE(run.err, c.rerunNotes);
        if (c.steps >= 0)
            QVERIFY2(stepCount(run.file) == c.steps, c.name);
    }
}

Session calculator(QRadioButton* TForm_Calc_Prb::*radio, std::function<void(ModalScript&)> then) {
    return [radio, then](ModalScript& s) {
        s.then<TForm_Calc_Prb>([radio](TForm_Calc_Prb& c) {
            (c.*radio)->click();
            QTest::mouseClick(c.BitBtn_OK, Qt::LeftButton);
        });
        then(s);
    };
}

Session continuous(QRadioButton* TForm_Calc_Prb::*radio,
                   std::function<void(ContinuousCalculatorDialog&)> act) {
    return calculator(radio, [act](ModalScript& s) {
        s.then<ContinuousCalculatorDialog>([act](ContinuousCalculatorDialog& d) {
            act(d);
            QTest::mouseClick(d.Bt_sair, Qt::LeftButton);
        });
    });
}

void calculate(ContinuousCalculatorDialog& d, const char* par1, const char* par2, bool quantile,
               const char* value) {
    d.Ed_Par1->setText(par1);
    d.Ed_Par2->setText(par2);
    (quantile ? d.Rd_C_Q : d.RdBt_C_Prob)->click();
    QTest::keyClicks(quantile ? d.Ed_p : d.Ed_x, value);
    QTest::mouseClick(d.Bt_calcular, Qt::LeftButton);
}

// A small table for the estimation from a file: a text classification of two levels, two numeric
// columns, one empty cell.
std::string makeTable() {
    const std::string path = std::filesystem::absolute("salva_estimacao.db").string();
    std::filesystem::remove(path);
    auto t = DataTable::create(
        path, {{"LOTE", ColumnType::Text}, {"PESO", ColumnType::Numeric}, {"ALTURA", ColumnType::Numeric}});
    const struct {
        const char* lote;
        double peso;
        double altura;
    } rows[] = {{"A", 2.5, 10}, {"B", 5, 12.5}, {"A", 4, 11},   {"B", 7.25, 13},
                {"A", 6, 9.5},  {"B", 9, 14},   {"A", 3, 10.5}, {"B", 6.5, 12}};
    for (const auto& r : rows)
        t->appendRow({std::string(r.lote), r.peso, r.altura});
    t->appendRow({std::string("B"), Null{}, 12.25});
    return path;
}

void selectItems(QListWidget* list, const QStringList& names) {
    for (const QString& name : names)
        for (QListWidgetItem* item : list->findItems(name, Qt::MatchExactly))
            item->setSelected(true);
}

} // namespace

class SavedAnalysesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every calculator, one showing each (the binomial twice), several clicks per showing.
    void probabilityCalculatorsRerunFromTheSavedFile() {
        ScriptedInteraction ui;
        TKolpex1 w(ui, programCommands());
        const std::vector<Case> cases = {
            {"binomial: events, a refusal, a table",
             calculator(&TForm_Calc_Prb::Rd_Binomial,
                        [](ModalScript& s) {
                            s.then<TForm_Dist_Bin>([](TForm_Dist_Bin& d) {
                                QTest::keyClicks(d.Ed_n, "10");
                                QTest::keyClicks(d.Ed_y, "3");
                                QTest::keyClicks(d.Ed_P, "0.35");
                                QTest::mouseClick(d.Btn_calc, Qt::LeftButton);
                                d.Rd_Maior->click();
                                QTest::mouseClick(d.Btn_calc, Qt::LeftButton);
                                d.Ed_P->setText("1.5"); // refused
                                QTest::mouseClick(d.Btn_calc, Qt::LeftButton);
                                d.Ed_n->setText("6");
                                d.Ed_P->setText("0.2");
                                QTest::mouseClick(d.Button1, Qt::LeftButton);
                                QTest::mouseClick(d.Btn_Sair, Qt::LeftButton);
                            });
                        }),
             3, ""},
            // The dialog shows n, P and the event as the last showing left them; the file must
            // still name them.
            {"binomial: boxes kept from the previous showing",
             calculator(&TForm_Calc_Prb::Rd_Binomial,
                        [](ModalScript& s) {
                            s.then<TForm_Dist_Bin>([](TForm_Dist_Bin& d) {
                                d.Ed_y->setText("2");
                                QTest::mouseClick(d.Btn_calc, Qt::LeftButton);
                                d.Rd_MenorIgual->click();
                                QTest::mouseClick(d.Btn_calc, Qt::LeftButton);
                                QTest::mouseClick(d.Btn_Sair, Qt::LeftButton);
                            });
                        }),
             2, ""},
            // The question before a table above n = 1000: declined, the click wrote nothing and is
            // left out; accepted, the rerun meets the question and goes on as the window did.
            {"binomial: a large table declined, then accepted",
             calculator(&TForm_Calc_Prb::Rd_Binomial,
                        [&ui](ModalScript& s) {
                            s.then<TForm_Dist_Bin>([&ui](TForm_Dist_Bin& d) {
                                d.Ed_n->setText("1001");
                                d.Ed_P->setText("0.5");
                                ui.setAnswer(kLargeSampleQuestion, Answer::No);
                                QTest::mouseClick(d.Button1, Qt::LeftButton);
                                ui.setAnswer(kLargeSampleQuestion, Answer::Yes);
                                QTest::mouseClick(d.Button1, Qt::LeftButton);
                                QTest::mouseClick(d.Btn_Sair, Qt::LeftButton);
                            });
                        }),
             1, "question: " + std::string(kLargeSampleQuestion) + " -> yes\n"},
            {"poisson: a table between two events",
             calculator(&TForm_Calc_Prb::Rd_Poisson,
                        [](ModalScript& s) {
                            s.then<TForm_Dist_Poi>([](TForm_Dist_Poi& d) {
                                QTest::keyClicks(d.Ed_k, "2.5");
                                QTest::keyClicks(d.Ed_y, "4");
                                d.Rd_Maior->click();
                                QTest::mouseClick(d.Btn_Calc, Qt::LeftButton);
                                d.Ed_k->setText("1.5");
                                QTest::mouseClick(d.Button1, Qt::LeftButton);
                                d.Ed_k->setText("0"); // refused
                                QTest::mouseClick(d.Btn_Calc, Qt::LeftButton);
                                d.Ed_k->setText("3");
                                d.Rd_Igual->click();
                                QTest::mouseClick(d.Btn_Calc, Qt::LeftButton);
                                QTest::mouseClick(d.Btn_Sair, Qt::LeftButton);
                            });
                        }),
             3, ""},
            {"normal: both options, the parameters left at their openings",
             continuous(&TForm_Calc_Prb::Rd_Normal,
                        [](ContinuousCalculatorDialog& d) {
                            QTest::keyClicks(d.Ed_x, "1.96");
                            QTest::mouseClick(d.Bt_calcular, Qt::LeftButton);
                            calculate(d, "5", "4", true, "0.025");
                            calculate(d, "5", "4", false, "7.5");
                        }),
             3, ""},
            {"t: a notice that the batch shows too",
             continuous(&TForm_Calc_Prb::Rd_t,
                        [](ContinuousCalculatorDialog& d) {
                            calculate(d, "10", "1", false, "2");
                            calculate(d, "10", "0", true, "0.05");
                            calculate(d, "1e16", "0", false, "1.96");
                        }),
             3,
             "info: Importante: devido ao alto valor dos graus de liberdade apenas a probabilidade do t "
             "central foi obtida!\n"},
            {"qui-quadrado",
             continuous(&TForm_Calc_Prb::Rd_Qui,
                        [](ContinuousCalculatorDialog& d) {
                            calculate(d, "5", "2", false, "8");
                            calculate(d, "5", "-1", false, "3"); // refused
                            calculate(d, "5", "0", true, "0.05");
                        }),
             2, ""},
            {"F",
             continuous(&TForm_Calc_Prb::Rd_F,
                        [](ContinuousCalculatorDialog& d) {
                            calculate(d, "3", "10", false, "2.5");
                            calculate(d, "3", "10", true, "0.05");
                        }),
             2, ""},
        };
        runCases(w, ui, MenuCommand::CalculoProbabilidade, cases);
        if (QTest::currentTestFailed())
            return;

        // A showing closed without the report button leaves the F session as the one saved.
        const std::string lastReport = windowReport(w);
        ModalScript abandoned;
        calculator(&TForm_Calc_Prb::Rd_Poisson, [](ModalScript& s) {
            s.then<TForm_Dist_Poi>([](TForm_Dist_Poi& d) {
                QTest::mouseClick(d.Btn_Calc, Qt::LeftButton);
                d.reject();
            });
        })(abandoned);
        abandoned.start();
        w.commandAction(MenuCommand::CalculoProbabilidade)->trigger();
        QVERIFY(abandoned.finished());
        const BatchRun run = savedAnalysisRun(w, ui);
        QCOMPARE(run.file.value("distribution").toString(), QStringLiteral("F"));
        QCOMPARE(run.out, lastReport);
    }

    // Every parameter from the keyboard, and both options from a table.
    void estimationRerunsFromTheSavedFile() {
        const std::string table = makeTable();
        ScriptedInteraction ui;
        TKolpex1 w(ui, programCommands());
        const auto keyboard = [](QRadioButton* TForm_Est_Par1::*radio,
                                 std::function<void(TForm_est_par2&)> act) -> Session {
            return [radio, act](ModalScript& s) {
                s.then<TForm_Est_Par1>([radio](TForm_Est_Par1& d) {
                     d.Rd_Teclado->click();
                     (d.*radio)->click();
                     QTest::mouseClick(d.Bt_Ok, Qt::LeftButton);
                 }).then<TForm_est_par2>([act](TForm_est_par2& d) {
                    act(d);
                    QTest::mouseClick(d.Bt_Ok, Qt::LeftButton);
                });
            };
        };
        const auto fill = [](TForm_est_par2& d, const QStringList& texts) {
            for (int i = 0; i < texts.size(); ++i)
                d.boxes()[static_cast<std::size_t>(i)]->setText(texts[i]);
            QTest::mouseClick(d.Bt_Cal_rel, Qt::LeftButton);
        };
        const auto fromTable = [&ui, table](bool difference, const char* alpha,
                                            QStringList variables) -> Session {
            return [&ui, table, difference, alpha, variables](ModalScript& s) {
                ui.queueText(table);
                s.then<TForm_Est_Par1>([](TForm_Est_Par1& d) {
                     d.Rd_Arq->click();
                     QTest::mouseClick(d.Bt_Ok, Qt::LeftButton);
                 }).then<TForm_Est_Par4>([difference, alpha](TForm_Est_Par4& d) {
                    (difference ? d.Rd_difmed : d.Rd_MCVSa3)->click();
                    d.Ed_Alpha->setText(alpha);
                    QTest::mouseClick(d.Btn_Ok, Qt::LeftButton);
                });
                if (difference)
                    s.then<TForm_Sel_VarClass>([](TForm_Sel_VarClass& d) {
                        d.LstBox_var_name->setCurrentRow(0);
                        QTest::mouseClick(d.Bt_Ok, Qt::LeftButton);
                    });
                s.then<TForm_Est_Desc1>([variables](TForm_Est_Desc1& d) {
                    d.LstBox_var_name->clearSelection();
                    selectItems(d.LstBox_var_name, variables);
                    QTest::mouseClick(d.Bt_Ok, Qt::LeftButton);
                });
            };
        };
        const std::vector<Case> cases = {
            {"média: three clicks, one refused",
             keyboard(&TForm_Est_Par1::Rd_Med,
                      [&](TForm_est_par2& d) {
                          fill(d, {"10", "25", "0.05", "4"});
                          fill(d, {"10", "1", "0.05", "4"}); // refused
                          fill(d, {"10.5", "25", "0.01", "4"});
                      }),
             2, ""},
            {"proporção",
             keyboard(&TForm_Est_Par1::Rd_P,
                      [&](TForm_est_par2& d) {
                          fill(d, {"7", "40", "0.10"});
                      }),
             1, ""},
            {"variância",
             keyboard(&TForm_Est_Par1::Rd_var,
                      [&](TForm_est_par2& d) {
                          fill(d, {"2.25", "16"});
                      }),
             1, ""},
            {"desvio padrão",
             keyboard(&TForm_Est_Par1::Rd_S,
                      [&](TForm_est_par2& d) {
                          fill(d, {"1.5", "16", "0.02"});
                      }),
             1, ""},
            {"coeficiente de variação",
             keyboard(&TForm_Est_Par1::Rd_Cv,
                      [&](TForm_est_par2& d) {
                          fill(d, {"0.12", "30"});
                      }),
             1, ""},
            {"diferença de médias: the second click changes one box",
             keyboard(&TForm_Est_Par1::Rd_difmed,
                      [&](TForm_est_par2& d) {
                          fill(d, {"12", "10", "10", "12", "4", "9"});
                          d.Ed_par7->setText("0.01");
                          QTest::mouseClick(d.Bt_Cal_rel, Qt::LeftButton);
                      }),
             2, ""},
            {"arquivo: parâmetros", fromTable(false, "0.10", {"PESO", "ALTURA"}), -1, ""},
            {"arquivo: diferença", fromTable(true, "0.05", {"PESO", "ALTURA"}), -1, ""},
        };
        runCases(w, ui, MenuCommand::Estimacao, cases);
        if (QTest::currentTestFailed())
            return;
        const BatchRun last = savedAnalysisRun(w, ui);
        QCOMPARE(last.file.value("classification").toString(), QStringLiteral("LOTE"));
        QCOMPARE(last.file.value("table").toString().toStdString(), table);

        // A file dialog cancelled after the entry dialog keeps the difference as the saved analysis.
        ModalScript abandoned;
        abandoned
            .then<TForm_Est_Par1>([](TForm_Est_Par1& d) {
                d.Rd_Arq->click();
                QTest::mouseClick(d.Bt_Ok, Qt::LeftButton);
            })
            .then<TForm_Est_Par4>([](TForm_Est_Par4& d) { d.reject(); });
        abandoned.start();
        w.commandAction(MenuCommand::Estimacao)->trigger();
        QVERIFY(abandoned.finished());
        QCOMPARE(savedAnalysisRun(w, ui).out, last.out);
        std::filesystem::remove(table);
    }

    // Every parameter; the hypothesised value is kept between showings and must still be saved.
    void hypothesisTestsRerunFromTheSavedFile() {
        ScriptedInteraction ui;
        TKolpex1 w(ui, programCommands());
        const auto test = [](QRadioButton* TForm_Teste_Hipo1::*radio,
                             std::function<void(TForm_Teste_Hipo2&)> act) -> Session {
            return [radio, act](ModalScript& s) {
                s.then<TForm_Teste_Hipo1>([radio](TForm_Teste_Hipo1& d) {
                     (d.*radio)->click();
                     QTest::mouseClick(d.Bt_Sair_H, Qt::LeftButton);
                 }).then<TForm_Teste_Hipo2>([act](TForm_Teste_Hipo2& d) {
                    act(d);
                    QTest::mouseClick(d.Bt_OK, Qt::LeftButton);
                });
            };
        };
        const auto fill = [](TForm_Teste_Hipo2& d, const QStringList& texts, const char* h0) {
            for (int i = 0; i < texts.size(); ++i)
                d.boxes()[static_cast<std::size_t>(i)]->setText(texts[i]);
            if (h0)
                d.Ed_Hip->setText(h0);
            QTest::mouseClick(d.Bt_Cal_rel, Qt::LeftButton);
        };
        const std::vector<Case> cases = {
            {"média: a refusal, then two hypotheses",
             test(&TForm_Teste_Hipo1::Rd_Med,
                  [&](TForm_Teste_Hipo2& d) {
                      fill(d, {"12", "1", "0.05", "16"}, "10"); // refused
                      fill(d, {"12", "16", "0.05", "16"}, nullptr);
                      fill(d, {"12", "16", "0.01", "16"}, "11");
                  }),
             2, ""},
            {"proporção",
             test(&TForm_Teste_Hipo1::Rd_P,
                  [&](TForm_Teste_Hipo2& d) {
                      fill(d, {"30", "100", "0.05"}, "0.2");
                      fill(d, {"30", "100", "0.05"}, "0.25");
                  }),
             2, ""},
            // Ho still reads "0.25" from the proportion test.
            {"variância with the hypothesis left from before",
             test(&TForm_Teste_Hipo1::Rd_var,
                  [&](TForm_Teste_Hipo2& d) {
                      fill(d, {"6.5", "20", "0.05"}, nullptr);
                      fill(d, {"6.5", "20", "0.05"}, "4");
                  }),
             2, ""},
            {"diferença de médias",
             test(&TForm_Teste_Hipo1::Rd_difmed,
                  [&](TForm_Teste_Hipo2& d) {
                      fill(d, {"12", "10", "10", "12", "4", "9", "0.05"}, "0");
                      fill(d, {"12", "10", "10", "12", "4", "9", "0.05"}, "1.5");
                  }),
             2, ""},
        };
        runCases(w, ui, MenuCommand::TestesHipoteses, cases);
    }
};

QTEST_MAIN(SavedAnalysesTest)
#include "SavedAnalysesTest.moc"
