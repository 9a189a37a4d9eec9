// The kernel density windows on their main path: open a table, analyse a column, change h and the
// number of points in the chart window, and print the report into the editor; and the analysis saved
// from the main window, which kolpex-batch repeats.
#include "../support/SavedAnalysis.h"

#include "UiTests.h"

#include "../calculators_ui/ModalScript.h"

#include "app/ProgramWindows.h"
#include "batch/BatchRunner.h"
#include "core/ScriptedInteraction.h"
#include "data/CurrentTable.h"
#include "data/DataTable.h"
#include "kernel/ui/KernelWindows.h"
#include "shell/ui/TFormNotaRich.h"
#include "shell/ui/TKolpex1.h"
#include "shell/ui/Trelat.h"

#include <QChart>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QValueAxis>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <sstream>

using namespace kolpex;

namespace {

using test::savedAnalysisRun;
using test::SavedRun;

class KernelWindowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void analyseChangeHAndPrint() {
        QTemporaryDir dir;
        const std::string path = dir.filePath(QStringLiteral("dados.db")).toStdString();
        {
            auto t = DataTable::create(path, {{"NOME", ColumnType::Text}, {"PROD", ColumnType::Numeric}});
            t->appendRow({std::string("a"), 1.0});
            t->appendRow({std::string("b"), Null{}});
            t->appendRow({std::string("c"), 2.0});
            t->appendRow({std::string("d"), 4.0});
        }
        ScriptedInteraction ui;
        ui.queueText(path);
        CurrentTable table;
        Trelat trelat(ui);
        TKern_form1 form(ui, table, trelat);
        QCOMPARE(form.windowTitle(), QStringLiteral("Kernel estimator"));

        form.Bt_Analisar->click();
        QCOMPARE(QString::fromStdString(ui.log().at(0)),
                 QStringLiteral("info: Você precisa associar um arquivo e uma variável antes."));

        form.Bt_Abrir->click();
        QCOMPARE(form.VarArq->count(), 2);
        QCOMPARE(form.LB_Tipo->text(), QStringLiteral("String"));
        form.VarArq->setCurrentIndex(1);
        QCOMPARE(form.LB_Tipo->text(), QStringLiteral("Numérica"));
        QCOMPARE(form.chart()->Variaveis->currentIndex(), 1);

        std::vector<QPointF> drawn;
        ModalScript script;
        script
            .then<TH_K_F>([](TH_K_F& d) {
                QCOMPARE(d.windowTitle(),
                         QStringLiteral("Escolha o Kernel e o opção de h (smooth parameter)"));
                QVERIFY(d.RB_Kernel[4]->isChecked());
                QVERIFY(d.RB_H[1]->isChecked());
                d.RB_Kernel[2]->setChecked(true); // Epanechnikov
                d.Bt_Ok->click();
            })
            .then<TKern_densit>([&](TKern_densit& c) {
                QCOMPARE(c.Series()->count(), 200);
                c.hesc->setText(QStringLiteral("0"));
                QTest::keyClick(c.hesc, Qt::Key_Return);
                c.hesc->setText(QStringLiteral("1.5"));
                QTest::keyClick(c.hesc, Qt::Key_Return);
                c.n_pont->setText(QStringLiteral("5"));
                QTest::keyClick(c.n_pont, Qt::Key_Return);
                QCOMPARE(c.n_pont->text(), QStringLiteral("250"));
                c.n_pont->setText(QStringLiteral("20"));
                QTest::keyClick(c.n_pont, Qt::Key_Return); // "yes": h from the box
                for (int k = 0; k < c.Series()->count(); ++k)
                    drawn.push_back(c.Series()->at(k));
                // The ticks "Incremento em y" chose survive a redraw (a new title).
                c.Bt_IncrementoY->click();
                const double interval =
                    qobject_cast<QValueAxis*>(c.Grafico->axes(Qt::Vertical).first())->tickInterval();
                c.setTitles(QStringLiteral("Densidade"), QStringLiteral("x"), QStringLiteral("f(x)"));
                const auto* axis = qobject_cast<QValueAxis*>(c.Grafico->axes(Qt::Vertical).first());
                QCOMPARE(axis->tickType(), QValueAxis::TicksDynamic);
                QCOMPARE(axis->tickInterval(), interval);
                QCOMPARE(c.Series()->count(), 20);
                c.reject();
            });
        script.start();
        form.Bt_Analisar->click();
        QVERIFY(script.finished());

