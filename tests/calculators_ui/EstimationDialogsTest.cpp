// The estimation and hypothesis-test dialogs as a person uses them: the entry dialog's choices, the
// keyboard boxes each parameter shows (reset at every opening), "Calcular" with typed values and
// its messages, "Relatório", and the file path through its three dialogs.

#include "ModalScript.h"

#include "core/ScriptedInteraction.h"
#include "data/DataTable.h"
#include "estimation/ui/EstimationDialogs.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <boost/math/distributions/students_t.hpp>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

using namespace kolpex;

namespace {

// Parentheses pick the count-and-character constructor. With braces the 80 would be taken as a
// character, giving a two-character string and breaking every comparison built on the rule lines.
const std::string kRule(80, '-');
const std::string kUnderscores(80, '_');

// Converts the log to a QStringList so that QCOMPARE can print the differing entry when a message
// does not match. The text is decoded as UTF-8, which the accented messages need.
QStringList logOf(const ScriptedInteraction& ui) {
    QStringList out;
    for (const std::string& line : ui.log())
        out << QString::fromStdString(line);
    return out;
}

// Builds expected numbers the way the reports lay them out: a fixed count of decimals, padded on
// the left with blanks. fixed(25, 16, 0) gives fourteen blanks and "25". A number wider than the
// field is kept whole, and the decimal separator is a point in every locale.
std::string fixed(double x, int width, int decimals) {
    return QString::number(x, 'f', decimals).rightJustified(width).toStdString();
}

// Caption and text of every box the dialog shows, in box order.
template <std::size_t N>
QStringList shownBoxes(const std::array<QLabel*, 7>& labels, const std::array<QLineEdit*, N>& boxes) {
    QStringList out;
    // Box i is paired with caption i, so N may not exceed the seven labels. isVisible() is true
    // only while the dialog itself is on screen, so this has to run inside a script step; after
    // closing, the list would come out empty.
    for (std::size_t i = 0; i < N; ++i)
        if (boxes[i]->isVisible())
            out << labels[i]->text() + "=" + boxes[i]->text();
    return out;
}

QStringList groupTitles(QWidget& w) {
    QStringList out;
    for (QGroupBox* g : w.findChildren<QGroupBox*>())
        out << g->title();
    return out;
}

} // namespace

