// The contrast window inside a run of contrasts: typing, changing and clearing coefficients,
// "Novo contraste" refusing a bad list and keeping the window open, "Finalizar" ending the slot.
// Before any Qt header: the analysis state has a member named like Qt's "slots" keyword.
#include "anova_followup/Contrasts.h"

#include "../calculators_ui/ModalScript.h"

#include "anova_followup/ui/TCont.h"
#include "core/ScriptedInteraction.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace kolpex;

namespace {

// Messages are scripted; the contrast window is the real one.
class WindowInteraction : public ScriptedInteraction {
public:
    ContrastEntry contrastDialog(const ContrastPrompt& prompt) override { return window.ask(prompt); }
    TCont window{*this};
};

MeansTable threeLevels() {
    MeansTable t;
    t.levels = {{2, 2, 1, 0}, {2, 4, 2, 0}, {2, 9, 3, 0}};
    t.harmonicReplication = 2;
    return t;
}

void type(TCont& w, const QString& text) {
    w.Ed_coef->setText(text);
    QTest::keyClick(w.Ed_coef, Qt::Key_Return);
}

QStringList coefficients(const TCont& w) {
    QStringList out;
    for (int i = 0; i < w.LB_Coef->count(); ++i)
        out << w.LB_Coef->item(i)->text();
    return out;
}

std::vector<std::string> oneLine(std::vector<std::string> messages) {
    for (auto& m : messages)
        m = "warning: " + ScriptedInteraction::oneLine(m);
    return messages;
}

} // namespace

class ContrastDialogTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void typedContrastsRunUntilFinalizar() {
        WindowInteraction ui;
        ModalScript script;
        script
            .then<TCont>([&](TCont& w) {
                QCOMPARE(w.windowTitle(), QStringLiteral("Contrastes "));
                QCOMPARE(w.Lb2->text(), QStringLiteral("Variável Y"));
                QVERIFY(w.Lb3->isHidden());
                QCOMPARE(w.Lbl_nivel->text(), QStringLiteral("A"));
                type(w, "1");
                QCOMPARE(w.Lbl_nivel->text(), QStringLiteral("B"));
                type(w, " "); // a blank entry is ignored
                QCOMPARE(coefficients(w), QStringList{"1"});
                type(w, "1");
                QCOMPARE(w.Lbl_nivel->text(), QStringLiteral("C"));
                w.Ed_coef->setText("-2");
                w.Bt_ac->click();
                type(w, "5"); // no fourth level: not taken
                QCOMPARE(coefficients(w), (QStringList{"1", "1", "-2"}));
                w.Novo_Cont->click();
            })
            .then<TCont>([&](TCont& w) {
                QVERIFY(coefficients(w).isEmpty());
                QCOMPARE(w.Lbl_nivel->text(), QStringLiteral("A"));
                type(w, "1");
                w.Novo_Cont->click(); // one coefficient only
                QVERIFY(w.isVisible());
                type(w, "x"); // not a number: refused where it is typed, and kept there to correct
                QCOMPARE(coefficients(w), QStringList{"1"});
                QCOMPARE(w.Ed_coef->text(), QStringLiteral("x"));
                QCOMPARE(w.Lbl_nivel->text(), QStringLiteral("B"));
                type(w, "2");
                w.LB_Coef->setCurrentRow(1);
                w.Ed_coef->setText("1.0,1"); // "Alterar" refuses it too, keeping the coefficient
                w.Bt_rem->click();
                QCOMPARE(coefficients(w), (QStringList{"1", "2"}));
                w.Ed_coef->setText("0.01");
                w.Bt_rem->click();
                QCOMPARE(coefficients(w), (QStringList{"1", "0.01"}));
                w.Novo_Cont->click(); // does not sum to zero
                QVERIFY(w.isVisible());
                w.bt_limp->click();
                QVERIFY(coefficients(w).isEmpty());
                QCOMPARE(w.Lbl_nivel->text(), QStringLiteral("A"));
                type(w, "1");
                type(w, "-1");
                w.Finalizar->click();
            });
        script.start();
        ReportDocument report;
        RunContrasts({}, ContrastPrompt{"T", "Y", 0, {"A", "B", "C"}}, threeLevels(), "T",
                     ErrorTerm{10, 30, 3}, 0.05L, report, ui);
        QVERIFY(script.finished());
        QCOMPARE(ui.log(),
                 oneLine({"Erros foram encontrados!", "Coeficiente do nível B: \"x\" não é um número!",
                          "Coeficiente do nível B: \"1.0,1\" não é um número!",
                          "Esse não é um contraste, pois não soma zero!", "Erros foram encontrados!"}));
        const std::string& text = report.text();
        // Contrast 1: (2 + 4)/2 - 9 = -6; contrast 2: 2 - 4 = -2.
        QVERIFY(text.find("CONTRASTE NÚMERO 1\r\n") != std::string::npos);
        QVERIFY(text.find("Estimativa       :         -6.00000000\r\n") != std::string::npos);
        QVERIFY(text.find("Estimativa       :         -2.00000000\r\n") != std::string::npos);
        QVERIFY(text.find("Contraste      2        1  ") != std::string::npos);
    }

    // "Finalizar" on a list that is not a contrast refuses it and keeps the window and the list, so
    // the last contrast can be corrected (here with decimal commas) and computed.
    void finalizarLetsTheLastContrastBeCorrected() {
        WindowInteraction ui;
        ModalScript script;
        script.then<TCont>([&](TCont& w) {
            type(w, "1");
            type(w, "0,5");
            w.Finalizar->click();
            QVERIFY(w.isVisible());
            QCOMPARE(coefficients(w), (QStringList{"1", "0,5"}));
            w.LB_Coef->setCurrentRow(1);
            w.Ed_coef->setText("-0,5");
            w.Bt_rem->click();
            type(w, "-0,5");
            w.Finalizar->click();
        });
        script.start();
        ReportDocument report;
        QVERIFY(RunContrasts({}, ContrastPrompt{"T", "Y", 0, {"A", "B", "C"}}, threeLevels(), "T",
                             ErrorTerm{10, 30, 3}, 0.05L, report, ui));
        QVERIFY(script.finished());
        QCOMPARE(ui.log(), oneLine({"Esse não é um contraste, pois não soma zero!",
                                    "Erros foram encontrados!\rCorrija o contraste, ou esvazie a lista com "
                                    "Limpar, antes de Finalizar."}));
        // 2 - (4 + 9)/2 = -4.5
        const std::string& text = report.text();
        QVERIFY(text.find("CONTRASTE NÚMERO 1\r\n") != std::string::npos);
        QVERIFY(text.find("Estimativa       :         -4.50000000\r\n") != std::string::npos);
        QVERIFY(text.find("CONTRASTE NÚMERO 2") == std::string::npos);
    }

    void finalizarOnAnEmptyListWarnsAndPrintsNothing() {
        WindowInteraction ui;
        ModalScript script;
        script.then<TCont>([&](TCont& w) {
            QVERIFY(!w.Lb3->isHidden());
            QCOMPARE(w.Lb3->text(), QStringLiteral("codificação 4"));
            w.Finalizar->click();
        });
        script.start();
        ReportDocument report;
        RunContrasts({}, ContrastPrompt{"A*B", "Y", 4, {"A", "B", "C"}}, threeLevels(), "B",
                     ErrorTerm{10, 30, 3}, 0.05L, report, ui);
        QVERIFY(script.finished());
        QCOMPARE(ui.log(), oneLine({"Aviso: ERROS foram encontrados!\rNada foi feito para esse contraste!"}));
        QVERIFY(report.text().empty());
    }
};

QTEST_MAIN(ContrastDialogTest)
#include "ContrastDialogTest.moc"