        const std::vector<std::string> expected = {
            "info: Você precisa associar um arquivo e uma variável antes.",
            "error: Erro na especificação de h",
            "error: Número de pontos do gráfico deve ser superior a 10",
            "question: Vai utilizar h da janela de edição? -> yes",
            "question: Deseja obter o relatório com os dados originais e as estimativas de Kernel? -> yes",
        };
        QCOMPARE(ui.log(), expected);
        // {1, 2, 4}, h = 1.5, m = 20: lo = -2, step = (7 - -2)/20 = 0.45; Epanechnikov by hand.
        QCOMPARE(static_cast<int>(drawn.size()), 20);
        for (int k = 0; k < 20; ++k) {
            const double x = -2 + 0.45 * k;
            double sum = 0;
            for (const double xj : {1.0, 2.0, 4.0}) {
                const double u = (x - xj) / 1.5;
                sum += std::fabs(u) <= 1 ? 0.75 * (1 - u * u) : 0;
            }
            QVERIFY(std::fabs(drawn[k].x() - x) < 1e-12);
            QVERIFY(std::fabs(drawn[k].y() - sum / 4.5) < 1e-12);
        }
        QVERIFY(trelat.isVisible());
        const std::string text = trelat.document().text();
        QVERIFY(text.rfind("   Kernel estimator  \r\n\r\n\r\nCélulas vazias deixadas de fora: 1\r\n\r\nDados "
                           "originais\r\n"
                           " 1.000000000000 \r\n\r\n 2.000000000000 \r\n\r\n 4.000000000000 \r\n\r\n"
                           "\r\nDensity kernel estimator\r\n-2.000000000000  0.000000000000 \r\n\r\n",
                           0) == 0);
        QCOMPARE(trelat.Editor->toPlainText().toStdString().substr(0, 21),
                 std::string("   Kernel estimator  "));
        trelat.Editor->document()->setModified(false);
    }

