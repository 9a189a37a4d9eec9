// Each dialog of the analysis of variance on its own: its checks and messages, what its
// activation resets and what it keeps, driven through its buttons and handlers.

#include "AnovaUiTestSupport.h"

#include "anova/AnovaMessages.h"
#include "anova/ui/TForm_Anova1.h"
#include "anova/ui/TForm_Op_VA.h"
#include "anova/ui/TForm_Opcao.h"
#include "anova/ui/TForm_Reg_OP_Fv.h"
#include "anova/ui/TForm_Sel_Transf.h"
#include "anova/ui/TForm_VarToAnal.h"
#include "anova/ui/TForm_Var_Camp.h"
#include "anova/ui/TForm_modelo.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace kolpex;
namespace msg = kolpex::anova_msg;

namespace {

QString questionLine(const char* text, const char* answer) {
    return "question: " + QString::fromStdString(ScriptedInteraction::oneLine(text)) + " -> " + answer;
}

void addLines(TForm_modelo& d, const QStringList& lines) {
    for (const QString& line : lines) {
        d.Edit_FV->setText(line);
        d.Bt_AdicionarClick();
    }
}

// The table "opcoes.db" with columns A, B, AB, NOME, Y.
void writeOptionsTable() {
    writeTable("opcoes.db",
               {{"A", ColumnType::Numeric, 30},
                {"B", ColumnType::Numeric, 30},
                {"AB", ColumnType::Numeric, 30},
                {"NOME", ColumnType::Text, 30},
                {"Y", ColumnType::Numeric, 30}},
               {{1.0, 1.0, 1.0, std::string("x"), 1.0}});
}

// A finished model as the model dialog leaves it, over the table of writeOptionsTable().
void finishedModel(AnavaBench& b, const QStringList& lines) {
    writeOptionsTable();
    b.ui.queueText("opcoes.db");
    b.chain.Form_modelo->activate(b.report.document());
    b.chain.Form_modelo->Bt_AbrirClick();
    addLines(*b.chain.Form_modelo, lines);
    b.state.finishModel();
}

} // namespace

class AnovaDialogsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void captions() {
        AnavaBench b;
        AnavaChain& c = b.chain;
        const std::vector<std::pair<QDialog*, QString>> rows = {
            {c.Form_modelo, QStringLiteral("TABELA DE ANÁLISE DE VARIÂNCIA")},
            {c.Form_Anova1, QStringLiteral("Opções do quadro da análise de variância")},
            {c.Form_Opcao, QStringLiteral("Escolha a opção da fonte de variação selecionada")},
            {c.Form_Var_Camp, QStringLiteral("Variâncias complexas")},
            {c.Form_Reg_OP_Fv, QStringLiteral("Modelos de Regressão")},
            {c.Form_VarToAnal, QStringLiteral("Variáveis a serem analisadas")},
            {c.Form_Sel_Transf, QStringLiteral("Se desejar, escolha a transformação que lhe convier")},
            {c.Form_Op_VA, QStringLiteral("Opções de transformação")},
        };
        for (const auto& [dialog, caption] : rows) {
            QCOMPARE(dialog->windowTitle(), caption);
            QVERIFY(dialog->isModal());
            QCOMPARE(dialog->parentWidget(), &b.owner);
        }
    }

    // Each line is judged when it is added, against the open table's columns: a refused line is
    // named, stays in the entry box to be corrected and is not added; the lines already added stay.
    void linesAreJudgedWhenAdded() {
        struct Case {
            QStringList lines;
            QStringList warnings;
            QStringList added;
        };
        const std::vector<Case> cases = {
            {{"B", "A(B"}, {warningLine(std::string(msg::kMissingParenthesisPrefix) + "A(B!")}, {"B"}},
            {{"B", "A)"}, {warningLine(std::string(msg::kMissingParenthesisPrefix) + "A)!")}, {"B"}},
            {{"A**B"}, {warningLine(std::string(msg::kDoubleStarPrefix) + "A**B!")}, {}},
            {{"A", "B", "A"}, {warningLine(std::string(msg::kDuplicatePrefix) + "A\rA!")}, {"A", "B"}},
            {{"A", "A*A"}, {warningLine("Erro: fator repetido (A) em, \rA*A!")}, {"A"}},
            {{"A", "A*C"}, {warningLine("Erro: a tabela não tem a coluna C, em \rA*C!")}, {"A"}},
            {{"A", "erro=A*B", "B", "A*B"}, {}, {"A", "erro=A*B", "B", "A*B"}},
        };
        AnavaBench b;
        writeOptionsTable();
        b.ui.queueText("opcoes.db");
        TForm_modelo& d = *b.chain.Form_modelo;
        d.activate(b.report.document());
        d.Bt_AbrirClick();
        for (const Case& c : cases) {
            d.activate(b.report.document());
            QCOMPARE(d.LB_Var->count(), 5); // the open table's columns
            b.ui.clearLog();
            addLines(d, c.lines);
            QCOMPARE(logOf(b.ui), c.warnings);
            QStringList shown;
            for (int i = 0; i < d.LB_Anova->count(); ++i)
                shown << d.LB_Anova->item(i)->text();
            QCOMPARE(shown, c.added);
            QCOMPARE(b.state.lineCount(), int(c.added.size()));
            // The refused text waits in the entry box.
            QCOMPARE(d.Edit_FV->text(), c.warnings.isEmpty() ? QString() : c.lines.last());
        }
    }

    // "Fim" judges the lines again against the table open then, and a fault keeps the dialog and
    // every line for correction, without asking to finish. With no line it says so.
    void finishKeepsEverythingOnAFault() {
        AnavaBench fresh;
        TForm_modelo& e = *fresh.chain.Form_modelo;
        e.activate(fresh.report.document());
        addLines(e, {"A", "C*A"}); // no table open: the names cannot be judged yet
        QCOMPARE(e.LB_Anova->count(), 2);
        writeOptionsTable();
        fresh.ui.queueText("opcoes.db");
        e.Bt_AbrirClick(); // the table has no column C
        fresh.ui.clearLog();
        e.Bt_fimClick();
        QCOMPARE(logOf(fresh.ui), QStringList{warningLine("Erro: a tabela não tem a coluna C, em \rC*A!")});
        QVERIFY(!fresh.state.finished && !fresh.state.abandoned);
        QCOMPARE(e.LB_Anova->count(), 2);
        e.LB_Anova->setCurrentRow(1);
        e.Bt_RemoverClick();
        addLines(e, {"B*A"});
        fresh.ui.setAnswer(msg::kFinishQuestion, Answer::Yes);
        fresh.ui.clearLog();
        e.Bt_fimClick();
        QCOMPARE(logOf(fresh.ui), QStringList{questionLine(msg::kFinishQuestion, "yes")});
        QVERIFY(fresh.state.finished && !fresh.state.abandoned);
        QCOMPARE(fresh.state.typedLines(), (std::vector<std::string>{"A", "B*A"}));

        AnavaBench empty;
        empty.chain.Form_modelo->activate(empty.report.document());
        empty.chain.Form_modelo->Bt_fimClick();
        QCOMPARE(logOf(empty.ui), QStringList{warningLine(msg::kNoLines)});
        QVERIFY(!empty.state.finished && !empty.state.abandoned);
    }

    // The entry buttons build a line, the list buttons keep the error count, and activation
    // empties what a previous analysis left.
    void modelEditing() {
        AnavaBench b;
        TForm_modelo& d = *b.chain.Form_modelo;
        d.activate(b.report.document());
        d.Edit_FV->setText(QStringLiteral("A"));
        d.Bt_VezesClick();
        d.Edit_FV->insert(QStringLiteral("B"));
        d.Bt_AbreParentesesClick();
        d.Edit_FV->insert(QStringLiteral("C"));
        d.Bt_FechaParentesesClick();
        QCOMPARE(d.Edit_FV->text(), QStringLiteral("A*B(C)"));
        d.Bt_AdicionarClick();
        QCOMPARE(d.Edit_FV->text(), QString());
        d.Bt_AdicionarClick(); // an empty entry adds nothing
        QCOMPARE(d.LB_Anova->count(), 1);

        d.Edit_FV->setText(QStringLiteral("BLOCO"));
        d.Bt_ErroClick();
        QCOMPARE(d.Edit_FV->text(), QStringLiteral("erro="));
        d.Edit_FV->insert(QStringLiteral("BLOCO*A"));
        d.Bt_AdicionarClick();
        QCOMPARE(b.state.errorCount, 2);
        d.LB_Anova->setCurrentRow(1);
        d.Bt_RemoverClick();
        QCOMPARE(b.state.errorCount, 1);
        QCOMPARE(d.LB_Anova->count(), 1);
        addLines(d, {"erro=BLOCO*A"});
        d.Bt_LimparClick();
        QCOMPARE(b.state.errorCount, 1);
        QCOMPARE(d.LB_Anova->count(), 0);
        QCOMPARE(b.state.lineCount(), 0);

        b.ui.clearLog();
        d.Bt_FecharArqClick();
        QCOMPARE(logOf(b.ui), QStringList{warningLine(msg::kAlreadyClosed)});

        QEvent enter(QEvent::Enter), leave(QEvent::Leave);
        QApplication::sendEvent(d.LB_Var, &enter);
        QCOMPARE(d.Lb_Dica->text(), QStringLiteral("Dê um duplo clique para adicionar FV"));
        QApplication::sendEvent(d.LB_Var, &leave);
        QCOMPARE(d.Lb_Dica->text(),
                 QStringLiteral("Dê preferência aos duplos cliques nas variáveis ao invés de digitá-las"));

        addLines(d, {"A", "erro=A"});
        b.state.abandoned = b.state.finished = true;
        d.activate(b.report.document());
        QCOMPARE(d.LB_Anova->count(), 0);
        QCOMPARE(b.state.errorCount, 1);
        QVERIFY(!b.state.abandoned && !b.state.finished);
    }

    // The options dialog: an error line takes no test, a line takes at most 7 options, and every
    // activation starts the counts again.
    void optionSlotsPerLine() {
        AnavaBench b;
        finishedModel(b, {"A", "erro=A*B", "B"});
        TForm_Anova1& d = *b.chain.Form_Anova1;
        d.activate();
        QCOMPARE(d.LB_Anova->count(), 3);
        d.show();
        b.ui.clearLog();
        d.LB_AnovaClick(d.LB_Anova->item(1));
        QCOMPARE(logOf(b.ui), QStringList{warningLine(msg::kErrorLineNoTest)});

        ModalScript script;
        for (int k = 0; k < 7; ++k)
            script.then<TForm_Opcao>([k](TForm_Opcao& o) {
                o.RB_Teste[std::size_t(k % 8)]->click();
                o.Bt_OkClick();
            });
        script.then<TForm_Opcao>([](TForm_Opcao& o) { o.reject(); }); // closed without "Ok" on B
        script.start();
        for (int k = 0; k < 7; ++k)
            d.LB_AnovaClick(d.LB_Anova->item(0));
        d.LB_AnovaClick(d.LB_Anova->item(2));
        QVERIFY(script.finished());
        QCOMPARE(b.state.lines[0].optionCount, 7);
        QCOMPARE(b.state.lines[0].slots[6].test, TestCode::Contrasts);
        QCOMPARE(b.state.lines[2].optionCount, 0); // the cancelled slot was given back

        b.ui.clearLog();
        d.LB_AnovaClick(d.LB_Anova->item(0)); // an eighth option
        QCOMPARE(logOf(b.ui), QStringList{warningLine(msg::kSlotLimit)});
        d.activate();
        QCOMPARE(b.state.lines[0].optionCount, 0);
        d.hide();
    }

    // The option dialog: the level is read with a decimal comma or point; one that is not a number
    // between 0 and 1 is refused, naming the box, and stays typed; a crossed line needs a factor
    // to break down and, with two error strata, asks about complex variance, whose boxes hold whole
    // numbers and whose orders must be two different strata of the table.
    void optionChoices() {
        AnavaBench b;
        finishedModel(b, {"A", "erro=A*B", "B", "A*B"});
        b.state.assignLineTypes();
        TForm_Opcao& o = *b.chain.Form_Opcao;
        QCOMPARE(o.Edit_Nivel->text(), QStringLiteral("0.05"));
        QVERIFY(o.RB_Teste[0]->isChecked());
        QCOMPARE(o.RB_Teste[5]->text(), QStringLiteral("Scott && Knott")); // shown as "Scott & Knott"

        QVERIFY(o.activate(0, 0));
        QCOMPARE(o.Lb_FV->text(), QStringLiteral("FV: A"));
        QVERIFY(!o.LB_Fatores->isVisibleTo(&o));
        o.show();
        o.RB_Teste[2]->click();
        for (const QString& bad : {QStringLiteral("0,0.1"), QStringLiteral("abc"), QStringLiteral("1,5")}) {
            o.Edit_Nivel->setText(bad);
            b.ui.clearLog();
            o.Bt_OkClick();
            QCOMPARE(logOf(b.ui),
                     QStringList{warningLine("nível de significância errado!\rNível de significância: \"" +
                                             bad.toStdString() +
                                             "\" não é um número maior que 0 e menor que 1.\r"
                                             "Digite, por exemplo, 0,05 ou 0.05.")});
            QCOMPARE(o.Edit_Nivel->text(), bad);
            QVERIFY(o.isVisible());
            QCOMPARE(b.state.lines[0].slots[0].test, TestCode::None);
        }
        o.Edit_Nivel->setText(QStringLiteral("0,01"));
        b.ui.clearLog();
        o.Bt_OkClick();
        QCOMPARE(logOf(b.ui), QStringList{});
        QVERIFY(!o.isVisible());
        QCOMPARE(double(b.state.lines[0].slots[0].alpha), 0.01);
        QCOMPARE(b.state.lines[0].slots[0].test, TestCode::Snk);
        QCOMPARE(o.Edit_Nivel->text(), QStringLiteral("0,01")); // as typed, for the next option

        b.ui.setAnswer(msg::kComplexVarianceQuestion, Answer::Yes);
        ModalScript script;
        script.then<TForm_Var_Camp>([](TForm_Var_Camp& v) {
            QCOMPARE(v.Lb_NumErros->text(), QStringLiteral("Número de erros da TABELA de ANAVA é: 2"));
            v.Edit_b->setText(QStringLiteral("2,5"));
            v.Edit_k->setText(QStringLiteral("4,0"));
            v.Edit_QMEa->setText(QStringLiteral("1"));
            v.Edit_QMEb->setText(QStringLiteral("1"));
            v.Bt_OkClick(); // b is not a whole number
            v.Edit_b->setText(QStringLiteral("2"));
            v.Bt_OkClick(); // equal orders
            v.Edit_QMEb->setText(QStringLiteral("3"));
            v.Bt_OkClick(); // beyond the two strata
            QVERIFY(v.isVisible());
            QCOMPARE(v.Edit_k->text(), QStringLiteral("4,0"));
            v.Edit_QMEb->setText(QStringLiteral("2"));
            v.Bt_OkClick();
        });
        script.start();
        b.ui.clearLog();
        QVERIFY(o.activate(3, 0));
        QVERIFY(script.finished());
        QCOMPARE(logOf(b.ui),
                 (QStringList{questionLine(msg::kComplexVarianceQuestion, "yes"),
                              warningLine(std::string(msg::kBadComplexVariance) +
                                          "\rb: \"2,5\" não é um número inteiro"),
                              warningLine(std::string(msg::kBadComplexVariance) +
                                          "\rQMEa e QMEb: as ordens devem ser diferentes"),
                              warningLine(std::string(msg::kBadComplexVariance) +
                                          "\rQMEb: a ordem deve ser de 1 até o número de erros (2)")}));
        const ComplexVariance& cv = b.state.lines[3].slots[0].complexVariance;
        QVERIFY(cv.used);
        QCOMPARE(double(cv.b), 2.0);
        QCOMPARE(double(cv.k), 4.0);
        QCOMPARE(double(cv.qmeaOrder), 1.0);
        QCOMPARE(double(cv.qmebOrder), 2.0);

        QCOMPARE(o.LB_Fatores->count(), 2);
        o.LB_Fatores->clearSelection();
        o.LB_Fatores->setCurrentRow(-1);
        b.ui.clearLog();
        o.Bt_OkClick();
        QCOMPARE(logOf(b.ui), QStringList{warningLine(msg::kNoBreakdownFactor)});
        o.LB_Fatores->setCurrentRow(1);
        o.Bt_OkClick();
        QCOMPARE(b.state.lines[3].slots[0].breakdownFactor, 2);
        QCOMPARE(b.state.lines[3].slots[0].test, TestCode::Snk); // the controls kept their values
    }

    // The regression model takes 1 to 10 regressors and stores their codes in increasing order.
    void regressionModelSize() {
        AnavaBench b;
        TForm_Reg_OP_Fv& r = *b.chain.Form_Reg_OP_Fv;
        std::vector<int> terms;
        r.activate("DOSE", 2, terms);
        QCOMPARE(r.Lb_NomeFV->text(), QStringLiteral("DOSE"));
        QCOMPARE(r.Lb_NumOpcao->text(), QStringLiteral("2"));
        QCOMPARE(r.CB_Regressor[23]->text(), QStringLiteral("Exp (X) * SenH (X)"));
        r.Bt_OkClick();
        for (int code = 24; code >= 14; --code)
            r.CB_Regressor[std::size_t(code - 1)]->setChecked(true); // 11 boxes
        r.Bt_OkClick();
        QCOMPARE(logOf(b.ui), QStringList(2, warningLine(msg::kBadRegressionModel)));
        QVERIFY(terms.empty());
        r.CB_Regressor[13]->setChecked(false);
        r.Bt_OkClick();
        QCOMPARE(terms, (std::vector<int>{15, 16, 17, 18, 19, 20, 21, 22, 23, 24}));
        r.activate("DOSE", 1, terms);
        for (QCheckBox* box : r.CB_Regressor)
            QVERIFY(!box->isChecked());
    }

    // The response dialog refuses factors, repeats and text columns; with no response, finishing
    // asks first and Yes abandons the analysis.
    void responseChoices() {
        AnavaBench b;
        finishedModel(b, {"A*B"});
        TForm_VarToAnal& v = *b.chain.Form_VarToAnal;
        v.activate();
        QCOMPARE(v.LB_Arquivo->count(), 5);
        b.ui.clearLog();
        for (const char* name : {"A", "AB", "AB", "NOME"})
            v.LB_ArquivoClick(v.LB_Arquivo->findItems(QString::fromUtf8(name), Qt::MatchExactly).front());
        QCOMPARE(logOf(b.ui),
                 (QStringList{warningLine(msg::kResponseIsFactor), warningLine(msg::kResponseChosen),
                              warningLine(msg::kResponseNotNumeric)}));
        QCOMPARE(v.Lb_Contador->text(), QStringLiteral("N. variáveis: 1"));
        v.LB_Escolhidas->setCurrentRow(0);
        v.Bt_RemoverClick();
        QCOMPARE(v.Lb_Contador->text(), QStringLiteral("N. variáveis: 0"));
        QVERIFY(b.state.responses.empty());

        v.show();
        b.ui.setAnswer(msg::kNoResponseQuestion, Answer::No);
        b.ui.clearLog();
        v.Bt_FinalizarClick(); // answered No: stays
        QVERIFY(v.isVisible());
        b.ui.setAnswer(msg::kNoResponseQuestion, Answer::Yes);
        v.close();
        QVERIFY(!v.isVisible());
        QVERIFY(b.state.abandoned);
        QCOMPARE(logOf(b.ui), (QStringList{questionLine(msg::kNoResponseQuestion, "no"),
                                           questionLine(msg::kNoResponseQuestion, "yes")}));
    }

    // At most five transformations per response; "Nenhuma" adds none, and the option dialog
    // keeps its last choice.
    void transformationLimit() {
        AnavaBench b;
        finishedModel(b, {"A"});
        b.state.chooseResponse("Y", true);
        TForm_Sel_Transf& s = *b.chain.Form_Sel_Transf;
        s.activate();
        ModalScript script;
        script.then<TForm_Op_VA>([](TForm_Op_VA& o) {
            QVERIFY(o.RB_Transf[0]->isChecked());
            o.Bt_OkClick(); // "Nenhuma"
        });
        for (int k = 0; k < 5; ++k)
            script.then<TForm_Op_VA>([k](TForm_Op_VA& o) {
                o.RB_Transf[std::size_t(k + 1)]->click();
                o.Bt_OkClick();
            });
        script.start();
        for (int k = 0; k < 6; ++k)
            s.LB_VariaveisClick(s.LB_Variaveis->item(0));
        QVERIFY(script.finished());
        b.ui.clearLog();
        s.LB_VariaveisClick(s.LB_Variaveis->item(0));
        QCOMPARE(logOf(b.ui), QStringList{warningLine(msg::kSlotLimit)});
        QCOMPARE(b.state.responses[0].transformations.size(), std::size_t(5));
        QCOMPARE(b.state.responses[0].transformations.back(), Transformation::Ln);
        QVERIFY(b.chain.Form_Op_VA->RB_Transf[5]->isChecked());
        s.activate();
        QVERIFY(b.state.responses[0].transformations.empty());
    }
};

int runAnovaDialogsTest(int argc, char** argv) {
    AnovaDialogsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "AnovaDialogsTest.moc"
