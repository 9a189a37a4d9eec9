// "&Regressão linear" and "Se&leção de modelos" through the main window as a person uses them: the
// table opened from the model dialog, terms built from column clicks and typing, responses chosen,
// options or method picked. Each report must be the one the batch command prints for the same
// request (which the golden tests check against independently derived reports), and each refusal
// must show the same messages as the batch command.

#include "../calculators_ui/ModalScript.h"
#include "../support/SavedAnalysis.h"

#include "app/ProgramWindows.h"
#include "batch/BatchRunner.h"
#include "core/ScriptedInteraction.h"
#include "regression/ui/RegressionDialogs.h"
#include "shell/ui/TFormNotaRich.h"
#include "shell/ui/TKolpex1.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using namespace kolpex;

namespace {

const std::string kExamples = std::string(KOLPEX_SOURCE_DIR) + "/examples/regression";

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A private copy of the example table, so that opening it from the window cannot touch the example.
std::string tableCopy() {
    const std::string path = std::filesystem::absolute("regressao_ui.db").string();
    std::filesystem::copy_file(kExamples + "/dados.db", path,
                               std::filesystem::copy_options::overwrite_existing);
    return path;
}

struct BatchRun {
    std::string out;
    std::string err; // one message per line, as the window's interaction logs them
};

BatchRun batchFile(const std::string& example) {
    std::ostringstream out, err;
    batch::runAnalysisFile(kExamples + "/" + example, 1, out, err);
    return {out.str(), err.str()};
}

BatchRun batchText(const std::string& json) {
    std::ostringstream out, err;
    batch::runAnalysisText(json, kExamples, 1, out, err);
    return {out.str(), err.str()};
}

using test::savedAnalysisRun;

std::string logText(const ScriptedInteraction& ui) {
    std::string out;
    for (const std::string& line : ui.log())
        out += line + "\n";
    return out;
}

QListWidgetItem* itemNamed(QListWidget* list, const QString& text) {
    const auto found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

void clickItem(QListWidget* list, const QString& text) {
    QListWidgetItem* item = itemNamed(list, text);
    QVERIFY2(item, qPrintable(text));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

void typeTerm(TRL1& d, const QString& text) {
    QTest::keyClicks(d.Ed_Termo, text);
    QTest::keyClick(d.Ed_Termo, Qt::Key_Return);
}

void chooseResponses(TRL1& d, const QStringList& names) {
    for (const QString& name : names)
        if (QListWidgetItem* item = itemNamed(d.LB_V_A, name))
            item->setSelected(true);
}

// The model of the example analysis files, partly by clicking column names into the term editor.
// Also records what the dialog shows along the way.
void enterExampleModel(TRL1& d, QStringList& seen) {
    QTest::mouseClick(d.Bt_arq, Qt::LeftButton);
    for (int i = 0; i < d.LsB_V_A->count(); ++i)
        seen << d.LsB_V_A->item(i)->text();
    clickItem(d.LsB_V_A, "X1");
    QTest::keyClick(d.Ed_Termo, Qt::Key_Return);
    typeTerm(d, "X2");
    clickItem(d.LsB_V_A, "X1");
    QTest::keyClicks(d.Ed_Termo, "*");
    clickItem(d.LsB_V_A, "X2");
    QTest::keyClick(d.Ed_Termo, Qt::Key_Return);
    typeTerm(d, "X3");
    QTest::mouseClick(d.Remover, Qt::LeftButton); // the last line added is the selected one
    QTest::keyClick(d.Ed_Termo, Qt::Key_Return);  // an empty editor adds nothing
    typeTerm(d, "(X3-10)/2");
    typeTerm(d, "X1^2");
    seen << d.Lb_contador->text();
    chooseResponses(d, {"Y"});
}

} // namespace

class RegressionWindowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every box ticked: the report of the example with every option, in the start-up window, which
    // held older text and is shown; the table is closed afterwards.
    void regressionWithEveryOption() {
        const std::string path = tableCopy();
        ScriptedInteraction ui;
        ui.queueText(path);
        TKolpex1 w(ui, programCommands());
        QCOMPARE(w.commandAction(MenuCommand::RegressaoLinear)->text(), QStringLiteral("&Regressão linear"));
        w.startupReport()->document().append("texto anterior\r\n");
        QStringList seen;
        QStringList boxes;
        ModalScript script;
        script
            .then<TRL1>([&](TRL1& d) {
                seen << d.windowTitle() << d.Lb_V_A->text() << d.Bt_arq->text() << d.Remover->text()
                     << d.Limpar->text() << d.Ajustar->text() << d.bt_help->text();
                enterExampleModel(d, seen);
                QTest::mouseClick(d.Ajustar, Qt::LeftButton);
            })
            .then<TRL3>([&](TRL3& d) {
                boxes << d.windowTitle() << d.Continuar->text();
                for (QCheckBox* box : {d.SqpI, d.sqpII, d.R2par, d.xx, d.xxi, d.PR, d.best}) {
                    boxes << box->text() + (box->isChecked() ? "=1" : "=0");
                    box->setChecked(true);
                }
                QTest::mouseClick(d.Continuar, Qt::LeftButton);
            });
        script.start();
        w.commandAction(MenuCommand::RegressaoLinear)->trigger();
        QVERIFY(script.finished());
        QCOMPARE(seen,
                 (QStringList{"Modelo", "Escolha as variáveis para analisar:", "Arquivo", "Remover", "Limpar",
                              "Ajustar", "Auxílio", "Lote", "X1", "X2", "X3", "Y", "N. termos: 5"}));
        QCOMPARE(boxes, (QStringList{"Opções", "Continuar", "Soma de quadrados tipo I=0",
                                     "Soma de quadrados tipo II=0", "R^2 parciais e semi-parciais=0", "X'X=0",
                                     "X'X inversa=0", "Valores preditos e residuais=0",
                                     "Coeficientes padronizados=0"}));
        QCOMPARE(logText(ui), std::string());
        const BatchRun batch = batchFile("regressao.json");
        QCOMPARE(batch.err, std::string());
        QCOMPARE(w.startupReport()->document().text(), batch.out);
        QCOMPARE(batch.out,
                 fileText(std::string(KOLPEX_SOURCE_DIR) + "/tests/golden/regressao_completa/esperado.txt"));
        QVERIFY(w.startupReport()->isVisible());
        QVERIFY(!w.currentTable().isOpen());
        QCOMPARE(savedAnalysisRun(w, ui).out, batch.out);
        std::filesystem::remove(path);
    }

    // The three methods in turn through the same dialogs: the selection dialog comes back on
    // "Backward" with only its level shown, each method shows its levels, and each report is the
    // batch command's for the example of that method.
    void selectionByEachMethod() {
        const std::string path = tableCopy();
        ScriptedInteraction ui;
        TKolpex1 w(ui, programCommands());
        QCOMPARE(w.commandAction(MenuCommand::SelecaoModelos)->text(), QStringLiteral("Se&leção de modelos"));
        const struct {
            const char* example;
            const char* golden;
            int radio; // 0 backward, 1 forward, 2 stepwise
            QStringList levels;
            QStringList finalModel; // the last model of the golden report
        } methods[] = {
            {"selecao_backward.json",
             "backward",
             0,
             {"Nível de significância de permanência"},
             {"X1", "X2", "X1*X2", "X1^2"}},
            {"selecao_forward.json",
             "forward",
             1,
             {"Nível de significância de entrada"},
             {"X1*X2", "X1", "X1^2", "X2"}},
            {"selecao_stepwise.json",
             "stepwise",
             2,
             {"Nível de significância de permanência", "Nível de significância de entrada"},
             {"X1*X2", "X1", "X1^2", "X2"}},
        };
        for (const auto& m : methods) {
            ui.queueText(path);
            QStringList seen, opening, shown;
            ModalScript script;
            script
                .then<TRL1>([&](TRL1& d) {
                    seen << QString::number(d.LB_modelo->count()) << QString::number(d.LsB_V_A->count());
                    enterExampleModel(d, seen);
                    QTest::mouseClick(d.Ajustar, Qt::LeftButton);
                })
                .then<TRL5>([&](TRL5& d) {
                    opening << d.windowTitle() << d.findChild<QGroupBox*>()->title() << d.Ok->text()
                            << d.rd_back->text() << d.rd_forw->text() << d.Rd_sw->text()
                            << QString::number(d.rd_back->isChecked());
                    for (QLabel* label : {d.Lb_alfa_p, d.Lb_alfa_e})
                        if (label->isVisibleTo(&d))
                            opening << label->text();
                    QRadioButton* radios[] = {d.rd_back, d.rd_forw, d.Rd_sw};
                    radios[m.radio]->click();
                    for (QLabel* label : {d.Lb_alfa_p, d.Lb_alfa_e})
                        if (label->isVisibleTo(&d) && label->buddy()->isVisibleTo(&d))
                            shown << label->text();
                    d.Ed_alfa_e->setText("0.10");
                    d.Ed_alfa_p->setText("0.05");
                    QTest::mouseClick(d.Ok, Qt::LeftButton);
                });
            script.start();
            w.commandAction(MenuCommand::SelecaoModelos)->trigger();
            QVERIFY2(script.finished(), m.example);
            // Every showing starts with empty lists: the table is opened each time.
            QCOMPARE(seen.mid(0, 2), (QStringList{"0", "0"}));
            QCOMPARE(opening,
                     (QStringList{"Opção de seleção", "Opção de seleção de modelo", "Ok", "Backward",
                                  "Forward", "Stepwise", "1", "Nível de significância de permanência"}));
            QCOMPARE(shown, m.levels);
            const BatchRun batch = batchFile(m.example);
            QCOMPARE(logText(ui), batch.err);
            QCOMPARE(w.startupReport()->document().text(), batch.out);
            QCOMPARE(batch.out, fileText(std::string(KOLPEX_SOURCE_DIR) + "/tests/golden/regressao_" +
                                         m.golden + "/esperado.txt"));
            QVERIFY(!w.currentTable().isOpen());
            QCOMPARE(savedAnalysisRun(w, ui).out, batch.out);
            // The model list is left holding the final model, with its counter.
            const TRL1* model = w.findChild<TRL1*>(QString(), Qt::FindDirectChildrenOnly);
            QVERIFY(model);
            QStringList finalModel;
            for (int i = 0; i < model->LB_modelo->count(); ++i)
                finalModel << model->LB_modelo->item(i)->text();
            QCOMPARE(finalModel, m.finalModel);
            QCOMPARE(model->Lb_contador->text(),
                     QStringLiteral("N. termos: ") + QString::number(finalModel.size()));
        }
        std::filesystem::remove(path);
    }

    // What the model dialog refuses is said while it stays open with everything typed, for the user
    // to correct and go on: no table, no term, no response, and a term checked as it is added (named
    // in the message and left in the editor). Nothing runs until the model can be fitted.
    void modelDialogRefusalsKeepWhatWasTyped() {
        const std::string path = tableCopy();
        ScriptedInteraction ui;
        TKolpex1 w(ui, programCommands());
        w.startupReport()->document().setText("texto anterior\r\n");
        QStringList log;
        const auto take = [&] {
            for (const std::string& line : ui.log())
                log << QString::fromStdString(line);
            ui.clearLog();
        };
        QStringList model;
        ui.queueText(path);
        ModalScript script;
        script
            .then<TRL1>([&](TRL1& d) {
                typeTerm(d, "X1");
                QTest::mouseClick(d.Ajustar, Qt::LeftButton); // no table yet
                QVERIFY(d.isVisible());
                take();
                QTest::mouseClick(d.Bt_arq, Qt::LeftButton);
                QTest::mouseClick(d.Limpar, Qt::LeftButton);
                chooseResponses(d, {"Y"});
                QTest::mouseClick(d.Ajustar, Qt::LeftButton); // no term
                QVERIFY(d.isVisible());
                take();
                for (const char* bad : {"X1+", "X1)*X2", "X1*Peso", "Lote"}) {
                    typeTerm(d, bad);
                    QCOMPARE(d.Ed_Termo->text(), QString::fromUtf8(bad));
                    QCOMPARE(d.LB_modelo->count(), 0);
                    take();
                    d.Ed_Termo->clear();
                }
                typeTerm(d, "X1");
                typeTerm(d, "X1*X2");
                QCOMPARE(d.Lb_contador->text(), QStringLiteral("N. termos: 2"));
                d.LB_V_A->clearSelection();
                QTest::mouseClick(d.Ajustar, Qt::LeftButton); // no response
                QVERIFY(d.isVisible());
                take();
                chooseResponses(d, {"Y"});
                for (int i = 0; i < d.LB_modelo->count(); ++i)
                    model << d.LB_modelo->item(i)->text();
                QTest::mouseClick(d.Ajustar, Qt::LeftButton);
            })
            .then<TRL3>([](TRL3& d) { QTest::mouseClick(d.Continuar, Qt::LeftButton); });
        script.start();
        w.commandAction(MenuCommand::RegressaoLinear)->trigger();
        QVERIFY(script.finished());
        QCOMPARE(
            log,
            (QStringList{
                "warning: Arquivo não foi ativado!",
                "error: O modelo não tem nenhum termo.",
                "error: Termo b(  1) \"X1+\": Erro de sintaxe. O termo não pode ser calculado em "
                "nenhuma linha da tabela.",
                "error: Termo b(  1) \"X1)*X2\": Erro na colocacao de parenteses. O termo não pode ser "
                "calculado em nenhuma linha da tabela.",
                "error: Termo b(  1) \"X1*Peso\": o nome \"Peso\" não corresponde a nenhuma coluna da "
                "tabela.",
                "error: Termo b(  1) \"Lote\": a coluna \"Lote\" é de texto e não pode entrar num termo.",
                "error: Escolha ao menos uma variável para analisar na lista \"Escolha as variáveis "
                "para analisar:\".",
            }));
        QCOMPARE(model, (QStringList{"X1", "X1*X2"}));
        const BatchRun batch = batchText(
            R"j({"analysis":"regressao","table":"dados.db","responses":["Y"],"terms":["X1","X1*X2"]})j");
        QCOMPARE(batch.err, std::string());
        QCOMPARE(w.startupReport()->document().text(), batch.out);
        std::filesystem::remove(path);
    }

    // What the analysis refuses shows the batch command's messages and report; the model typed is
    // offered again at the next showing, for correcting.
    void analysisRefusalsKeepTheModel() {
        const std::string path = tableCopy();
        const struct {
            const char* name;
            QStringList terms;
            QStringList responses;
            const char* json;
        } cases[] = {
            {"divisão por zero",
             {"X2", "1/(X1-4)"},
             {"Y"},
             R"j({"analysis":"regressao","table":"dados.db","responses":["Y"],"terms":["X2","1/(X1-4)"]})j"},
            {"valor grande demais",
             {"X1^1000"},
             {"Y"},
             R"j({"analysis":"regressao","table":"dados.db","responses":["Y"],"terms":["X1^1000"]})j"},
            {"resposta de texto e numérica",
             {"X1"},
             {"Lote", "Y"},
             R"j({"analysis":"regressao","table":"dados.db","responses":["Lote","Y"],"terms":["X1"]})j"},
        };
        ScriptedInteraction ui;
        TKolpex1 w(ui, programCommands());
        for (const auto& c : cases) {
            ui.clearLog();
            w.startupReport()->hide();
            ui.queueText(path);
            ModalScript script;
            script
                .then<TRL1>([&](TRL1& d) {
                    QTest::mouseClick(d.Bt_arq, Qt::LeftButton);
                    QTest::mouseClick(d.Limpar, Qt::LeftButton);
                    for (const QString& term : c.terms)
                        typeTerm(d, term);
                    chooseResponses(d, c.responses);
                    QTest::mouseClick(d.Ajustar, Qt::LeftButton);
                })
                .then<TRL3>([](TRL3& d) { QTest::mouseClick(d.Continuar, Qt::LeftButton); });
            script.start();
            w.commandAction(MenuCommand::RegressaoLinear)->trigger();
            QVERIFY2(script.finished(), c.name);
            QVERIFY2(!w.currentTable().isOpen(), c.name);
            const BatchRun batch = batchText(c.json);
            QVERIFY2(!batch.err.empty(), c.name);
            QCOMPARE(logText(ui), batch.err);
            QCOMPARE(w.startupReport()->document().text(), batch.out);
            QVERIFY2(w.startupReport()->isVisible(), c.name);
            // Shown again, the model is there as typed; the table is opened again.
            QStringList again;
            ModalScript next;
            next.then<TRL1>([&](TRL1& d) {
                for (int i = 0; i < d.LB_modelo->count(); ++i)
                    again << d.LB_modelo->item(i)->text();
                again << d.Lb_contador->text() << QString::number(d.LsB_V_A->count());
                d.reject();
            });
            next.start();
            w.commandAction(MenuCommand::RegressaoLinear)->trigger();
            QVERIFY2(next.finished(), c.name);
            QCOMPARE(again, QStringList(c.terms)
                                << QStringLiteral("N. termos: ") + QString::number(c.terms.size())
                                << QStringLiteral("0"));
        }
        std::filesystem::remove(path);
    }

    // A level that is no probability is refused in the selection dialog, naming the box and keeping
    // the text; "0,10" is the same level as "0.10"; closing the dialog runs nothing and keeps the model.
    void selectionLevels() {
        const std::string path = tableCopy();
        ScriptedInteraction ui;
        TKolpex1 w(ui, programCommands());
        QStringList seen;
        ui.queueText(path);
        ModalScript script;
        script
            .then<TRL1>([&](TRL1& d) {
                QTest::mouseClick(d.Bt_arq, Qt::LeftButton);
                typeTerm(d, "X1");
                typeTerm(d, "X1*X2");
                chooseResponses(d, {"Y"});
                QTest::mouseClick(d.Ajustar, Qt::LeftButton);
            })
            .then<TRL5>([&](TRL5& d) {
                d.Rd_sw->click();
                d.Ed_alfa_e->setText("abc");
                d.Ed_alfa_p->setText("0,05");
                QTest::mouseClick(d.Ok, Qt::LeftButton);
                QVERIFY(d.isVisible());
                seen << d.Ed_alfa_e->text();
                d.Ed_alfa_e->setText("0,10");
                d.Ed_alfa_p->setText("1,5");
                QTest::mouseClick(d.Ok, Qt::LeftButton);
                QVERIFY(d.isVisible());
                d.Ed_alfa_p->setText("0,05");
                QTest::mouseClick(d.Ok, Qt::LeftButton);
            });
        script.start();
        w.commandAction(MenuCommand::SelecaoModelos)->trigger();
        QVERIFY(script.finished());
        QCOMPARE(seen, QStringList{"abc"});
        QCOMPARE(
            ui.log(),
            (std::vector<std::string>{
                "error: O nível de significância de entrada deve ser um número entre 0 e 1 (\"abc\").",
                "error: O nível de significância de permanência deve ser um número entre 0 e 1 (\"1,5\")."}));
        const BatchRun comma =
            batchText(R"j({"analysis":"selecao","table":"dados.db","responses":["Y"],)j"
                      R"j("terms":["X1","X1*X2"],"method":"stepwise","alpha_entrada":"0,10",)j"
                      R"j("alpha_permanencia":"0,05"})j");
        const BatchRun point =
            batchText(R"j({"analysis":"selecao","table":"dados.db","responses":["Y"],)j"
                      R"j("terms":["X1","X1*X2"],"method":"stepwise","alpha_entrada":"0.10",)j"
                      R"j("alpha_permanencia":"0.05"})j");
        QCOMPARE(comma.err, std::string());
        QCOMPARE(w.startupReport()->document().text(), comma.out);
        // The levels are quoted as typed; otherwise the report is the one with points.
        std::string pointed = comma.out;
        for (const auto& [from, to] : {std::pair<std::string, std::string>{"0,10", "0.10"}, {"0,05", "0.05"}})
            for (std::size_t at = pointed.find(from); at != std::string::npos; at = pointed.find(from))
                pointed.replace(at, from.size(), to);
        QCOMPARE(pointed, point.out);

        // Closing the selection dialog runs nothing; the model comes back at the next showing.
        ui.clearLog();
        ui.queueText(path);
        w.startupReport()->document().setText("texto anterior\r\n");
        QStringList again;
        ModalScript closed;
        closed
            .then<TRL1>([&](TRL1& d) {
                QTest::mouseClick(d.Bt_arq, Qt::LeftButton);
                QTest::mouseClick(d.Limpar, Qt::LeftButton);
                typeTerm(d, "X2");
                chooseResponses(d, {"Y"});
                QTest::mouseClick(d.Ajustar, Qt::LeftButton);
            })
            .then<TRL5>([](TRL5& d) { d.reject(); })
            .then<TRL1>([&](TRL1& d) {
                for (int i = 0; i < d.LB_modelo->count(); ++i)
                    again << d.LB_modelo->item(i)->text();
                d.reject();
            });
        closed.start();
        w.commandAction(MenuCommand::SelecaoModelos)->trigger();
        w.commandAction(MenuCommand::SelecaoModelos)->trigger();
        QVERIFY(closed.finished());
        QCOMPARE(again, QStringList{"X2"});
        QCOMPARE(w.startupReport()->document().text(), std::string("texto anterior\r\n"));
        QVERIFY(ui.log().empty());
        std::filesystem::remove(path);
    }

    // The model list's own buttons and the counter; closing the dialog runs nothing.
    void modelListEditing() {
        ScriptedInteraction ui;
        TKolpex1 w(ui, programCommands());
        w.startupReport()->document().setText("texto anterior\r\n");
        QStringList counts;
        ModalScript script;
        script.then<TRL1>([&](TRL1& d) {
            typeTerm(d, "A");
            typeTerm(d, "B");
            typeTerm(d, "C");
            d.LB_modelo->setCurrentRow(0);
            QTest::mouseClick(d.Remover, Qt::LeftButton);
            counts << d.Lb_contador->text();
            for (int i = 0; i < d.LB_modelo->count(); ++i)
                counts << d.LB_modelo->item(i)->text();
            QTest::mouseClick(d.Limpar, Qt::LeftButton);
            counts << d.Lb_contador->text() << QString::number(d.LB_modelo->count());
            d.reject();
        });
        script.start();
        w.commandAction(MenuCommand::RegressaoLinear)->trigger();
        QVERIFY(script.finished());
        QCOMPARE(counts, (QStringList{"N. termos: 2", "B", "C", "N. termos: 0", "0"}));
        QVERIFY(ui.log().empty());
        QCOMPARE(w.startupReport()->document().text(), std::string("texto anterior\r\n"));
    }
};

QTEST_MAIN(RegressionWindowsTest)
#include "RegressionWindowsTest.moc"