    // A text column is refused by name (no random values drawn as if they were the data), from the
    // entry dialog and from the chart window's own variable list; the chart window says how many
    // points it drew, refuses a count it cannot draw or an h it cannot use, keeping what was typed,
    // and "Incremento em y" never asks the axis for more ticks than it can lay out.
    void refusalsAndBoundsOfTheChartWindow() {
        QTemporaryDir dir;
        const std::string path = dir.filePath(QStringLiteral("dados.db")).toStdString();
        {
            auto t = DataTable::create(path, {{"NOME", ColumnType::Text}, {"PROD", ColumnType::Numeric}});
            for (int i = 0; i < 8; ++i)
                t->appendRow({std::string(1, static_cast<char>('a' + i)), 1.0 + i * i});
        }
        const std::string textRefusal = "error: Erro: a variável NOME é alfanumérica (texto); a densidade de "
                                        "Kernel só é estimada de uma variável numérica.";
        ScriptedInteraction ui;
        ui.queueText(path);
        ui.setAnswer(kernel_text::kPerguntaRelatorio, Answer::No);
        CurrentTable table;
        Trelat trelat(ui);
        TKern_form1 form(ui, table, trelat);
        form.Bt_Abrir->click();
        form.VarArq->setCurrentIndex(0);
        ModalScript none;
        none.start(500);
        form.Bt_Analisar->click();
        QCOMPARE(ui.log(), std::vector<std::string>{textRefusal});
        QVERIFY(!form.chart()->isVisible());
        QVERIFY(trelat.document().text().find("Dados originais") == std::string::npos);
        ui.clearLog();

        form.VarArq->setCurrentIndex(1);
        QStringList seen;
        int mostTicks = 0;
        bool valueAxisX = false;
        ModalScript script;
        script.then<TH_K_F>([](TH_K_F& d) { d.Bt_Ok->click(); }).then<TKern_densit>([&](TKern_densit& c) {
            seen << c.n_pont->text() << QString::number(c.Series()->count());
            valueAxisX = qobject_cast<QValueAxis*>(c.Grafico->axes(Qt::Horizontal).first()) != nullptr;
            // Each click a finer round step, until the axis would be crowded: then its own ticks.
            for (int click = 0; click < 40; ++click) {
                c.Bt_IncrementoY->click();
                const auto* axis = qobject_cast<QValueAxis*>(c.Grafico->axes(Qt::Vertical).first());
                const int ticks = axis->tickType() == QValueAxis::TicksDynamic
                                      ? static_cast<int>((axis->max() - axis->min()) / axis->tickInterval())
                                      : axis->tickCount();
                mostTicks = std::max(mostTicks, ticks);
            }
            c.n_pont->setText(QStringLiteral("5000000"));
            QTest::keyClick(c.n_pont, Qt::Key_Return);
            seen << c.n_pont->text() << QString::number(c.Series()->count());
            c.hesc->setText(QStringLiteral("1e400"));
            QTest::keyClick(c.hesc, Qt::Key_Return);
            seen << c.hesc->text() << QString::number(c.Series()->count());
            c.n_pont->setText(QStringLiteral("40"));
            QTest::keyClick(c.n_pont, Qt::Key_Return); // "yes": h from the box, refused again
            seen << c.n_pont->text() << QString::number(c.Series()->count());
            c.hesc->setText(QStringLiteral("2,5"));
            QTest::keyClick(c.hesc, Qt::Key_Return);
            c.n_pont->setText(QStringLiteral("40"));
            QTest::keyClick(c.n_pont, Qt::Key_Return);
            seen << c.n_pont->text() << QString::number(c.Series()->count());
            // A variable read in the chart window is checked as in the entry dialog.
            c.Variaveis->setCurrentIndex(0);
            c.Bt_Variavel->click();
            seen << QString::number(c.Series()->count());
            c.reject();
        });
        script.start();
        form.Bt_Analisar->click();
        QVERIFY(script.finished());
        QVERIFY(valueAxisX);
        QVERIFY2(mostTicks <= 13, std::to_string(mostTicks).c_str());
        QCOMPARE(seen, (QStringList{"200", "200", "5000000", "200", "1e400", "200", "40", "200", "40", "40",
                                    "40"}));
        const std::string hRefusal =
            "error: Com h = 1E400 a estimativa sai da faixa dos números que o relatório e "
            "o gráfico guardam (pontos acima de 1E308 ou todas as densidades 0). "
            "Informe outro valor de h.";
        QCOMPARE(ui.log(), (std::vector<std::string>{
                               "error: Número de pontos do gráfico deve ser no máximo 100000",
                               hRefusal,
                               "question: Vai utilizar h da janela de edição? -> yes",
                               hRefusal,
                               "question: Vai utilizar h da janela de edição? -> yes",
                               textRefusal,
                               "question: Deseja obter o relatório com os dados originais e as estimativas "
                               "de Kernel? -> no",
                           }));
    }

