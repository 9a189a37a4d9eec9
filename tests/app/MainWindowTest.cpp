#include "app/ProgramWindows.h"
#include "core/ScriptedInteraction.h"
#include "shell/ui/DialogFolder.h"
#include "shell/ui/QtInteraction.h"
#include "shell/ui/QtTranslations.h"
#include "shell/ui/TFormNotaRich.h"
#include "shell/ui/TKolpex1.h"
#include "shell/ui/Trelat.h"

#include <QAbstractButton>
#include <QAbstractFileIconProvider>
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
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <fstream>
#include <set>
#include <sstream>

using namespace kolpex;

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    static std::string readAll(const QString& path) {
        std::ifstream in(path.toStdString(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The folder a file dialog of the Interaction opens in; the dialog is cancelled.
    static QString folderOfNextDialog(QtInteraction& interaction, bool save) {
        QString folder;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            folder = dialog->directory().absolutePath();
            dialog->reject();
        });
        if (save)
            interaction.saveFileName("Arquivo Rich Text (*.rtf)|*.rtf", "rtf", "");
        else
            interaction.openFileName("Arquivo Rich Text (*.rtf)|*.rtf", "rtf");
        return folder;
    }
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

    // "Sair" and the window's close button ask one question naming every report window on screen
    // with unsaved changes: "Cancelar" keeps the program and the windows, "Não" closes them unsaved,
    // "Sim" saves each (an unnamed one through the save dialog). A report already saved and one
    // never shown are not named.
    void leavingAsksOnceAboutUnsavedReports_data() {
        QTest::addColumn<bool>("closeButton");
        QTest::addColumn<int>("answer");
        QTest::newRow("Sair, Cancelar") << false << static_cast<int>(Answer::Cancel);
        QTest::newRow("Sair, Não") << false << static_cast<int>(Answer::No);
        QTest::newRow("Sair, Sim") << false << static_cast<int>(Answer::Yes);
        QTest::newRow("fechar, Cancelar") << true << static_cast<int>(Answer::Cancel);
        QTest::newRow("fechar, Sim") << true << static_cast<int>(Answer::Yes);
    }
    void leavingAsksOnceAboutUnsavedReports() {
        QFETCH(bool, closeButton);
        QFETCH(int, answer);
        QTemporaryDir dir;
        ScriptedInteraction ui;
        TKolpex1 w(ui, programCommands());
        w.show();
        std::vector<TFormNotaRich*> reports;
        for (const char* text : {"primeiro", "segundo", "salvo", "nunca mostrado"}) {
            reports.push_back(w.beginAnalysisReport());
            reports.back()->document().append(text);
        }
        for (int i = 0; i < 3; ++i)
            reports[i]->show();
        reports[2]->setModified(false);
        // The report editor with text typed into it.
        Trelat* editor = w.trelat();
        editor->Editor->insertPlainText(QStringLiteral("densidade"));
        editor->show();
        const QString three = dir.filePath(QStringLiteral("tres.txt"));
        editor->setSaveDialog([&](const QString&, const QString&) { return std::optional<QString>(three); });
        const std::string question = "Estes relatórios foram alterados e não foram salvos:\r\r"
                                     "    Relatórios em RTF1\r    Relatórios em RTF2\r    Untitled - " +
                                     applicationTitle().toStdString() + "\r\rVocê quer salvar as alterações?";
        ui.setAnswer(question, static_cast<Answer>(answer));
        const QString one = dir.filePath(QStringLiteral("um.txt")),
                      two = dir.filePath(QStringLiteral("dois.txt"));
        ui.queueText(one.toStdString());
        ui.queueText(two.toStdString());
        if (closeButton)
            w.close();
        else
            w.Sair1Click();

        const char* name = ScriptedInteraction::answerName(static_cast<Answer>(answer));
        QCOMPARE(ui.log(), std::vector<std::string>{"question: " + ScriptedInteraction::oneLine(question) +
                                                    " -> " + name});
        const bool leaves = answer != static_cast<int>(Answer::Cancel);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(reports[i]->isVisible(), !leaves);
        QCOMPARE(editor->isVisible(), !leaves);
        QCOMPARE(w.isVisible(), !(leaves && closeButton));
        const bool saves = answer == static_cast<int>(Answer::Yes);
        QCOMPARE(readAll(one), std::string(saves ? "primeiro" : ""));
        QCOMPARE(readAll(two), std::string(saves ? "segundo" : ""));
        QCOMPARE(readAll(three), std::string(saves ? "densidade" : ""));
    }

    // A report whose save is cancelled keeps the program running.
    void leavingStopsWhenASaveIsCancelled() {
        ScriptedInteraction ui;
        TKolpex1 w(ui, programCommands());
        TFormNotaRich* report = w.beginAnalysisReport();
        report->document().append("relatório");
        report->show();
        ui.setAnswer("Este relatório foi alterado e não foi salvo:\r\r    Relatórios em RTF1\r\r"
                     "Você quer salvar as alterações?",
                     Answer::Yes);
        w.Sair1Click(); // no name queued: the save dialog is cancelled
        QVERIFY(report->isVisible());
        QVERIFY(report->modified());
    }

    // A file the user opened in the start-up report window is never replaced by the next analysis
    // under its own name: the file moves to a window of its own, as the user left it (edits too),
    // and "Salvar" in the start-up window no longer writes to it. The same holds for a report the
    // user saved there once the next analysis replaces it.
    void anAnalysisNeverTakesTheNameOfAnOpenedFile_data() {
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("edited");
        QTest::newRow("opened") << true << false;
        QTest::newRow("opened, edited, unsaved") << true << true;
        QTest::newRow("saved report") << false << false;
    }
    void anAnalysisNeverTakesTheNameOfAnOpenedFile() {
        QFETCH(bool, opened);
        QFETCH(bool, edited);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("meu.rtf"));
        const std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\b meu texto\\par}";
        if (opened)
            std::ofstream(path.toStdString(), std::ios::binary) << rtf;

        ScriptedInteraction ui;
        TKolpex1 w(ui, programCommands());
        TFormNotaRich* startup = w.startupReport();
        w.Relatrio1Click();
        ui.queueText(path.toStdString());
        if (opened) {
            startup->Abrir1Click();
        } else {
            startup->document().append("meu texto");
            startup->SalvarComo1Click();
        }
        QCOMPARE(startup->windowTitle(), QStringLiteral("NotaRich - ") + path);
        const std::string original = readAll(path);
        if (edited) {
            QTextCursor start(startup->editor()->document());
            startup->editor()->setTextCursor(start);
            QTest::keyClicks(startup->editor(), QStringLiteral("mais "));
        }

        w.beginAnalysisReport(TKolpex1::Prologue::Standard);
        startup->document().append("regressão");
        QCoreApplication::processEvents();

        QCOMPARE(startup->windowTitle(), QStringLiteral("Relatórios em RTF"));
        QVERIFY(startup->fileName().empty());
        QCOMPARE(startup->editor()->toPlainText(), QStringLiteral("regressão"));
        TFormNotaRich* kept = nullptr;
        for (TFormNotaRich* r : w.findChildren<TFormNotaRich*>())
            if (r->fileName() == path.toStdString())
                kept = r;
        QVERIFY(kept);
        QVERIFY(kept->isVisible());
        QCOMPARE(kept->windowTitle(), QStringLiteral("NotaRich - ") + path);
        QCOMPARE(kept->editor()->toPlainText(),
                 edited ? QStringLiteral("mais meu texto") : QStringLiteral("meu texto"));
        QCOMPARE(kept->modified(), edited);
        if (opened)
            QVERIFY(kept->editor()->document()->begin().begin().fragment().charFormat().font().bold());

        // "Salvar" in the start-up window asks for a name (cancelled here); the file is untouched.
        startup->Salvar1Click();
        QCOMPARE(readAll(path), original);
    }

    // Report and chart windows open at a size of their own, each a step down and right of the one
    // before, inside the screen; none covers the whole screen.
    void newWindowsCascade() {
        ScriptedInteraction ui;
        TKolpex1 w(ui, programCommands());
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        TFormNotaRich* first = w.beginAnalysisReport();
        first->show();
        TFormNotaRich* second = w.beginAnalysisReport();
        second->show();
        for (const TFormNotaRich* r : {first, second}) {
            QVERIFY(!(r->windowState() & Qt::WindowMaximized));
            QVERIFY(r->width() < screen.width() && r->height() < screen.height());
            QVERIFY(screen.contains(r->geometry()));
        }
        QVERIFY(second->pos() != first->pos());
    }

    // Every file dialog opens in the folder of the open table; without one, in the folder of the
    // file last chosen; before any, in the user's home; never in the program's own folder.
    void fileDialogsOpenWhereTheUsersFilesAre() {
        QTemporaryDir tableDir, chosenDir;
        const QString table = tableDir.filePath(QStringLiteral("dados.db"));
        QVERIFY(QFile::copy(QStringLiteral(KOLPEX_SOURCE_DIR "/examples/descriptive/dados.db"), table));
        ScriptedInteraction ui;
        TKolpex1 w(ui, programCommands());
        QtInteraction interaction(&w);
        QCOMPARE(folderOfNextDialog(interaction, false), QDir::homePath());

        w.currentTable().open(table.toStdString());
        QCOMPARE(folderOfNextDialog(interaction, false), QFileInfo(tableDir.path()).absoluteFilePath());
        QCOMPARE(folderOfNextDialog(interaction, true), QFileInfo(tableDir.path()).absoluteFilePath());

        w.currentTable().close();
        rememberFileDialogChoice(chosenDir.filePath(QStringLiteral("relatorio.rtf")));
        QCOMPARE(folderOfNextDialog(interaction, true), QFileInfo(chosenDir.path()).absoluteFilePath());
        QVERIFY(folderOfNextDialog(interaction, false) != QCoreApplication::applicationDirPath());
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
        // The type column of the file dialog, which Qt's catalogue leaves in English.
        QCOMPARE(QAbstractFileIconProvider().type(QFileInfo(QDir::homePath())), QStringLiteral("Pasta"));
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
