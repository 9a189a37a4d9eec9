// The "&Anava" command as a person runs it: the model typed in the model dialog, an option, a
// response and a transformation chosen, and the report that comes out; then the ways the chain
// stops, each with its message and with what the user sees afterwards.

#include "AnovaUiTestSupport.h"

#include "anova/AnovaMessages.h"
#include "anova/ui/TForm_Anova1.h"
#include "anova/ui/TForm_Op_VA.h"
#include "anova/ui/TForm_Opcao.h"
#include "anova/ui/TForm_Sel_Transf.h"
#include "anova/ui/TForm_VarToAnal.h"
#include "anova/ui/TForm_modelo.h"
#include "anova_followup/FollowUpDispatcher.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace kolpex;
namespace msg = kolpex::anova_msg;

namespace {

// Opens the table through "Abrir arquivo" and types the lines, each ended with Enter.
void typeModel(TForm_modelo& d, const QStringList& lines) {
    d.Bt_Abrir->click();
    for (const QString& line : lines) {
        d.Edit_FV->setText(line);
        QTest::keyClick(d.Edit_FV, Qt::Key_Return);
    }
    d.Bt_fim->click();
}

// The chain for a one-line model on `example`, choosing `response` with no option and no
// transformation.
void simpleChain(ModalScript& script, const QStringList& lines, const QString& response) {
    script.then<TForm_modelo>([lines](TForm_modelo& d) { typeModel(d, lines); })
        .then<TForm_Anova1>([](TForm_Anova1& d) { d.Bt_Ok->click(); })
        .then<TForm_VarToAnal>([response](TForm_VarToAnal& d) {
            clickItem(d.LB_Arquivo, response);
            d.Bt_Finalizar->click();
        });
}

// The log line of "Fim" answered Yes.
QString finishedYes() {
    return "question: " + QString::fromUtf8(msg::kFinishQuestion) + " -> yes";
}

} // namespace

class AnavaChainTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The factorial example (LA, TENSAO and their interaction; a Tukey option on the interaction
    // broken down by TENSAO; QUEBRAS with its square root) gives, byte for byte, the report its
    // analysis file gives; the report window is shown and the working file is gone.
    void wholeChainWritesTheFactorialReport() {
        copyExample(QStringLiteral("fatorial.db"));
        AnavaBench b;
        b.ui.queueText("fatorial.db");
        ModalScript script;
        script
            .then<TForm_modelo>([](TForm_modelo& d) {
                d.Bt_Abrir->click();
                QCOMPARE(d.LB_Var->count(), 3);
                clickItem(d.LB_Var, QStringLiteral("LA"));
                d.Bt_Adicionar->click();
                clickItem(d.LB_Var, QStringLiteral("TENSAO"));
                d.Bt_Adicionar->click();
                clickItem(d.LB_Var, QStringLiteral("LA"));
                d.Bt_Vezes->click();
                clickItem(d.LB_Var, QStringLiteral("TENSAO"));
                QCOMPARE(d.Edit_FV->text(), QStringLiteral("LA*TENSAO"));
                QTest::keyClick(d.Edit_FV, Qt::Key_Return);
                QCOMPARE(d.LB_Anova->count(), 3);
                d.Bt_fim->click();
            })
            .then<TForm_Anova1>([](TForm_Anova1& d) {
                QCOMPARE(d.LB_Anova->count(), 3);
                afterStep(&d, [&d] {
                    clickItem(d.LB_Anova, QStringLiteral("LA*TENSAO")); // opens the option dialog
                    d.Bt_Ok->click();
                });
            })
            .then<TForm_Opcao>([](TForm_Opcao& d) {
                QCOMPARE(d.Lb_FV->text(), QStringLiteral("FV: LA*TENSAO"));
                QVERIFY(d.LB_Fatores->isVisible());
                clickItem(d.LB_Fatores, QStringLiteral("TENSAO"));
                d.RB_Teste[1]->click();
                d.Bt_Ok->click();
            })
            .then<TForm_VarToAnal>([](TForm_VarToAnal& d) {
                clickItem(d.LB_Arquivo, QStringLiteral("QUEBRAS"));
                QCOMPARE(d.Lb_Contador->text(), QStringLiteral("N. variáveis: 1"));
                d.Bt_Finalizar->click();
            })
            .then<TForm_Sel_Transf>([](TForm_Sel_Transf& d) {
                afterStep(&d, [&d] {
                    clickItem(d.LB_Variaveis, QStringLiteral("QUEBRAS")); // opens the transformation choice
                    d.Bt_Finalizar->click();
                });
            })
            .then<TForm_Op_VA>([](TForm_Op_VA& d) {
                QCOMPARE(d.Lb_Variavel->text(), QStringLiteral("QUEBRAS"));
                d.RB_Transf[1]->click(); // "X^0.5"
                d.Bt_Ok->click();
            });
        script.start();
        QVERIFY(b.chain.run(b.report, b.startup, MakeFollowUpRunner()));
        QVERIFY(script.finished());

        const OptionSlot& slot = b.state.lines[2].slots[0];
        QCOMPARE(b.state.lines[2].optionCount, 1);
        QCOMPARE(slot.test, TestCode::Tukey);
        QCOMPARE(slot.breakdownFactor, 2);
        QCOMPARE(double(slot.alpha), 0.05);
        QVERIFY(b.report.isVisible());
        QCOMPARE(
            QString::fromStdString(b.report.document().text()),
            QString::fromStdString(readText(KOLPEX_SOURCE_DIR "/tests/golden/anava_fatorial/esperado.txt")));
        QCOMPARE(logOf(b.ui), QStringList{finishedYes()});
        QVERIFY(!QFile::exists(kWorkingFile));
    }

    // Abandoning the model dialog, by its Esc question or by closing it, shows nothing and leaves
    // no working file; the dialogs after it never open.
    void abandoningTheModelDialogShowsNoReport() {
        copyExample(QStringLiteral("dic.db"));
        for (const bool byEscape : {true, false}) {
            AnavaBench b;
            b.ui.queueText("dic.db");
            b.ui.setAnswer(msg::kAbandonAnavaQuestion, Answer::Yes);
            b.ui.setAnswer(msg::kAbandonAnalysisQuestion, Answer::Ok);
            ModalScript script;
            script.then<TForm_modelo>([byEscape](TForm_modelo& d) {
                d.Bt_Abrir->click();
                d.Edit_FV->setText(QStringLiteral("GRUPO"));
                d.Bt_Adicionar->click();
                if (byEscape)
                    QTest::keyClick(d.Edit_FV, Qt::Key_Escape);
                else
                    d.close();
            });
            script.start();
            QVERIFY(!b.chain.run(b.report, b.startup));
            QVERIFY(script.finished());
            QVERIFY(b.state.abandoned);
            QVERIFY(!b.report.isVisible());
            QVERIFY(!QFile::exists(kWorkingFile));
            const QString asked =
                byEscape ? "question: " + QString::fromUtf8(msg::kAbandonAnavaQuestion) + " -> yes"
                         : "question: " + QString::fromUtf8(msg::kAbandonAnalysisQuestion) + " -> ok";
            QCOMPARE(logOf(b.ui), QStringList{asked});
        }
    }

    // A line refused when it is added (a repeated line, a repeated factor, a misspelt column) is
    // named and left in the entry box; the user corrects it and the analysis goes on with every
    // choice made.
    void aRefusedLineIsCorrectedAndTheChainGoesOn() {
        copyExample(QStringLiteral("dic.db"));
        AnavaBench b;
        b.ui.queueText("dic.db");
        ModalScript script;
        script
            .then<TForm_modelo>([](TForm_modelo& d) {
                d.Bt_Abrir->click();
                for (const QString& line : {QStringLiteral("GRUPO"), QStringLiteral("GRUPO"),
                                            QStringLiteral("GRUPO*GRUPO"), QStringLiteral("GRUP")}) {
                    d.Edit_FV->setText(line);
                    QTest::keyClick(d.Edit_FV, Qt::Key_Return);
                    QCOMPARE(d.LB_Anova->count(), 1);
                }
                QCOMPARE(d.Edit_FV->text(), QStringLiteral("GRUP")); // kept for the correction
                d.Edit_FV->clear();
                d.Bt_fim->click();
            })
            .then<TForm_Anova1>([](TForm_Anova1& d) { d.Bt_Ok->click(); })
            .then<TForm_VarToAnal>([](TForm_VarToAnal& d) {
                clickItem(d.LB_Arquivo, QStringLiteral("PESO"));
                d.Bt_Finalizar->click();
            })
            .then<TForm_Sel_Transf>([](TForm_Sel_Transf& d) { d.Bt_Finalizar->click(); });
        script.start();
        QVERIFY(b.chain.run(b.report, b.startup));
        QVERIFY(script.finished());
        QCOMPARE(logOf(b.ui), (QStringList{warningLine(std::string(msg::kDuplicatePrefix) + "GRUPO\rGRUPO!"),
                                           warningLine("Erro: fator repetido (GRUPO) em, \rGRUPO*GRUPO!"),
                                           warningLine("Erro: a tabela não tem a coluna GRUP, em \rGRUP!"),
                                           finishedYes()}));
        QVERIFY(b.report.isVisible());
        QVERIFY(b.report.document().text().find("TABELA DE ANÁLISE DE VARIÂNCIA") != std::string::npos);
    }

    // The table open in the data manager is the one analysed: its columns are listed when the
    // model dialog opens, and the report names it, without "Abrir arquivo".
    void theOpenTableIsAnalysed() {
        copyExample(QStringLiteral("dic.db"));
        AnavaBench b;
        b.table.open("dic.db");
        ModalScript script;
        script
            .then<TForm_modelo>([](TForm_modelo& d) {
                QStringList columns;
                for (int i = 0; i < d.LB_Var->count(); ++i)
                    columns << d.LB_Var->item(i)->text();
                QCOMPARE(columns, (QStringList{QStringLiteral("GRUPO"), QStringLiteral("PESO")}));
                clickItem(d.LB_Var, QStringLiteral("GRUPO"));
                d.Bt_Adicionar->click();
                d.Bt_fim->click();
            })
            .then<TForm_Anova1>([](TForm_Anova1& d) { d.Bt_Ok->click(); })
            .then<TForm_VarToAnal>([](TForm_VarToAnal& d) {
                clickItem(d.LB_Arquivo, QStringLiteral("PESO"));
                d.Bt_Finalizar->click();
            })
            .then<TForm_Sel_Transf>([](TForm_Sel_Transf& d) { d.Bt_Finalizar->click(); });
        script.start();
        QVERIFY(b.chain.run(b.report, b.startup));
        QVERIFY(script.finished());
        QCOMPARE(logOf(b.ui), QStringList{finishedYes()});
        const std::string text = b.report.document().text();
        QCOMPARE(text.rfind("Arquivo analisado:\r\n\r\ndic.db\r\n\r\n", 0), 0u);
        QVERIFY(text.find(" Variável analisada: PESO") != std::string::npos);
    }

    // A table of 61 columns is refused when the working file is written: the report window shows
    // the file's name and nothing else, and no working file is left behind.
    void sixtyOneColumnsAreRefused() {
        std::vector<ColumnDef> columns;
        for (int c = 1; c <= 61; ++c)
            columns.push_back({"C" + std::to_string(c), ColumnType::Numeric, 30});
        std::vector<std::vector<Cell>> rows;
        for (int r = 0; r < 4; ++r)
            rows.emplace_back(61, Cell{double(r % 2 + 1)});
        writeTable("largo.db", columns, rows);

        AnavaBench b;
        b.ui.queueText("largo.db");
        ModalScript script;
        simpleChain(script, {"C1"}, QStringLiteral("C61"));
        script.then<TForm_Sel_Transf>([](TForm_Sel_Transf& d) { d.Bt_Finalizar->click(); });
        script.start();
        QVERIFY(b.chain.run(b.report, b.startup));
        QVERIFY(script.finished());
        QCOMPARE(logOf(b.ui), (QStringList{finishedYes(), warningLine(msg::kTooManyColumns)}));
        QVERIFY(b.report.isVisible());
        QCOMPARE(QString::fromStdString(b.report.document().text()),
                 QStringLiteral("Arquivo analisado:\r\n\r\nlargo.db\r\n\r\n"));
        QVERIFY(!QFile::exists(kWorkingFile));
    }

    // The logarithm of a response holding a zero is refused for that analysis only: the
    // untransformed response and its square root are still reported.
    void logarithmOfZeroSkipsOnlyThatAnalysis() {
        // A: 1 1 2 2, Y: 0 2 4 6. SS_A = 2·(1−3)² + 2·(5−3)² = 16; residual (0−1)²+(2−1)²+(4−5)²+(6−5)² = 4.
        writeTable("zero.db", {{"A", ColumnType::Numeric, 30}, {"Y", ColumnType::Numeric, 30}},
                   {{1.0, 0.0}, {1.0, 2.0}, {2.0, 4.0}, {2.0, 6.0}});
        AnavaBench b;
        b.ui.queueText("zero.db");
        ModalScript script;
        simpleChain(script, {"A"}, QStringLiteral("Y"));
        script
            .then<TForm_Sel_Transf>([](TForm_Sel_Transf& d) {
                afterStep(&d, [&d] {
                    clickItem(d.LB_Variaveis, QStringLiteral("Y"));
                    clickItem(d.LB_Variaveis, QStringLiteral("Y"));
                    d.Bt_Finalizar->click();
                });
            })
            .then<TForm_Op_VA>([](TForm_Op_VA& d) {
                d.RB_Transf[4]->click(); // "Log (  X )"
                d.Bt_Ok->click();
            })
            .then<TForm_Op_VA>([](TForm_Op_VA& d) {
                d.RB_Transf[1]->click(); // "X^0.5"
                d.Bt_Ok->click();
            });
        script.start();
        QVERIFY(b.chain.run(b.report, b.startup));
        QVERIFY(script.finished());
        QCOMPARE(logOf(b.ui), (QStringList{finishedYes(), warningLine(msg::kIllegalTransformation)}));
        const QString text = QString::fromStdString(b.report.document().text());
        QCOMPARE(text.count(QStringLiteral("TABELA DE ANÁLISE DE VARIÂNCIA")), 2);
        QVERIFY(text.contains(QStringLiteral("Variável sem transformação ( Y )")));
        QVERIFY(text.contains(QStringLiteral("Raiz quadrada - SQRT ( Y )")));
        QVERIFY(!text.contains(QStringLiteral("Log10 ( Y )")));
        QVERIFY(text.contains(QStringLiteral("A                       1          16.000000")));
        QVERIFY(text.contains(QStringLiteral("erro                    2           4.000000")));
        QVERIFY(!QFile::exists(kWorkingFile));
    }
};

int runAnavaChainTest(int argc, char** argv) {
    AnavaChainTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "AnavaChainTest.moc"
