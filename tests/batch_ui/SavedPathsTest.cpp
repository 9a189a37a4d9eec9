// "Salvar análise…" writes the paths that lie in the analysis file's folder relative to it, so that
// the folder, moved or copied, still runs with kolpex-batch; other paths and other fields stay as
// the analysis gave them.

#include "batch/BatchRunner.h"
#include "core/ScriptedInteraction.h"
#include "shell/ui/TFormNotaRich.h"
#include "shell/ui/TKolpex1.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

using namespace kolpex;
namespace fs = std::filesystem;

namespace {

// Anchors the example files to the source tree; the other paths in these tests are relative to the
// working directory, which must be writable.
const fs::path kSource = KOLPEX_SOURCE_DIR;

QString text(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// Goes through the window's own save command rather than a helper, then parses what reached the
// disk. A file that is absent or is not valid JSON comes back as an empty object, so the caller's
// comparison fails on an empty string instead of crashing.
QJsonObject saved(TKolpex1& w, ScriptedInteraction& ui, const QJsonObject& analysis, const fs::path& as) {
    w.setLastAnalysisFile(analysis);
    // The file name has to be queued before the click, because the handler asks for it while it
    // runs.
    ui.queueText(as.string());
    w.SalvarAnalise1Click();
    std::ifstream in(as, std::ios::binary);
    const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return QJsonDocument::fromJson(QByteArray::fromStdString(file)).object();
}

} // namespace

// Qt Test runs the private slots as tests, except that a slot ending in _data supplies the rows
// for the slot of the same name.
class SavedPathsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An analysis of variance of a table in a subfolder, with its chart of means: saved beside them,
    // the folder moved, and run again from elsewhere.
    void aSavedFolderRunsAfterItIsMoved() {
        ScriptedInteraction ui;
        TKolpex1 w(ui, MenuCommands{});
        // Leftovers of an earlier run would make copy_file throw on the existing table and rename
        // fail on the non-empty target.
        fs::remove_all("projeto");
        fs::remove_all("movido");
        fs::create_directories("projeto/dados");
        fs::copy_file(kSource / "examples/anova/dic.db", "projeto/dados/dic.db");
        const fs::path project = fs::absolute("projeto");
        const QJsonObject analysis{
            {QStringLiteral("analysis"), QStringLiteral("anava")},
            {QStringLiteral("table"), text(project / "dados/dic.db")},
            {QStringLiteral("model"), QJsonArray{QStringLiteral("GRUPO")}},
            {QStringLiteral("options"),
             QJsonObject{
                 {QStringLiteral("GRUPO"),
                  QJsonArray{QJsonObject{{QStringLiteral("test"), QStringLiteral("tukey")},
                                         {QStringLiteral("plot"), text(project / "graficos/medias.svg")}}}}}},
            {QStringLiteral("responses"),
             QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("PESO")}}}}};
        const QJsonObject file = saved(w, ui, analysis, project / "analise.json");
        QCOMPARE(ui.log(), std::vector<std::string>{});
        // The analysis gave an absolute path, so this short form can only come from the save.
        QCOMPARE(file[QStringLiteral("table")].toString(), QStringLiteral("dados/dic.db"));
        // The chart path sits inside an object in an array in an object, so the rewriting has to
        // reach nested fields. The folder graficos does not exist yet at this point.
        QCOMPARE(
            file[QStringLiteral("options")][QStringLiteral("GRUPO")][0][QStringLiteral("plot")].toString(),
            QStringLiteral("graficos/medias.svg"));

        // After the move the old absolute paths lead nowhere. The working directory stays the
        // parent of movido, so the run must resolve dados/dic.db from the analysis file's folder.
        fs::rename("projeto", "movido");
        std::ostringstream out, err;
        QCOMPARE(batch::runAnalysisFile("movido/analise.json", 1, out, err), 0);
        QCOMPARE(err.str(), std::string());
        // 36 is the length of the expected opening: 18 characters of title, 4 of line ends, 12 of
        // path and 2 of line end.
        QCOMPARE(out.str().substr(0, 36), std::string("Arquivo analisado:\r\n\r\ndados/dic.db\r\n"));
        // The test never creates graficos, so the run must have made the folder as well as the
        // chart.
        QVERIFY(fs::is_regular_file("movido/graficos/medias.svg"));
    }

    // Only the path fields change, and only a path in the saved file's folder or below it.
    void onlyPathsUnderTheFolderChange_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value"); // "@" stands for the saved file's folder
        QTest::addColumn<QString>("expected");
        QTest::newRow("in the folder") << "output"
                                       << "@/campo.db"
                                       << "campo.db";
        // Dropping "." and cancelling b against ".." leaves a/dados.csv. Neither a nor b exists on
        // disk.
        QTest::newRow("below it, unnormalised") << "input"
                                                << "@/a/./b/../dados.csv"
                                                << "a/dados.csv";
        QTest::newRow("the folder itself") << "charts"
                                           << "@"
                                           << ".";
        // Expands to .../pasta-irmao/dic.db, which begins with the folder's text without lying in
        // it; comparing bare string prefixes would wrongly shorten it.
        QTest::newRow("beside it") << "table"
                                   << "@-irmao/dic.db"
                                   << "@-irmao/dic.db";
        // This also begins with the folder's text but leads out of it, and must come back with its
        // ".." untouched.
        QTest::newRow("above it") << "table"
                                  << "@/../dic.db"
                                  << "@/../dic.db";
        QTest::newRow("already relative") << "table"
                                          << "dic.db"
                                          << "dic.db";
        QTest::newRow("a keyword") << "input"
                                   << "teclado"
                                   << "teclado";
        // Under "table" this value would be shortened; here the field's name keeps it whole.
        QTest::newRow("not a path field") << "text"
                                          << "@/dic.db"
                                          << "@/dic.db";
    }
    void onlyPathsUnderTheFolderChange() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        ScriptedInteraction ui;
        TKolpex1 w(ui, MenuCommands{});
        fs::create_directories("pasta");
        const QString folder = text(fs::absolute("pasta"));
        const QJsonObject analysis{{QStringLiteral("analysis"), QStringLiteral("relatorio")},
                                   {field, QString(value).replace(QLatin1Char('@'), folder)}};
        const QJsonObject file = saved(w, ui, analysis, fs::absolute("pasta/salva.json"));
        // Rows that must stay unchanged hold "@" in the expected value too, so it gets the same
        // replacement before the comparison.
        QCOMPARE(file[field].toString(), QString(expected).replace(QLatin1Char('@'), folder));
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(SavedPathsTest)
#include "SavedPathsTest.moc"
