#include "app/ProgramWindows.h"
#include "core/ScriptedInteraction.h"
#include "shell/ui/QtInteraction.h"
#include "shell/ui/QtTranslations.h"
#include "shell/ui/TFormNotaRich.h"
#include "shell/ui/TKolpex1.h"

#include <QAbstractButton>
#include <QChart>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPieSeries>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <set>

using namespace kolpex;

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    static QStringList captions(const QList<QAction*>& actions) {
        QStringList out;
        for (const QAction* a : actions)
            if (!a->isSeparator())
                out << a->text();
        return out;
    }
    static QMenu* menuNamed(QWidget* bar, const QString& caption) {
        for (QAction* a : bar->actions())
            if (a->text() == caption)
                return a->menu();
        return nullptr;
    }

private Q_SLOTS:
    void captionsAndMenus() {
        ScriptedInteraction ui;
        TKolpex1 w(ui, programCommands());
        QCOMPARE(w.windowTitle(), QStringLiteral("Kolpex"));
        QCOMPARE(w.objectName(), QStringLiteral("Kolpex1"));
        QMenuBar* bar = w.menuBar();
        QCOMPARE(captions(bar->actions()), (QStringList{"Arq&uivo", "&Análise", "&Relatório", "Au&xílio"}));
        QCOMPARE(captions(menuNamed(bar, "Arq&uivo")->actions()),
                 (QStringList{"&Manipular", "Salvar análise…", "&Sair"}));
        QCOMPARE(captions(menuNamed(bar, "&Análise")->actions()),
                 (QStringList{"&Anava", "Dia&gnóstico dos resíduos", "Gráfico das &médias",
                              "&Planos experimentais", "Estimador kernel de &densidades",
                              "&Estatísticas descritivas", "Shapiro &Wilk", "&Cálculo de probabilidade",
                              "E&stimação", "&Testes de hipóteses", "&Regressão linear",
                              "Se&leção de modelos", "Comparações múltiplas (bootstrap)"}));
        QMenu* sw = menuNamed(menuNamed(bar, "&Análise"), "Shapiro &Wilk");
        QVERIFY(sw);
        QCOMPARE(captions(sw->actions()),
                 (QStringList{"&Aplicar a uma amostra", "&Calcular a(i)", "Calcular &probabilidade"}));
        QCOMPARE(captions(menuNamed(bar, "Au&xílio")->actions()),
                 (QStringList{"&Conteúdo", "&Sobre o Kolpex"}));
    }

    // "Salvar análise…" says so when no analysis ran through the windows, writes the file the last
    // analysis left, and reports a file it could not write without leaving part of it behind.
    void salvarAnaliseWritesTheLastAnalysis() {
        ScriptedInteraction ui;
        TKolpex1 w(ui, programCommands());
        w.SalvarAnalise1Click();
        QCOMPARE(ui.log(),
                 std::vector<std::string>{"info: " + ScriptedInteraction::oneLine(kNoAnalysisToSave)});

        w.setLastAnalysis([](Interaction&) { return std::string("{\"analysis\": \"anava\"}\n"); });
        QFile::remove(QStringLiteral("salva.json"));
        ui.clearLog();
        ui.queueText("salva.json");
        w.SalvarAnalise1Click();
        QVERIFY(ui.log().empty());
        QFile saved(QStringLiteral("salva.json"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("{\"analysis\": \"anava\"}\n"));

        ui.queueText("pasta-que-nao-existe/salva.json");
        w.SalvarAnalise1Click();
        QCOMPARE(ui.log(), std::vector<std::string>{"error: " + std::string(kAnalysisNotSaved) +
                                                    "pasta-que-nao-existe/salva.json"});
        QVERIFY(!QFile::exists(QStringLiteral("pasta-que-nao-existe")));
    }

    // A command whose windows the program does not have yet is shown, greyed, with its caption;
    // clicking it must not touch the open table.
    void commandsWithoutWindowsAreDisabled() {
        ScriptedInteraction ui;
        TKolpex1 w(ui, programCommands());
        std::set<MenuCommand> built;
        built.insert(MenuCommand::Manipular);
        built.insert(MenuCommand::Anava);
        built.insert(MenuCommand::DiagnosticoResiduos);
        built.insert(MenuCommand::GraficoMedias);
        built.insert(MenuCommand::CalculoProbabilidade);
        built.insert(MenuCommand::Estimacao);
        built.insert(MenuCommand::TestesHipoteses);
        built.insert(MenuCommand::PlanosExperimentais);
        built.insert(MenuCommand::KernelDensidades);
        built.insert(MenuCommand::ShapiroAplicar);
        built.insert(MenuCommand::ShapiroCalcularAi);
        built.insert(MenuCommand::ShapiroProbabilidade);
        built.insert(MenuCommand::RegressaoLinear);
        built.insert(MenuCommand::SelecaoModelos);
        built.insert(MenuCommand::ComparacoesMultiplas);
        built.insert(MenuCommand::EstatisticasDescritivas);
        for (int c = 0; c <= static_cast<int>(MenuCommand::ComparacoesMultiplas); ++c) {
            const auto command = static_cast<MenuCommand>(c);
            QAction* action = w.commandAction(command);
            QVERIFY(action);
            QCOMPARE(action->isEnabled(), built.count(command) == 1);
        }
    }

    void pieHasSixProdSlicesInOrder() {
        ScriptedInteraction ui;
        TKolpex1 w(ui, programCommands());
        auto* pie = qobject_cast<QPieSeries*>(w.chart()->series().value(0));
        QVERIFY(pie);
        QCOMPARE(pie->count(), 6);
        const QList<QColor> colours = {Qt::red, Qt::green, Qt::yellow, Qt::darkMagenta, Qt::cyan, Qt::white};
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(pie->slices()[i]->label(), QStringLiteral("Prod"));
            QCOMPARE(pie->slices()[i]->color(), colours[i]);
            QVERIFY(pie->slices()[i]->value() > 0);
        }
        QCOMPARE(w.chart()->title(), QStringLiteral("Kolpex"));
        QVERIFY(!w.chart()->legend()->isVisible());
    }

    // The commands run this prologue before their dialogs; the dialogs' own tests drive the handlers.
    void eachAnalysisGetsANumberedWindowAndOldOnesKeepTheirText() {
        ScriptedInteraction ui;
        TKolpex1 w(ui, programCommands());
        w.startupReport()->document().append("antes");
        TFormNotaRich* first = w.beginAnalysisReport(TKolpex1::Prologue::Standard);
        QCOMPARE(w.currentReport(), first);
        QVERIFY(first);
        QCOMPARE(first->windowTitle(), QStringLiteral("Relatórios em RTF1"));
        QCOMPARE(first->document().fontSize(), 8);
        QVERIFY(!first->isVisible());
        QCOMPARE(w.startupReport()->document().text(), std::string());
        first->document().append("primeiro");

        w.startupReport()->document().append("fica");
        w.beginAnalysisReport(TKolpex1::Prologue::KeepStartup);
        TFormNotaRich* second = w.currentReport();
        QCOMPARE(second->windowTitle(), QStringLiteral("Relatórios em RTF2"));
        QVERIFY(second != first);
        QCOMPARE(first->document().text(), std::string("primeiro"));
        QCOMPARE(w.startupReport()->document().text(), std::string("fica"));
        QCOMPARE(w.reportCounter(), 2);

        w.beginAnalysisReport(TKolpex1::Prologue::Descriptive);
        QCOMPARE(w.currentReport()->windowTitle(), QStringLiteral("Relatórios em RTF3"));
        QCOMPARE(w.currentReport()->document().fontSize(), w.startupReport()->document().fontSize());
        QCOMPARE(w.startupReport()->document().text(), std::string());
    }

    // Start-up must feel immediate: the main window with its chart, menus and the start-up report
    // window built and painted well inside a second.
    void startsWithinASecond() {
        QElapsedTimer clock;
        clock.start();
        ScriptedInteraction ui;
        TKolpex1 w(ui, programCommands());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
        const qint64 ms = clock.elapsed();
        qInfo("main window shown after %lld ms", static_cast<long long>(ms));
        QVERIFY2(ms < 1000, qPrintable(QString::number(ms)));
    }

    void relatorioShowsTheStartupWindow() {
        ScriptedInteraction ui;
        TKolpex1 w(ui, programCommands());
        QVERIFY(!w.startupReport()->isVisible());
        w.Relatrio1Click();
        QVERIFY(w.startupReport()->isVisible());
        QCOMPARE(w.startupReport()->windowTitle(), QStringLiteral("Relatórios em RTF"));
    }

    // With Qt's catalogue loaded as main() loads it, the toolkit's own dialogs and buttons speak
    // Portuguese (texts from Qt's Brazilian catalogue); the program's own text is shown as written.
    // Runs last: the translator stays installed.
    void qtDialogsSpeakPortuguese() {
        QVERIFY(installQtPortuguese());
        QtInteraction interaction;

        QStringList buttons;
        QString text;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            for (const QAbstractButton* b : box->buttons())
                buttons << b->text();
            text = box->text();
            box->button(QMessageBox::No)->click();
        });
        QCOMPARE(interaction.question("Você quer salvar as alterações?", Buttons::YesNoCancel, Answer::Yes),
                 Answer::No);
        buttons.sort();
        QCOMPARE(buttons, (QStringList{"&Não", "&Sim", "Cancelar"}));
        QCOMPARE(text, QStringLiteral("Você quer salvar as alterações?"));

        QString title, nameLabel, cancel;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            title = dialog->windowTitle();
            nameLabel = dialog->findChild<QLabel*>(QStringLiteral("fileNameLabel"))->text();
            cancel = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->text();
            dialog->reject();
        });
        QVERIFY(!interaction.saveFileName("Arquivo Rich Text (*.rtf)|*.rtf", "rtf", ""));
        QCOMPARE(title, QStringLiteral("Salvar como"));
        QCOMPARE(nameLabel, QStringLiteral("&Nome do arquivo:"));
        QCOMPARE(cancel, QStringLiteral("Cancelar"));

        QCOMPARE(QColorDialog().windowTitle(), QStringLiteral("Selecionar cor"));
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
