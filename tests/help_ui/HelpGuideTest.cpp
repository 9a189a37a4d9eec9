#include "shell/ui/HelpGuide.h"
#include "anova/AnalysisState.h"
#include "anova/ui/AnavaChain.h"
#include "anova/ui/TForm_Anova1.h"
#include "anova/ui/TForm_modelo.h"
#include "app/ProgramWindows.h"
#include "core/ScriptedInteraction.h"
#include "data/CurrentTable.h"
#include "regression/ui/RegressionDialogs.h"
#include "shell/ui/TFormNotaRich.h"
#include "shell/ui/TKolpex1.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace kolpex;

namespace {

// Every address the help commands asked for, instead of a browser.
struct OpenedPages {
    QList<QUrl> urls;
    HelpOpener previous;
    OpenedPages() {
        previous = setHelpOpener([this](const QUrl& url) {
            urls << url;
            return true;
        });
    }
    ~OpenedPages() { setHelpOpener(std::move(previous)); }
};

QString readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// The page exists and, when the address names a section, the page has an element of that id.
bool pageHasSection(const QUrl& url) {
    const QString html = readFile(url.toLocalFile());
    if (html.isEmpty())
        return false;
    return !url.hasFragment() || html.contains(QStringLiteral("id=\"%1\"").arg(url.fragment()));
}

} // namespace

class HelpGuideTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The installed layout: <prefix>/bin/kolpex finds <prefix>/share/kolpex/guia; a folder with no
    // guide above it finds nothing rather than some unrelated page.
    void findsTheGuideOfAnInstalledTree() {
        QTemporaryDir prefix;
        QVERIFY(prefix.isValid());
        const QDir root(prefix.path());
        QVERIFY(root.mkpath(QStringLiteral("usr/bin")));
        QVERIFY(root.mkpath(QStringLiteral("usr/share/kolpex/guia")));
        QFile index(root.filePath(QStringLiteral("usr/share/kolpex/guia/index.html")));
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.close();

        const QString bin = root.filePath(QStringLiteral("usr/bin"));
        QCOMPARE(findHelpFolder(bin),
                 QDir::cleanPath(root.filePath(QStringLiteral("usr/share/kolpex/guia"))));
        const QUrl url = helpUrl(QStringLiteral("anava.html#modelo"), bin);
        QCOMPARE(url.toLocalFile(), root.filePath(QStringLiteral("usr/share/kolpex/guia/anava.html")));
        QCOMPARE(url.fragment(), QStringLiteral("modelo"));
        QCOMPARE(helpUrl(QString(), bin).toLocalFile(), index.fileName());

        QVERIFY(root.mkpath(QStringLiteral("elsewhere/bin")));
        QVERIFY(findHelpFolder(root.filePath(QStringLiteral("elsewhere/bin"))).isEmpty());
        QVERIFY(
            helpUrl(QStringLiteral("index.html"), root.filePath(QStringLiteral("elsewhere/bin"))).isEmpty());
    }

    // The build tree holds the guide the program ships: every page an analysis's help leads to is
    // there, with the section the address names.
    void everyAnalysisHasItsPageInTheBuiltGuide() {
        const QString programFolder = QCoreApplication::applicationDirPath();
        QVERIFY2(!findHelpFolder(programFolder).isEmpty(), "the guide is not in the build tree");
        const char* pages[] = {
            "index.html",
            "tabelas.html#manipular",
            "tabelas.html#importar",
            "anava.html#modelo",
            "anava.html#opcoes",
            "anava.html#dic",
            "anava.html#dbc",
            "anava.html#fatorial",
            "anava.html#hierarquico",
            "anava.html#parcelas-subdivididas",
            "planos.html#planos",
            "kernel.html#kernel",
            "descritiva.html#descritiva",
            "descritiva.html#shapiro-wilk",
            "calculadoras.html#probabilidade",
            "calculadoras.html#estimacao",
            "calculadoras.html#hipoteses",
            "regressao.html#modelo",
            "regressao.html#regressao-linear",
            "regressao.html#selecao",
            "bootstrap.html#bootstrap",
            "relatorios.html#relatorios",
            "lote.html#lote",
        };
        for (const char* page : pages) {
            const QUrl url = helpUrl(QString::fromLatin1(page), programFolder);
            QVERIFY2(url.isLocalFile(), page);
            QVERIFY2(pageHasSection(url), page);
        }
    }

    // Every link between the guide's pages leads to a page of the guide and a section it has.
    void linksBetweenPagesLeadSomewhere() {
        const QDir guide(findHelpFolder(QCoreApplication::applicationDirPath()));
        const QStringList pages = guide.entryList({QStringLiteral("*.html")});
        QVERIFY(pages.size() >= 10);
        const QRegularExpression link(QStringLiteral("href=\"([a-z_-]+\\.html)?(?:#([a-z0-9_-]+))?\""));
        for (const QString& page : pages) {
            const QString html = readFile(guide.filePath(page));
            for (auto m = link.globalMatch(html); m.hasNext();) {
                const auto found = m.next();
                const QString target = found.captured(1).isEmpty() ? page : found.captured(1);
                QUrl url = QUrl::fromLocalFile(guide.filePath(target));
                if (!found.captured(2).isEmpty())
                    url.setFragment(found.captured(2));
                QVERIFY2(pageHasSection(url), qPrintable(page + QStringLiteral(" → ") + found.captured(0)));
            }
        }
    }

    // "Auxílio > Conteúdo" and the help buttons of the dialogs open their pages.
    void helpCommandsOpenTheirPages() {
        // Without the guide a click would stop at the message that says so.
        QVERIFY(!findHelpFolder(QCoreApplication::applicationDirPath()).isEmpty());
        OpenedPages opened;
        ScriptedInteraction ui;
        TKolpex1 main(ui, programCommands());
        QMenu* auxilio = nullptr;
        for (QAction* a : main.menuBar()->actions())
            if (a->text() == QStringLiteral("Au&xílio"))
                auxilio = a->menu();
        QVERIFY(auxilio);
        auxilio->actions().at(0)->trigger();

        AnalysisState state;
        CurrentTable table;
        QWidget owner;
        AnavaChain chain(&owner, ui, state, table);
        chain.Form_modelo->Bt_Ajuda->click();
        chain.Form_Anova1->Bt_Ajuda->click();
        TRL1 regression(ui, table);
        regression.bt_help->click();

        QStringList pages;
        for (const QUrl& url : opened.urls) {
            QVERIFY2(pageHasSection(url), qPrintable(url.toString()));
            pages << QFileInfo(url.toLocalFile()).fileName() +
                         (url.hasFragment() ? "#" + url.fragment() : "");
        }
        QCOMPARE(pages, (QStringList{"index.html", "anava.html#modelo", "anava.html#opcoes",
                                     "regressao.html#modelo"}));
    }
};

QTEST_MAIN(HelpGuideTest)
#include "HelpGuideTest.moc"
