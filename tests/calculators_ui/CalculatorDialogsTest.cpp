// The chooser and the six calculators as a person uses them: typed boxes, the buttons, the result
// field, the messages and the report button. The numbers themselves are proven by the core tests;
// here they show that each box reaches the computation and the result reaches the field.

#include "ModalScript.h"

#include "calculators/ui/ContinuousCalculatorDialog.h"
#include "calculators/ui/TForm_Calc_F.h"
#include "calculators/ui/TForm_Calc_Prb.h"
#include "calculators/ui/TForm_Calc_Prob4.h"
#include "calculators/ui/TForm_Calc_Qui.h"
#include "calculators/ui/TForm_Calc_t.h"
#include "calculators/ui/TForm_Dist_Bin.h"
#include "calculators/ui/TForm_Dist_Poi.h"
#include "core/ScriptedInteraction.h"

#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/non_central_chi_squared.hpp>
#include <boost/math/distributions/non_central_t.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

using namespace kolpex;
namespace bm = boost::math;

namespace {

// Carries no line ending, so the expected texts add "\r\n" themselves.
const std::string kRule(80, '-');

// Converts the log to a QStringList so that QCOMPARE can compare it and show where two lists
// differ. Each line starts with its kind, such as "error: ", and a question ends with the answer
// given.
QStringList logOf(const ScriptedInteraction& ui) {
    QStringList out;
    for (const std::string& line : ui.log())
        out << QString::fromStdString(line);
    return out;
}

// Rebuilds a right-aligned report column: fixed(0.5, 22, 8) is twelve blanks followed by
// "0.50000000". A number longer than the width is kept whole, not cut.
std::string fixed(double x, int width, int decimals) {
    return QString::number(x, 'f', decimals).rightJustified(width).toStdString();
}

// Fixes the numbering the tests use for the calculators, from 0 for the binomial to 5 for F. The
// rows of the caption test and the calculator numbers in the case tables depend on this order, and
// the index must lie within 0 to 5.
QRadioButton* choice(TForm_Calc_Prb& chooser, int index) {
    const QList<QRadioButton*> all = {chooser.Rd_Binomial, chooser.Rd_Poisson, chooser.Rd_Normal,
                                      chooser.Rd_t,        chooser.Rd_Qui,     chooser.Rd_F};
    return all[index];
}

// The chooser's "Ok" after clicking the radio button of the given calculator (0 = binomial).
std::function<void(TForm_Calc_Prb&)> pick(int index) {
    // The index is captured by value because the step runs after pick() has returned.
    return [index](TForm_Calc_Prb& chooser) {
        choice(chooser, index)->click();
        QTest::mouseClick(chooser.BitBtn_OK, Qt::LeftButton);
    };
}

} // namespace