    // The estimator through the main window as a person uses it, then "Salvar análise…" and
    // kolpex-batch on the saved file: the editor's report byte for byte. The cases: a kernel and rule
    // chosen, h and points typed in the chart window, the points with the h the box shows, the report
    // declined, and a second variable read in the chart window,
    // whose earlier note the file cannot repeat (the save says so).
    void savedAnalysisRepeatsTheReport() {
        QTemporaryDir dir;
        const std::string path = dir.filePath(QStringLiteral("tabela.db")).toStdString();
        {
            auto t = DataTable::create(
                path,
                {{"NOME", ColumnType::Text}, {"PROD", ColumnType::Numeric}, {"PESO", ColumnType::Numeric}});
            t->appendRow({std::string("a"), 4.17, 10.0});
            t->appendRow({std::string("b"), Null{}, 12.5});
            t->appendRow({std::string("c"), 5.58, Null{}});
            t->appendRow({std::string("d"), 6.2, 11.1});
            t->appendRow({std::string("e"), 4.9, 13.4});
            t->appendRow({std::string("f"), 5.1, 9.8});
        }
        ScriptedInteraction ui;
        TKolpex1 w(ui, programCommands());
        const std::string note = "Células vazias deixadas de fora: 1\r\n";
        struct Case {
            const char* name;
            int column;         // in "Escolha uma variável"
            int kernel, rule;   // the buttons chosen, from 0
            const char* h;      // typed into "h:" with Enter; null: left alone
            const char* points; // typed into "Numero pontos:" with Enter (h from the box); null: left alone
            int secondColumn;   // read with "Clique aqui após escolher a variável"; -1: none
            bool report;
            bool commaLocale; // run under pt_BR, whose numbers the report's h shows with ","
        };
        const Case cases[] = {
            {"h3, Epanechnikov", 1, 2, 2, nullptr, nullptr, -1, true, false},
            {"h and points typed", 1, 4, 1, "0.8", "40", -1, true, false},
            {"points with the box's h", 2, 1, 0, nullptr, "30", -1, true, true},
            {"report declined", 1, 0, 3, nullptr, nullptr, -1, false, false},
            {"second variable", 1, 4, 1, nullptr, nullptr, 2, true, false},
        };
        for (const Case& c : cases) {
            // Where pt_BR is not generated the case runs under the C locale.
            struct NumericLocale {
                explicit NumericLocale(bool comma) {
                    if (comma)
                        std::setlocale(LC_NUMERIC, "pt_BR.UTF-8");
                }
                ~NumericLocale() { std::setlocale(LC_NUMERIC, "C"); }
            } locale(c.commaLocale);
            ui.setAnswer(kernel_text::kPerguntaRelatorio, c.report ? Answer::Yes : Answer::No);
            ui.queueText(path);
            auto choose = [&](TH_K_F& d) {
                d.RB_Kernel[c.kernel]->setChecked(true);
                d.RB_H[c.rule]->setChecked(true);
                d.Bt_Ok->click();
            };
            ModalScript script;
            script
                .then<TKern_form1>([&](TKern_form1& f) {
                    QTest::mouseClick(f.Bt_Abrir, Qt::LeftButton);
                    f.VarArq->setCurrentIndex(c.column);
                    QTimer::singleShot(0, f.Bt_Analisar, &QPushButton::click);
                })
                .then<TH_K_F>(choose)
                .then<TKern_densit>([&](TKern_densit& chart) {
                    if (c.h) {
                        chart.hesc->setText(QString::fromLatin1(c.h));
                        QTest::keyClick(chart.hesc, Qt::Key_Return);
                    }
                    if (c.points) {
                        chart.n_pont->setText(QString::fromLatin1(c.points));
                        QTest::keyClick(chart.n_pont, Qt::Key_Return);
                    }
                    if (c.secondColumn < 0) {
                        chart.reject();
                        return;
                    }
                    chart.Variaveis->setCurrentIndex(c.secondColumn);
                    QTimer::singleShot(0, chart.Bt_Variavel, &QPushButton::click);
                });
            if (c.secondColumn >= 0)
                script.then<TH_K_F>(choose).then<TKern_densit>([](TKern_densit& chart) { chart.reject(); });
            script.then<TKern_form1>([](TKern_form1& f) { f.Bt_Finalizar->click(); });
            script.start();
            w.commandAction(MenuCommand::KernelDensidades)->trigger();
            QVERIFY2(script.finished(), c.name);
            std::string report = w.trelat()->document().text();
            QVERIFY2(report.find("Density kernel estimator") != std::string::npos || !c.report, c.name);
            // Every box was taken.
            for (const std::string& line : ui.log())
                QVERIFY2(line.rfind("error: ", 0) != 0, line.c_str());
            ui.clearLog();

            const SavedRun saved = savedAnalysisRun(w, ui);
            QVERIFY2(saved.file.find("\"analysis\": \"kernel\"") != std::string::npos, c.name);
            QVERIFY2(saved.file.find("\"seed\"") == std::string::npos, c.name);
            if (!c.report) {
                QVERIFY2(saved.file.find("\"report\": false") != std::string::npos, c.name);
                QCOMPARE(saved.out, std::string());
            } else if (c.secondColumn >= 0) {
                // Both columns miss one cell: the window's report notes both, the file's run one.
                QCOMPARE(ui.log(),
                         std::vector<std::string>{
                             "warning: O arquivo de análise refaz a estimativa da variável PESO: as "
                             "notas de células vazias das variáveis lidas antes dela, que o "
                             "relatório traz, não se repetem."});
                QCOMPARE(report.find(note + note), report.find(note));
                report.erase(report.find(note), note.size());
                QCOMPARE(saved.out, report);
            } else {
                QCOMPARE(ui.log(), std::vector<std::string>{});
                QCOMPARE(saved.out, report);
            }
            ui.clearLog();
        }
        w.trelat()->Editor->document()->setModified(false);
    }
};

} // namespace

QObject* makeKernelWindowsTest() {
    return new KernelWindowsTest;
}

#include "KernelWindowsTest.moc"