// Each slot builds its own owner, interaction and report documents, so the tests share no state
// and can run in any order. Within a slot the script's steps are queued and started before the
// show function is called; the steps record what they see in local variables, and most comparisons
// follow once that call has returned.
class EstimationDialogsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each parameter of "Estimação de parâmetros" opens "Estimação" with its own boxes, empty but
    // for the significance level, whatever the previous use left in them.
    void keyboardBoxesByParameter() {
        struct Row {
            int parameter; // radio button of the entry dialog
            QStringList boxes;
        };
        // Expected boxes are written as "caption=text", the form shownBoxes returns, in box order.
        // Nothing follows the equals sign where a box must be empty; only the significance level
        // arrives filled in.
        const std::vector<Row> rows = {
            {0,
             {"Média amostral=", "Tamanho da amostra=", "Nível de significância=0.05",
              "Variância da amostra="}},
            {1, {"Número de sucessos (y)=", "Tamanho da amostra (n)=", "Nível de significância=0.05"}},
            {2, {"Variância amostral=", "Tamanho da amostra=", "Nível de significância=0.05"}},
            {3, {"Desvio padrão amostral=", "Tamanho da amostra=", "Nível de significância=0.05"}},
            {4, {"Coeficiente de variação amostral=", "Tamanho da amostra=", "Nível de significância=0.05"}},
            {5,
             {"Média da amostra 1=", "Tamanho da amostra 1=", "Média da amostra 2=", "Tamanho da amostra 2=",
              "Variância da amostra 1=", "Variância da amostra 2=", "Nível de significância=0.05"}},
        };
        // These objects outlive the loop on purpose. The dialogs stay with the owner between
        // calls, so each row meets whatever the previous row left in the boxes; a new owner per
        // row would leave the reset untested.
        QWidget owner;
        ScriptedInteraction ui;
        ReportDocument startup, current;
        CurrentTable table;
        QStringList entryCaptions;
        for (const Row& row : rows) {
            QStringList seen;
            QString title;
            ModalScript script;
            script
                .then<TForm_Est_Par1>([&](TForm_Est_Par1& d) {
                    // The captions are the same for every row, so they are gathered on the first
                    // pass only. Collecting them each time would repeat the list six times and
                    // fail the comparison after the loop.
                    if (row.parameter == 0)
                        entryCaptions << d.windowTitle() << groupTitles(d) << d.Rd_Med->text()
                                      << d.Rd_P->text() << d.Rd_var->text() << d.Rd_S->text()
                                      << d.Rd_Cv->text() << d.Rd_difmed->text() << d.Rd_Teclado->text()
                                      << d.Rd_Arq->text()
                                      << QString::number(d.Rd_Med->isChecked() && d.Rd_Teclado->isChecked())
                                      << d.Bt_Ok->text();
                    // The order must match Row::parameter, which is used as the index: 0 is the
                    // mean and 5 the difference of means.
                    const QList<QRadioButton*> radios = {d.Rd_Med, d.Rd_P,  d.Rd_var,
                                                         d.Rd_S,   d.Rd_Cv, d.Rd_difmed};
                    radios[row.parameter]->click();
                    QTest::mouseClick(d.Bt_Ok, Qt::LeftButton);
                })
                .then<TForm_est_par2>([&](TForm_est_par2& d) {
                    title = d.windowTitle();
                    seen = shownBoxes(d.labels, d.boxes());
                    // Fills the hidden boxes as well as the visible ones, so a box that first
                    // appears for the next parameter would show "7" if the opening did not reset
                    // it.
                    for (QLineEdit* box : d.boxes())
                        box->setText("7"); // left for the next opening to clear
                    seen << d.Bt_Cal_rel->text() << d.Bt_Ok->text();
                    d.reject();
                });
            script.start();
            // Rejecting the second dialog makes the call return false, and the check on the report
            // after the loop shows that cancelled runs write nothing to it.
            QVERIFY(!showEstimation(&owner, ui, startup, current, table));
            QVERIFY(script.finished());
            QCOMPARE(title, QStringLiteral("Estimação"));
            QCOMPARE(seen, row.boxes + QStringList({"Calcular", "Relatório"}));
        }
        QCOMPARE(entryCaptions,
                 (QStringList{"Estimação de parâmetros", "Parâmetro", "Entrada de dados", "Média",
                              "Proporções (p)", "Variância", "Desvio padrão", "Coeficiente de variação",
                              "Diferença de médias", "Teclado", "Arquivo", "1", "Ok"}));
        QCOMPARE(current.text(), std::string());
        QVERIFY(ui.log().empty());
    }

    // The worked mean case typed into the boxes, a refused size with its message, "Relatório";
    // then a proportion with y = 0 in the same dialog, reported into a later report window.
    void keyboardMeanAndProportion() {
        QWidget owner;
        ScriptedInteraction ui;
        ReportDocument startup, first, second;
        CurrentTable table;
        // Text from another analysis is put into the startup document first. The comparisons
        // further down show that none of it reaches the new report and that the startup document
        // ends up empty.
        startup.append("de outra análise\r\n");
        QStringList messages;
        std::string afterRefusal;
        ModalScript script;
        script.then<TForm_Est_Par1>([](TForm_Est_Par1& d) { QTest::mouseClick(d.Bt_Ok, Qt::LeftButton); })
            .then<TForm_est_par2>([&](TForm_est_par2& d) {
                // Ed_par3, the significance level, is left alone, so the calculation runs with the
                // 0.05 set at opening.
                QTest::keyClicks(d.Ed_par1, "10");
                QTest::keyClicks(d.Ed_par2, "25");
                QTest::keyClicks(d.Ed_par4, "4");
                QTest::mouseClick(d.Bt_Cal_rel, Qt::LeftButton);
                // Holds the text after the accepted calculation. Results collect in the startup
                // document until "Relatório" is pressed, so this is where a refused calculation
                // would leave a trace.
                afterRefusal = startup.text();
                // setText replaces the content, whereas keyClicks would add to the "25" already
                // there. A sample of one leaves zero degrees of freedom for the t quantile, so it
                // has to be refused.
                d.Ed_par2->setText("1");
                QTest::mouseClick(d.Bt_Cal_rel, Qt::LeftButton);
                messages = logOf(ui);
                // The variable changes meaning here: it becomes "unchanged" when the refusal added
                // nothing, and otherwise takes the actual text so that the failing comparison
                // prints it.
                afterRefusal = startup.text() == afterRefusal ? "unchanged" : startup.text();
                QTest::mouseClick(d.Bt_Ok, Qt::LeftButton);
            });
        script.start();
        QVERIFY(showEstimation(&owner, ui, startup, first, table));
        QVERIFY(script.finished());
        QCOMPARE(messages, QStringList{"error: Valor inválido para o tamanho da amostra"});
        QCOMPARE(afterRefusal, std::string("unchanged"));
        // [10 -+ t(24; 0.975) sqrt(4/25)]
        const double t = boost::math::quantile(boost::math::students_t(24), 0.975);
        // With n = 25 and variance 4 the standard error is sqrt(4/25) = 0.4. The quantile is about
        // 2.0639, so the half-width is about 0.8256 and the limits are about 9.1744 and 10.8256.
        const std::string mean = kRule + "\r\n" + "Média amostral:              " + fixed(10, 16, 6) +
                                 "\r\n" + "Tamanho da amostra:    " + fixed(25, 16, 0) + "\r\n" +
                                 "Coeficiente de Confiança (%): " + fixed(95, 12, 2) + "\r\n" +
                                 "Intervalo de confiança: [LI; LS]\r\n" + "[" + fixed(10 - t * 0.4, 16, 6) +
                                 "; " + fixed(10 + t * 0.4, 16, 6) + "]\r\n" + kRule + "\r\n";
        // Exactly one block is expected: the accepted calculation is reported once and the refused
        // one adds nothing. The startup document is emptied when its text goes to the report.
        QCOMPARE(first.text(), "Estimação de médias\r\n" + mean);
        QCOMPARE(startup.text(), std::string());

        // Without clearing, the message from the mean case would still be in the log and the
        // single-message comparison below would fail.
        ui.clearLog();
        ModalScript proportion;
        proportion
            .then<TForm_Est_Par1>([](TForm_Est_Par1& d) {
                d.Rd_P->click();
                QTest::mouseClick(d.Bt_Ok, Qt::LeftButton);
            })
            .then<TForm_est_par2>([&](TForm_est_par2& d) {
                // Eleven successes in ten trials are impossible, so this first "Calcular" must be
                // refused. Zero successes is a valid boundary case and must be accepted.
                QTest::keyClicks(d.Ed_par1, "11");
                QTest::keyClicks(d.Ed_par2, "10");
                QTest::mouseClick(d.Bt_Cal_rel, Qt::LeftButton);
                d.Ed_par1->setText("0");
                QTest::mouseClick(d.Bt_Cal_rel, Qt::LeftButton);
                QTest::mouseClick(d.Bt_Ok, Qt::LeftButton);
            });
        proportion.start();
        QVERIFY(showEstimation(&owner, ui, startup, second, table));
        QVERIFY(proportion.finished());
        QCOMPARE(logOf(ui), QStringList{"error: Valores inválidos de y e/ou n e/ou nível de significância!"});
        const std::string& text = second.text();
        QVERIFY(text.starts_with("Estimação de proporções\r\n" + kRule + "\r\nIntervalo exato\r\n"));
        // The exact interval for y = 0: LI = 0, LS = 1 - (alpha/2)^(1/n).
        const std::string exact = "[" + fixed(0, 16, 6) + "; " + fixed(1 - std::pow(0.025, 0.1), 16, 6) + "]";
        // For n = 10 and a level of 0.05 the upper limit is 1 - 0.025^0.1, about 0.3085.
        QVERIFY(text.find(exact) != std::string::npos);
        // Each search starts where the previous heading was found, so the methods must appear in
        // this order as well as exist. The line end after the name keeps "Aproximação normal" from
        // matching the longer heading that begins with the same words.
        std::size_t at = 0;
        for (const char* method :
             {"Intervalo exato", "Aproximação normal", "Aproximação normal com convergência ArcSen",
              "Aproximação de Poisson", "Aproximação de Blyth (1986)", "Aproximação Hall (1982)",
              "Aproximação Molenaar (1973)", "Aproximação Pratt (1968)"}) {
            at = text.find(kRule + "\r\n" + method + "\r\n", at);
            QVERIFY2(at != std::string::npos, method);
        }
        // The first report must stay as it was: the second call writes only to the document it was
        // given.
        QCOMPARE(first.text(), "Estimação de médias\r\n" + mean);
    }

    // "Arquivo" hides the parameter group; the file dialog, the classification and variable lists
    // lead to the two-population estimation, whose summary values show in the keyboard boxes.
    void fileDifferenceOfMeansThroughItsDialogs() {
        const std::string path = std::filesystem::absolute("estimacao_ui.db").string();
        // Removes a file left by an interrupted run, so that the table is created from nothing.
        std::filesystem::remove(path);
        {
            // The inner block destroys the table object before the dialogs open the same file.
            auto t = DataTable::create(path, {{"GRUPO", ColumnType::Text}, {"PESO", ColumnType::Numeric}});
            // The two groups alternate, so a correct result depends on gathering rows by the value
            // of GRUPO and not by their position.
            for (const auto& [g, y] : std::vector<std::pair<std::string, double>>{
                     {"A", 2}, {"B", 5}, {"A", 4}, {"B", 7}, {"A", 6}, {"B", 9}})
                t->appendRow({g, y});
        }
        QWidget owner;
        ScriptedInteraction ui;
        // Queued before the run because the path is asked for in the middle of it, between the
        // entry dialog and the options dialog, and it takes the place of a choice made by hand.
        ui.queueText(path);
        ReportDocument startup, current;
        CurrentTable table;
        bool groupHidden = false;
        QStringList seen;
        ModalScript script;
        script
            .then<TForm_Est_Par1>([&](TForm_Est_Par1& d) {
                d.Rd_Arq->click();
                // The flag gathers three checks: hidden for the file, shown again for the
                // keyboard, hidden once more. The middle one also rules out a group that looks
                // hidden only because the dialog is not on screen.
                groupHidden = !d.Gb_Parametro->isVisible();
                d.Rd_Teclado->click();
                groupHidden = groupHidden && d.Gb_Parametro->isVisible();
                d.Rd_Arq->click();
                groupHidden = groupHidden && !d.Gb_Parametro->isVisible();
                QTest::mouseClick(d.Bt_Ok, Qt::LeftButton);
            })
            .then<TForm_Est_Par4>([&](TForm_Est_Par4& d) {
                seen << d.windowTitle() << groupTitles(d) << d.Rd_MCVSa3->text() << d.Rd_difmed->text()
                     << labelBeside(d.Ed_Alpha) << d.Ed_Alpha->text();
                d.Rd_difmed->click();
                // A level that is no number between 0 and 1 is named and kept for correcting.
                d.Ed_Alpha->setText(QStringLiteral("abc"));
                QTest::mouseClick(d.Btn_Ok, Qt::LeftButton);
                QVERIFY(d.isVisible());
                QCOMPARE(d.Ed_Alpha->text(), QStringLiteral("abc"));
                QCOMPARE(ui.log(),
                         std::vector<std::string>{"error: O \"Nível de significância:\" deve ser um "
                                                  "número entre 0 e 1 (\"abc\")."});
                // Cleared after the expected refusal so that the empty-log check at the end covers
                // the remaining dialogs.
                ui.clearLog();
                d.Ed_Alpha->setText(QStringLiteral("0.05"));
                QTest::mouseClick(d.Btn_Ok, Qt::LeftButton);
            })
            .then<TForm_Sel_VarClass>([&](TForm_Sel_VarClass& d) {
                // The count of 2 matches the table's two columns. Row 0 is GRUPO, the
                // classification, and item 1 of the next dialog is PESO, the variable analysed.
                seen << d.windowTitle() << QString::number(d.LstBox_var_name->count());
                d.LstBox_var_name->setCurrentRow(0);
                QTest::mouseClick(d.Bt_Ok, Qt::LeftButton);
            })
            .then<TForm_Est_Desc1>([&](TForm_Est_Desc1& d) {
                seen << d.windowTitle() << d.Lb_Tamanho->text();
                d.LstBox_var_name->item(1)->setSelected(true);
                QTest::mouseClick(d.Bt_Ok, Qt::LeftButton);
            });
        script.start();
        QVERIFY(showEstimation(&owner, ui, startup, current, table));
        QVERIFY(script.finished());
        QVERIFY(groupHidden);
        QCOMPARE(seen, (QStringList{"Estimação de parâmetros", "Escolha a opção",
                                    "Médias, variâncias, desvio padrão, coeficiente de variação...",
                                    "Diferênça de 2 médias populacionais", "Nível de significância:", "0.05",
                                    "Estimação de diferenças de médias", "2", "Estatísitcas descritivas",
                                    "Tamanho da amostra: 6"}));
        QVERIFY(ui.log().empty());
        // A: 2 4 6 (mean 4, variance 4); B: 5 7 9 (mean 7, variance 4). Equal variances: Fc = 1.
        const std::string& text = current.text();
        QVERIFY(text.starts_with("População 1 :A\r\nPopulação 2 :B\r\n"));
        QVERIFY(text.find("Variável classificatória GRUPO\r\nVariável  PESO\r\n") != std::string::npos);
        // The sign follows the population order: A is population 1 and B population 2, so the
        // estimate is 4 - 7 = -3.
        QVERIFY(text.find("Estimativa por ponto de m1-m2: " + fixed(-3, 14, 5) + "\r\n") !=
                std::string::npos);
        QVERIFY(text.find("Ao nível de 5% de significância as variâncias podem ser consideradas iguais") !=
                std::string::npos);
        // The script has no step for this dialog because it is not expected to open in the file
        // path. It still exists as a child of the owner, and its boxes carry the summary values.
        auto* keyboard = owner.findChild<TForm_est_par2*>();
        QVERIFY(keyboard);
        QStringList boxes;
        // Trimming and converting through a number removes padding and trailing zeros, so the
        // check is on values and not on their formatting. The order is mean and size of A, mean
        // and size of B, the two variances, then the level.
        for (QLineEdit* box : keyboard->boxes())
            boxes << QString::number(box->text().trimmed().toDouble());
        QCOMPARE(boxes, (QStringList{"4", "3", "7", "3", "4", "4", "0.05"}));
        // The option was clicked in the file path's own dialog, yet the entry dialog's button of
        // the same name must end up checked too, so the choice is carried back.
        QVERIFY(owner.findChild<TForm_Est_Par1*>()->Rd_difmed->isChecked());
        // The table is closed before the file is deleted, since some platforms refuse to remove a
        // file that is still open.
        table.close();
        std::filesystem::remove(path);
    }

    // "Decisão estatística" opens "Testes de hipóteses" with the parameter's boxes and hypothesis
    // caption; the worked mean test is typed in, refused once, and reported.
    void hypothesisTestOfAMean() {
        QWidget owner;
        ScriptedInteraction ui;
        ReportDocument startup, current;
        QStringList choiceCaptions, testCaptions, messages;
        bool tabs = false;
        ModalScript script;
        script
            .then<TForm_Teste_Hipo1>([&](TForm_Teste_Hipo1& d) {
                choiceCaptions << d.windowTitle() << groupTitles(d) << d.Rd_Med->text() << d.Rd_P->text()
                               << d.Rd_var->text() << d.Rd_difmed->text()
                               << QString::number(d.Rd_Med->isChecked());
                QTest::mouseClick(d.Bt_Sair_H, Qt::LeftButton);
            })
            .then<TForm_Teste_Hipo2>([&](TForm_Teste_Hipo2& d) {
                testCaptions << d.windowTitle() << shownBoxes(d.labels, d.boxes()) << d.Lb_Hip->text()
                             << d.Bt_Cal_rel->text() << d.Bt_OK->text();
                // The chain holds just the four boxes shown for a mean, then the hypothesised
                // value and the two buttons. The boxes used only for two samples must not take
                // part.
                tabs = tabChain(d.P1) ==
                       QList<QWidget*>{d.P1, d.P2, d.P3, d.P4, d.Ed_Hip, d.Bt_Cal_rel, d.Bt_OK};
                QTest::keyClicks(d.P1, "12");
                QTest::keyClicks(d.P2, "1");
                QTest::keyClicks(d.P4, "16");
                QTest::keyClicks(d.Ed_Hip, "10");
                QTest::mouseClick(d.Bt_Cal_rel, Qt::LeftButton);
                // Taken right after the refused attempt, with n = 1, so the message is tied to
                // that click.
                messages = logOf(ui);
                // Typing adds to the "1" that the refusal left in place, giving 16. Had the box
                // been cleared, the size would be 6 and the report below would not match.
                QTest::keyClicks(d.P2, "6"); // "16"
                QTest::mouseClick(d.Bt_Cal_rel, Qt::LeftButton);
                QTest::mouseClick(d.Bt_OK, Qt::LeftButton);
            });
        script.start();
        QVERIFY(showHypothesisTests(&owner, ui, startup, current));
        QVERIFY(script.finished());
        QCOMPARE(choiceCaptions, (QStringList{"Decisão estatística", "Parâmetro", "Média", "Proporções (p)",
                                              "Variância", "Diferença de médias", "1"}));
        QCOMPARE(testCaptions,
                 (QStringList{"Testes de hipóteses",
                              "Média amostral=", "Tamanho da amostra=", "Nível de significância=0.05",
                              "Variância da amostra=", "Ho: Parâmetro igual a: ", "Calcular", "Relatório"}));
        QVERIFY(tabs);
        QCOMPARE(messages, QStringList{"error: Valores inválidos de médias, n, variâncias..."});
        // tc = (12 - 10)/sqrt(16/16) = 2; p = 2 (1 - F_t15(2)) > 0.05.
        const double p = 2 * boost::math::cdf(boost::math::complement(boost::math::students_t(15), 2.0));
        // p is about 0.064, above the 0.05 level, so the expected block ends with the sentence
        // that does not reject Ho. The doubled upper tail matches the bilateral note at its top.
        const std::string block =
            kUnderscores + "\r\n" + "Obs. Esse teste é bilateral!\r\n" +
            "Para obter a significância do correspondente unilateral,\r\n" +
            "divida o valor calculado do nível de significância por 2\r\n" + kUnderscores + "\r\n" +
            "Tamanho da amostra:         " + fixed(16, 18, 0) + "\r\n" +
            "Média da amostra:           " + fixed(12, 18, 6) + "\r\n" +
            "Variância da amostra:       " + fixed(16, 18, 6) + "\r\n" +
            "Teste da  hipótese: Ho: m = " + fixed(10, 18, 6) + "\r\n" +
            "t calculado: tc =           " + fixed(2, 18, 6) + "\r\n" +
            "Probabilidade:    P(t>|tc|)=" + fixed(p, 18, 6) + "\r\n" +
            "Não existe evidências para rejeitar Ho ao nível de 5.00% de probabilidade\r\n" + kUnderscores +
            "\r\n";
        QCOMPARE(current.text(), "Hipóteses sobre médias\r\n" + block);
        QCOMPARE(startup.text(), std::string());

        // The difference of means: seven boxes, reset, and its own hypothesis caption; the
        // hypothesised value is not one of the boxes and stays as typed.
        QStringList difference;
        // Runs with the same owner, so the second dialog still holds the values typed above: the
        // boxes must be reset while Ed_Hip keeps its 10.
        ModalScript again;
        again
            .then<TForm_Teste_Hipo1>([](TForm_Teste_Hipo1& d) {
                d.Rd_difmed->click();
                QTest::mouseClick(d.Bt_Sair_H, Qt::LeftButton);
            })
            .then<TForm_Teste_Hipo2>([&](TForm_Teste_Hipo2& d) {
                difference << shownBoxes(d.labels, d.boxes()) << d.Lb_Hip->text() + "=" + d.Ed_Hip->text();
                d.reject();
            });
        again.start();
        QVERIFY(!showHypothesisTests(&owner, ui, startup, current));
        QVERIFY(again.finished());
        QCOMPARE(difference,
                 (QStringList{"Média da amostra 1=", "Tamanho da amostra 1=", "Média da amostra 2=",
                              "Tamanho da amostra 2=", "Variância da amostra 1=", "Variância da amostra 2=",
                              "Nível de significância=0.05", "Ho: Diferença de médias igual a: =10"}));
        // The heading is written to the startup document as soon as the parameter is chosen.
        // Because the dialog was rejected and no report was made, it stays there alone.
        QCOMPARE(startup.text(), std::string("Hipóteses sobre diferenças de médias\r\n"));
    }
};

// Supplies main() with the application object that widgets need and runs the private slots. The
// .moc include that follows is required because a class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_MAIN(EstimationDialogsTest)
#include "EstimationDialogsTest.moc"
