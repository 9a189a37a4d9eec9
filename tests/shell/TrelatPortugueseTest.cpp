// The report editor as a Portuguese-speaking user meets it: it opens in Portuguese, keeps its
// other languages in the language menu, and its file dialogs open where the user's files are.
// Runs with a Brazilian locale (see CMakeLists.txt).
#include "core/ScriptedInteraction.h"
#include "shell/ui/DialogFolder.h"
#include "shell/ui/Trelat.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using namespace kolpex;

class TrelatPortugueseTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensInPortuguese() {
        QCOMPARE(QLocale::system().language(), QLocale::Portuguese);
        ScriptedInteraction ui;
        Trelat w(ui);
        QCOMPARE(w.language(), Trelat::Portuguese);
        QCOMPARE(w.windowTitle(), QStringLiteral("Sem título - ") + applicationTitle());
        QCOMPARE(w.FileOpenItem->text(), QStringLiteral("&Abrir..."));
        QCOMPARE(w.FileOpenItem->statusTip(), QStringLiteral("Abrir um arquivo existente"));
        QStringList languages;
        for (const QAction* a : w.LanguageMenu->actions())
            languages << a->text();
        QCOMPARE(languages, (QStringList{"&Português", "&Inglês", "&Francês", "A&lemão"}));
        QVERIFY(w.LanguagePortugueseItem->isChecked());

        // Its questions speak Portuguese too.
        w.Editor->insertPlainText(QStringLiteral("texto"));
        ui.setAnswer("Salvar as alterações em Sem título?", Answer::Cancel);
        QVERIFY(!w.close());
        QCOMPARE(ui.log(),
                 std::vector<std::string>{"question: Salvar as alterações em Sem título? -> cancel"});
    }

    void otherLanguagesStayInTheMenu() {
        ScriptedInteraction ui;
        Trelat w(ui);
        w.LanguageEnglishItem->trigger();
        QCOMPARE(w.FileOpenItem->text(), QStringLiteral("&Open..."));
        QCOMPARE(w.LanguagePortugueseItem->text(), QStringLiteral("&Portuguese"));
        w.LanguageGermanItem->trigger();
        QCOMPARE(w.LanguagePortugueseItem->text(), QStringLiteral("&Portugiesisch"));
        w.LanguagePortugueseItem->trigger();
        QCOMPARE(w.FileOpenItem->text(), QStringLiteral("&Abrir..."));
        QVERIFY(w.LanguagePortugueseItem->isChecked() && !w.LanguageGermanItem->isChecked());
    }

    // "Abrir..." and "Salvar como..." start in the folder every file dialog of the program starts
    // in, not in the program's own folder.
    void fileDialogsStartWhereTheUsersFilesAre() {
        QTemporaryDir chosen;
        rememberFileDialogChoice(chosen.filePath(QStringLiteral("relatorio.rtf")));
        ScriptedInteraction ui;
        Trelat w(ui);
        QStringList folders;
        w.setOpenDialog([&](const QString&, const QString& folder) {
            folders << folder;
            return std::optional<Trelat::OpenChoice>();
        });
        w.setSaveDialog([&](const QString&, const QString& folder) {
            folders << folder;
            return std::optional<QString>();
        });
        w.FileOpen();
        w.FileSaveAs();
        const QString expected = QFileInfo(chosen.path()).absoluteFilePath();
        QCOMPARE(folders, (QStringList{expected, expected}));
        QVERIFY(expected != QCoreApplication::applicationDirPath());
    }
};

QTEST_MAIN(TrelatPortugueseTest)
#include "TrelatPortugueseTest.moc"