// The tests share no members; each builds its own interaction, reports and script. The steps of a
// script are queued and started before showCalculatorChooser, and act on the dialogs while that
// call is running. They mostly copy what they see into locals that are checked afterwards, because
// QVERIFY and QCOMPARE return from the function they stand in, and inside a step that would only
// leave the lambda.
class CalculatorDialogsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every radio button of the chooser opens its own calculator, whose title line the report button
    // then moves into the current report window.
    void chooserOpensEachCalculatorWithItsCaptions() {
        QWidget owner;
        ScriptedInteraction ui;
        ReportDocument startup, current;
        // The title is the line the calculator writes into its report. The captions begin with the
        // window title and may stop early: only as many entries as are listed get compared.
        struct Row {
            const char* title;
            QStringList captions;
        };
        // The position of a row is the index of the radio button to click, so the rows must keep
        // the order of choice().
        const std::vector<Row> rows = {
            {"Cálculo de probabilidade para a Binomial",
             {"Distribuição binomial", "Tamanho da amostra (n): ", "Número de sucessos (y):",
              "Probabilidade de  sucessos (P):", "P ( Y = y ) ", "P ( Y > y)", "P ( Y <= y )", "Calcular",
              "Distribuição de probabilidade"}},
            {"Cálculo de probabilidade para a Poisson",
             {"Distribuição de Poisson", "Digite a média de Poisson (k):", "Digite o valor de y:",
              "P ( Y = y ) ", "P ( Y > y)", "P ( Y <= y )", "Calcular", "Distribuição de probabilidade"}},
            {"Cálculo de probabilidade para a Normal",
             {"Distribuição normal", "Média:", "0", "Variância:", "1",
              "Cálculo da probabilidade (p), dado xc => P(X > xc) = p",
              "Cálculo dos quantis (xc), dado p => P(X > xc) = p",
              "Valor de xc (real):", "Valor de p, tal que P(X > xc)=p :", "Calcular"}},
            {"Cálculo de probabilidade para a distribuição de t",
             {"Distribuição de t", "Graus de liberdade ( v > 0 ):", "", "Parâmetro de não centralidade:", "0",
              "Cálculo da probabilidade (p), dado tc => P( T > tc ) = p",
              "Cálculo dos quantis (tc), dado p => P( T > tc ) = p"}},
            {"Cálculo de probabilidade para qui-quadrado",
             {"Distribuição de qui-quadrado", "Graus de liberdade ( v > 0 ):", "",
              "Parâmetro de não centralidade:", "0"}},
            {"Cálculo de probabilidade para a distribuição F",
             {"Distribuição F", "Graus de liberdade do numerador (V1): ", "",
              "Graus de liberdade do denominador (V2): ", ""}},
        };
        // Lives outside the loop but is filled on the first pass only, since the chooser looks the
        // same for each calculator.
        QStringList chooserCaptions;
        for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
            QStringList seen;
            bool startedAtBinomial = false;
            ModalScript script;
            script
                .then<TForm_Calc_Prb>([&](TForm_Calc_Prb& chooser) {
                    // Read before any radio button is clicked, so the checked one is the chooser's
                    // own starting choice.
                    if (i == 0) {
                        startedAtBinomial = chooser.Rd_Binomial->isChecked();
                        chooserCaptions << chooser.windowTitle();
                        for (int k = 0; k < 6; ++k)
                            chooserCaptions << choice(chooser, k)->text();
                        chooserCaptions << chooser.BitBtn_OK->text();
                    }
                    // Builds the action and runs it at once. It has to come last, because clicking
                    // "Ok" ends the chooser whose captions are read above.
                    pick(i)(chooser);
                })
                .then<QDialog>([&](QDialog& d) {
                    // The step accepts any dialog, and the casts below find out which calculator
                    // opened. Recording the title first makes opening the wrong one show up in the
                    // comparison.
                    seen << d.windowTitle();
                    QPushButton* report = nullptr;
                    if (auto* b = qobject_cast<TForm_Dist_Bin*>(&d)) {
                        seen << labelBeside(b->Ed_n) << labelBeside(b->Ed_y) << labelBeside(b->Ed_P)
                             << b->Rd_Igual->text() << b->Rd_Maior->text() << b->Rd_MenorIgual->text()
                             << b->Btn_calc->text() << b->Button1->text();
                        report = b->Btn_Sair;
                    } else if (auto* p = qobject_cast<TForm_Dist_Poi*>(&d)) {
                        seen << labelBeside(p->Ed_k) << labelBeside(p->Ed_y) << p->Rd_Igual->text()
                             << p->Rd_Maior->text() << p->Rd_MenorIgual->text() << p->Btn_Calc->text()
                             << p->Button1->text();
                        report = p->Btn_Sair;
                    } else if (auto* c = qobject_cast<ContinuousCalculatorDialog*>(&d)) {
                        // The normal, t, chi-square and F calculators share this base class, so
                        // one branch reads them all. The contents of the parameter boxes are
                        // recorded after their labels, which is why "0", "1" and empty strings
                        // stand among the expected captions.
                        seen << labelBeside(c->Ed_Par1) << c->Ed_Par1->text() << labelBeside(c->Ed_Par2)
                             << c->Ed_Par2->text() << c->RdBt_C_Prob->text() << c->Rd_C_Q->text()
                             << c->Lb_x->text() << c->Lb_p->text() << c->Bt_calcular->text();
                        report = c->Bt_sair;
                    }
                    // A dialog none of the casts recognised has no report button to click.
                    // Rejecting it still ends the modal call, so the test fails on its checks
                    // instead of waiting forever.
                    if (report)
                        QTest::mouseClick(report, Qt::LeftButton);
                    else
                        d.reject();
                });
            script.start();
            // The result is true when the calculator was left by its report button; rejecting the
            // dialog gives false, as the table test shows.
            const bool moved = showCalculatorChooser(&owner, ui, startup, current);
            QVERIFY2(script.finished(), rows[i].title);
            if (i == 0) {
                QVERIFY(startedAtBinomial);
                QCOMPARE(chooserCaptions,
                         (QStringList{"Cálculo de Probabilidades", "Distribuição Binomial",
                                      "Distribuição de Poisson", "Distribuição normal", "Distribuição de t",
                                      "Distribuição de qui-quadrado", "Distribuição de F", "Ok"}));
            }
            // A list of captions that came out too short fails here as well, since mid() then
            // returns fewer entries than expected.
            QCOMPARE(seen.mid(0, rows[i].captions.size()), rows[i].captions);
            QVERIFY(moved);
            QCOMPARE(startup.text(), std::string());
            // Nothing was calculated, so the title line is the entire text moved.
            QCOMPARE(current.text(), std::string(rows[i].title) + "\r\n");
            // The report is shared by the rows and must be emptied by hand, or the next title
            // would follow this one. The start-up report was already emptied by the move.
            current.clear();
        }
        QVERIFY(ui.log().empty());
    }

    // The worked binomial cases through the boxes: the result field, the block in the start-up report
    // window, a refusal with its message, and "Sair - Relatório" moving the block. A second run keeps
    // the boxes and reports into the report window current at that time.
    void binomialCalculateRefuseAndReport() {
        QWidget owner;
        ScriptedInteraction ui;
        ReportDocument startup, first, second;
        // Old text that must vanish: the report checked below starts with the calculator's title,
        // so opening a calculator discards what the start-up window held.
        startup.append("texto antigo\r\n");
        QString result, resultAfterRefusal;
        std::string startupAfterRefusal;
        QStringList messages;
        ModalScript script;
        script.then<TForm_Calc_Prb>(pick(0)).then<TForm_Dist_Bin>([&](TForm_Dist_Bin& d) {
            // The boxes start empty, so typed keys give exactly these texts. Later changes use
            // setText, as more keys would be added to what is already there.
            QTest::keyClicks(d.Ed_n, "10");
            QTest::keyClicks(d.Ed_y, "0");
            QTest::keyClicks(d.Ed_P, "0.5");
            QTest::mouseClick(d.Btn_calc, Qt::LeftButton);
            result = d.Ed_Resultado->text();
            // A snapshot taken before the refusal, to prove that the refused calculation adds
            // nothing to the report.
            const std::string afterCalculation = startup.text();
            // n = 5 with y = 6 asks for more successes than trials, which is refused.
            d.Ed_n->setText("5");
            d.Ed_y->setText("6");
            QTest::mouseClick(d.Btn_calc, Qt::LeftButton);
            resultAfterRefusal = d.Ed_Resultado->text();
            // Keeps the real text when it differs, so a failing comparison prints what was added
            // instead of a bare false.
            startupAfterRefusal = startup.text() == afterCalculation ? "unchanged" : startup.text();
            messages = logOf(ui);
            // Puts valid values back without calculating. They are what the second run must find
            // in the boxes.
            d.Ed_n->setText("10");
            d.Ed_y->setText("0");
            QTest::mouseClick(d.Btn_Sair, Qt::LeftButton);
        });
        script.start();
        QVERIFY(showCalculatorChooser(&owner, ui, startup, first));
        QVERIFY(script.finished());

        // 0.5^10 = 1/1024. The field shows up to 35 significant digits, so the last ones carry the
        // incomplete beta's rounding (about 1e-16 relative).
        QVERIFY(std::abs(result.toDouble() / (1.0 / 1024) - 1) < 1e-15);
        // The exact value 0.0009765625 can be approached from either side, so the digits may read
        // ...6249999 or ...6250000.
        QVERIFY(result.startsWith("0.00097656249999") || result.startsWith("0.00097656250000"));
        QCOMPARE(messages, QStringList{"error: n deve ser maior que y!"});
        QCOMPARE(resultAfterRefusal, result);
        QCOMPARE(startupAfterRefusal, std::string("unchanged"));
        // The expected block takes the probability from the result field itself: field and report
        // must show the same digits, whatever the rounding in the last ones. The event is Y = y
        // because no event button was clicked.
        const std::string block = kRule + "\r\n" + "Tamanho da amostra (n) : 10\r\n" +
                                  "Probabilidade de sucesso (P): " + fixed(0.5, 22, 8) + "\r\n" +
                                  "P ( Y = 0 ) = " + result.toStdString() + "\r\n" + kRule + "\r\n";
        // Title and a single block: the refused attempt left no trace between them.
        QCOMPARE(first.text(), "Cálculo de probabilidade para a Binomial\r\n" + block);
        QCOMPARE(startup.text(), std::string());

        // Second use: the boxes and the event are as left; "P ( Y > y)" gives 1 - 1/1024.
        QStringList boxes;
        ModalScript again;
        // Clicks "Ok" without choosing a calculator, and the binomial must open again.
        again.then<TForm_Calc_Prb>([](TForm_Calc_Prb& c) { QTest::mouseClick(c.BitBtn_OK, Qt::LeftButton); })
            .then<TForm_Dist_Bin>([&](TForm_Dist_Bin& d) {
                // Read before anything is touched. Entries 0 to 3 are the remembered boxes and the
                // old result; entry 4, added below, is the new result.
                boxes << d.Ed_n->text() << d.Ed_y->text() << d.Ed_P->text() << d.Ed_Resultado->text();
                d.Rd_Maior->click();
                QTest::mouseClick(d.Btn_calc, Qt::LeftButton);
                boxes << d.Ed_Resultado->text();
                QTest::mouseClick(d.Btn_Sair, Qt::LeftButton);
            });
        again.start();
        QVERIFY(showCalculatorChooser(&owner, ui, startup, second));
        QVERIFY(again.finished());
        QCOMPARE(boxes.mid(0, 4), (QStringList{"10", "0", "0.5", result}));
        QVERIFY(std::abs(boxes[4].toDouble() - 1023.0 / 1024) < 1e-15);
        // The second report must show the new event with the same digits as the field.
        QVERIFY(second.text().find("P ( Y > 0 ) = " + boxes[4].toStdString() + "\r\n") != std::string::npos);
        // The first report is unchanged, so the second run wrote only into the window it was
        // given.
        QCOMPARE(first.text(), "Cálculo de probabilidade para a Binomial\r\n" + block);
    }

    // A P typed with the decimal comma is the same P; a P that is not a number is refused by its own
    // name (it used to blame n and y).
    void binomialTakesACommaAndNamesTheBoxItRefuses() {
        QWidget owner;
        ScriptedInteraction ui;
        ReportDocument startup, report;
        QString withComma;
        QStringList messages;
        QString kept;
        ModalScript script;
        script.then<TForm_Calc_Prb>(pick(0)).then<TForm_Dist_Bin>([&](TForm_Dist_Bin& d) {
            QTest::keyClicks(d.Ed_n, "10");
            QTest::keyClicks(d.Ed_y, "0");
            QTest::keyClicks(d.Ed_P, "0,5");
            QTest::mouseClick(d.Btn_calc, Qt::LeftButton);
            withComma = d.Ed_Resultado->text();
            // The first result has already been saved, so the refusal that follows cannot disturb
            // it.
            d.Ed_P->setText("abc");
            QTest::mouseClick(d.Btn_calc, Qt::LeftButton);
            messages = logOf(ui);
            // The refused text stays in its box for the person to correct.
            kept = d.Ed_P->text();
            QTest::mouseClick(d.Btn_Sair, Qt::LeftButton);
        });
        script.start();
        QVERIFY(showCalculatorChooser(&owner, ui, startup, report));
        QVERIFY(script.finished());
        QVERIFY(std::abs(withComma.toDouble() / (1.0 / 1024) - 1) < 1e-15);
        QCOMPARE(messages, QStringList{"error: Valor incorreto de P!"});
        QCOMPARE(kept, QStringLiteral("abc"));
        // However P was typed, the report writes it with a decimal point, here as 0.50000000.
        QVERIFY(report.text().find("Probabilidade de sucesso (P): " + fixed(0.5, 22, 8)) !=
                std::string::npos);
    }

    // The table button: a sample above 1000 asks first and "no" writes nothing; a small table is
    // written, the busy cursor is gone afterwards and the report button has the focus.
    void binomialTableAsksForLargeSamples() {
        QWidget owner;
        ScriptedInteraction ui;
        // The answer is looked up by the question's text, so the wording must match the message
        // exactly, and it has to be set before the dialog asks.
        ui.setAnswer("Tamanho de amostra muito grande. Continua assim mesmo?", Answer::No);
        ReportDocument startup, current;
        std::string afterRefusal, afterTable;
        bool focusOnReport = false, cursorRestored = false;
        ModalScript script;
        script.then<TForm_Calc_Prb>(pick(0)).then<TForm_Dist_Bin>([&](TForm_Dist_Bin& d) {
            // The y box is left empty: the table covers the values of y itself and needs only n
            // and P.
            d.Ed_n->setText("2000");
            d.Ed_P->setText("0.5");
            QTest::mouseClick(d.Button1, Qt::LeftButton);
            // After the "no" only the title line written on opening may be present.
            afterRefusal = startup.text();
            d.Ed_n->setText("2");
            QTest::mouseClick(d.Button1, Qt::LeftButton);
            afterTable = startup.text();
            // Focus and cursor are sampled while the dialog is still open. With no busy cursor
            // left in place, overrideCursor() returns null.
            focusOnReport = d.focusWidget() == d.Btn_Sair;
            cursorRestored = QApplication::overrideCursor() == nullptr;
            d.reject();
        });
        script.start();
        // The dialog was rejected, so nothing is moved and the call answers false, although a
        // table had been written.
        QVERIFY(!showCalculatorChooser(&owner, ui, startup, current));
        QVERIFY(script.finished());
        // A single question: the table for n = 2 was written without asking.
        QCOMPARE(logOf(ui),
                 QStringList{"question: Tamanho de amostra muito grande. Continua assim mesmo? -> no"});
        QCOMPARE(afterRefusal, std::string("Cálculo de probabilidade para a Binomial\r\n"));
        // n = 2, P = 0.5: P(Y = y) = 1/4, 1/2, 1/4 and P(Y <= y) = 1/4, 3/4, 1. The 19 decimals carry
        // the incomplete beta's rounding (logarithms and exponentials) beyond the 16th, so the columns
        // are read back and compared within 1e-15 (absolute, on probabilities).
        QVERIFY(afterTable.find("         y              P(Y = y)             P(Y <= y)\r\n") !=
                std::string::npos);
        // Each row holds P(Y = y) and P(Y <= y), indexed by y.
        const double rows[3][2] = {{0.25, 0.25}, {0.5, 0.75}, {0.25, 1}};
        for (int y = 0; y < 3; ++y) {
            // The y column is 21 wide and followed by a blank. That last blank matters: the
            // heading also right-aligns n = 2 after many blanks, but a line end follows it there,
            // so it is not mistaken for the row y = 2.
            const std::string start = std::string(20, ' ') + std::to_string(y) + " ";
            const std::size_t at = afterTable.find(start);
            QVERIFY2(at != std::string::npos, start.c_str());
            const std::size_t from = at + start.size();
            // Cut at the end of the line, so that a row with a column missing cannot borrow a
            // number from the next row.
            std::istringstream columns(afterTable.substr(from, afterTable.find('\r', from) - from));
            double probability = -1, cumulative = -1;
            columns >> probability >> cumulative;
            QVERIFY2(std::abs(probability - rows[y][0]) < 1e-15, qPrintable(QString::number(y)));
            QVERIFY2(std::abs(cumulative - rows[y][1]) < 1e-15, qPrintable(QString::number(y)));
        }
        QVERIFY(focusOnReport);
        QVERIFY(cursorRestored);
        QCOMPARE(current.text(), std::string()); // closed without the report button
    }

    // Follows one event other than the default through to the field and report, then checks that a
    // refusal does not prevent leaving with the report.
    void poissonEventFromItsRadioButton() {
        QWidget owner;
        ScriptedInteraction ui;
        ReportDocument startup, current;
        QString field;
        ModalScript script;
        script.then<TForm_Calc_Prb>(pick(1)).then<TForm_Dist_Poi>([&](TForm_Dist_Poi& d) {
            QTest::keyClicks(d.Ed_k, "3");
            QTest::keyClicks(d.Ed_y, "2");
            d.Rd_MenorIgual->click();
            QTest::mouseClick(d.Btn_Calc, Qt::LeftButton);
            // Saved before k becomes 0, whose refusal is the one message expected.
            field = d.Ed_Resultado->text();
            d.Ed_k->setText("0");
            QTest::mouseClick(d.Btn_Calc, Qt::LeftButton);
            // The box still holds the refused k, yet the report button moves the block of the
            // successful calculation.
            QTest::mouseClick(d.Btn_Sair, Qt::LeftButton);
        });
        script.start();
        QVERIFY(showCalculatorChooser(&owner, ui, startup, current));
        QVERIFY(script.finished());
        // P(Y <= 2) = e^-3 (1 + 3 + 9/2) = 8.5 e^-3, shown in scientific notation in 35 characters.
        QCOMPARE(field.size(), 35);
        QVERIFY(field.contains('E'));
        QVERIFY(std::abs(field.trimmed().toDouble() - 8.5 * std::exp(-3.0)) < 1e-15);
        // Comparing the complete log also shows that the first, valid calculation raised no
        // message.
        QCOMPARE(logOf(ui), QStringList{"error: Condição: K > 0"});
        QVERIFY(current.text().find("P ( Y <= ") != std::string::npos);
    }

    // The four continuous calculators in both options: the option buttons swap the entry box, the
    // typed boxes reach the computation and the result field shows it in its width.
    void continuousCalculatorsInBothOptions() {
        struct Case {
            int calculator; // radio button of the chooser
            const char* par1;
            const char* par2;
            bool quantile;
            // Goes into the xc, tc, x or F box for a probability and into the p box for a
            // quantile.
            const char* value;
            double expected;
            double tolerance;
            // The length of the whole result field, padding included: 18 characters for the normal
            // and F, 35 for t and chi-square.
            int width;
        };
        const bm::normal z;
        // The calculators work with upper tails, P(X > xc), hence the complement for each expected
        // probability.
        const double normalP = bm::cdf(bm::complement(z, 1.96));
        // An upper tail of 0.025 is a cumulative 0.975. A variance of 4 means a standard deviation
        // of 2, so the value is 5 + 2 * 1.95996 = 8.91993.
        const double normalQ = 5 + 2 * bm::quantile(z, 0.975);
        const double tP = bm::cdf(bm::complement(bm::non_central_t(10, 1), 2.0));
        // The central t serves as the reference because the quantile case below has a
        // non-centrality of 0.
        const double tQ = bm::quantile(bm::students_t(10), 0.95);
        const double chiP = bm::cdf(bm::complement(bm::non_central_chi_squared(5, 2), 8.0));
        const double chiQ = bm::quantile(bm::chi_squared(5), 0.95);
        const double fP = bm::cdf(bm::complement(bm::fisher_f(3, 10), 2.5));
        const double fQ = bm::quantile(bm::fisher_f(3, 10), 0.95);
        const std::vector<Case> cases = {
            {2, "0", "1", false, "1.96", normalP, 1e-10, 18},
            {2, "5", "4", true, "0.025", normalQ, 1e-8, 18},
            {3, "10", "1", false, "2", tP, 1e-9, 35},
            {3, "10", "0", true, "0.05", tQ, 1e-9, 35},
            {4, "5", "2", false, "8", chiP, 1e-9, 35},
            {4, "5", "0", true, "0.05", chiQ, 1e-8, 35},
            // The F distribution is the series stopped at 5e-6 with a secant search stopped at 1e-4.
            {5, "3", "10", false, "2.5", fP, 2e-4, 18},
            {5, "3", "10", true, "0.05", fQ, 2e-4, 18},
        };
        QWidget owner;
        ScriptedInteraction ui;
        ReportDocument startup, current;
        for (const Case& c : cases) {
            QString field;
            bool swapped = false;
            ModalScript script;
            script.then<TForm_Calc_Prb>(pick(c.calculator))
                .then<ContinuousCalculatorDialog>([&](ContinuousCalculatorDialog& d) {
                    d.Ed_Par1->setText(c.par1);
                    d.Ed_Par2->setText(c.par2);
                    // Names the box the chosen option should show and the one it should hide, so
                    // that one set of checks serves both options.
                    QLineEdit* entry = c.quantile ? d.Ed_p : d.Ed_x;
                    QLineEdit* other = c.quantile ? d.Ed_x : d.Ed_p;
                    // Both boxes get a leftover first. The entry box must be empty after the
                    // option is clicked, and without the leftover that check would prove nothing.
                    other->setText("99");
                    entry->setText("99");
                    (c.quantile ? d.Rd_C_Q : d.RdBt_C_Prob)->click();
                    // Has to be evaluated inside the step, since widgets of a closed dialog no
                    // longer count as visible.
                    swapped = entry->isVisible() && !other->isVisible() && entry->text().isEmpty() &&
                              d.Lb_p->isVisible() == c.quantile && d.Lb_x->isVisible() == !c.quantile;
                    // Entered only after the option click, which empties the box.
                    entry->setText(c.value);
                    QTest::mouseClick(d.Bt_calcular, Qt::LeftButton);
                    field = d.Ed_Resultado->text();
                    QTest::mouseClick(d.Bt_sair, Qt::LeftButton);
                });
            script.start();
            QVERIFY(showCalculatorChooser(&owner, ui, startup, current));
            const QString name =
                QString("calculator %1 %2").arg(c.calculator).arg(c.quantile ? "quantile" : "p");
            QVERIFY2(script.finished(), qPrintable(name));
            QVERIFY2(swapped, qPrintable(name));
            QCOMPARE(field.size(), c.width);
            bool ok = false;
            const double shown = field.trimmed().toDouble(&ok);
            QVERIFY2(ok, qPrintable(name + ": " + field));
            // Relative for values above 1 and absolute below: the normal quantile 8.92 is allowed
            // 8.9e-8, while the normal probability 0.025 is allowed the full 1e-10.
            QVERIFY2(std::abs(shown - c.expected) <= c.tolerance * std::max(1.0, std::abs(c.expected)),
                     qPrintable(name + ": " + field + " vs " + QString::number(c.expected, 'g', 17)));
        }
        QVERIFY(ui.log().empty());
        QCOMPARE(startup.text(), std::string());
    }

    // Refusals and notices of the continuous calculators reach the person and leave the result field.
    void continuousCalculatorMessages() {
        struct Case {
            int calculator;
            const char* par1;
            const char* par2;
            bool quantile;
            const char* value;
            const char* message;
            // Tells a notice from a refusal: a notice comes along with a result, a refusal leaves
            // the old contents of the field.
            bool computed;
        };
        const std::vector<Case> cases = {
            {2, "0", "0", false, "1", "error: Valores inválidos de média e variância!", false},
            {2, "0", "1", true, "1", "error: Valor inválido de p!", false},
            {3, "1e16", "3", false, "1.96",
             "info: Importante: devido ao alto valor dos graus de liberdade apenas a probabilidade do t "
             "central foi obtida!",
             true},
            {4, "5", "-1", false, "3",
             "error: Valor inválido de Graus de Liberdade (v) ou do parâmetro de não-centralidade!", false},
            {5, "0", "7", false, "2", "error: Valores inválidos dos Graus de Liberdade!", false},
        };
        QWidget owner;
        for (const Case& c : cases) {
            // Created anew for each case, so that its log holds that case's message and nothing
            // earlier.
            ScriptedInteraction ui;
            ReportDocument startup, current;
            QString field;
            ModalScript script;
            script.then<TForm_Calc_Prb>(pick(c.calculator))
                .then<ContinuousCalculatorDialog>([&](ContinuousCalculatorDialog& d) {
                    // A text no calculation produces; finding it afterwards means the field was
                    // not written. The value is entered after the option click below, because that
                    // click empties the entry box.
                    d.Ed_Resultado->setText("anterior");
                    d.Ed_Par1->setText(c.par1);
                    d.Ed_Par2->setText(c.par2);
                    (c.quantile ? d.Rd_C_Q : d.RdBt_C_Prob)->click();
                    (c.quantile ? d.Ed_p : d.Ed_x)->setText(c.value);
                    QTest::mouseClick(d.Bt_calcular, Qt::LeftButton);
                    field = d.Ed_Resultado->text();
                    d.reject();
                });
            script.start();
            // The returned flag is of no interest, as the dialog is rejected rather than left by
            // its report button.
            showCalculatorChooser(&owner, ui, startup, current);
            QVERIFY(script.finished());
            QCOMPARE(logOf(ui), QStringList{c.message});
            // Only the t with 1e16 degrees of freedom replaces the marker; the four refusals must
            // leave it.
            QCOMPARE(field != "anterior", c.computed);
        }
    }

    // Tab visits the boxes in the order they are shown, from the first box to the report button.
    void tabOrderFollowsTheLayout() {
        ScriptedInteraction ui;
        ReportDocument startup;
        // Built directly and not shown, because the tab chain can be read without running the
        // dialog or its chooser.
        TForm_Dist_Bin bin(ui, startup);
        QCOMPARE(tabChain(bin.Ed_n),
                 (QList<QWidget*>{bin.Ed_n, bin.Ed_y, bin.Ed_P, bin.Rd_Igual, bin.Rd_Maior, bin.Rd_MenorIgual,
                                  bin.Ed_Resultado, bin.Btn_calc, bin.Button1, bin.Btn_Sair}));
        // One continuous calculator stands for the shared layout. Ed_p is absent from the expected
        // chain because the option buttons show just one entry box at a time.
        TForm_Calc_Prob4 normal(ui, startup);
        QCOMPARE(tabChain(normal.Ed_Par1),
                 (QList<QWidget*>{normal.Ed_Par1, normal.Ed_Par2, normal.RdBt_C_Prob, normal.Rd_C_Q,
                                  normal.Ed_x, normal.Ed_Resultado, normal.Bt_calcular, normal.Bt_sair}));
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the slots above. The moc
// output is included below because the Q_OBJECT class is defined in a source file, not in a
// header.
QTEST_MAIN(CalculatorDialogsTest)
#include "CalculatorDialogsTest.moc"
