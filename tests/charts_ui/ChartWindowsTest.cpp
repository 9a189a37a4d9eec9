// The chart windows offscreen (points per series, the grid's redraw, saved files that open) and the
// chart files kolpex-batch writes (SVG and PNG that open, named by variable and level).
#include "batch/BatchRunner.h"
#include "batch/ChartFiles.h"
#include "descriptive/HistogramChart.h"
#include "descriptive/SummaryStatistics.h"
#include "descriptive/ui/TForm_est_Desc_graf.h"
#include "descriptive/ui/THistogramaPol.h"
#include "shell/ui/ChartPng.h"
#include "shell/ui/ChartWindow.h"

#include <nlohmann/json.hpp>

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGuiApplication>
#include <QImage>
#include <QLegend>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QSvgRenderer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QValidator>
#include <QValueAxis>
#include <QXYSeries>
#include <QXmlStreamReader>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace kolpex;
namespace fs = std::filesystem;

namespace {

// KOLPEX_SOURCE_DIR has to be defined by the build as a string literal. The batch tests join it
// with the example databases, so they find them from whatever directory the tests run in.
const fs::path kSource = KOLPEX_SOURCE_DIR;

// {0 ×8, 10} under the empirical rule: 3 classes, so 5 points per series.
HistogramRequest example() {
    static const std::vector<Extended> x = {0, 0, 0, 0, 0, 0, 0, 0, 10};
    HistogramRequest r;
    r.title = "PROD";
    r.summary = summarise(x);
    DescriptiveSettings o;
    o.histogram = true;
    r.table = frequencyTable(x, r.summary, o);
    // Adds the normal curve as the third series, which histogramWindowDrawsEachSeries reads at
    // index 2.
    r.normalCurve = true;
    return r;
}

// Rects per series group of one of our SVG files, read as XML (which also checks it is well formed).
std::map<QString, int> barsPerSeries(const QString& path, bool& wellFormed) {
    QFile file(path);
    std::map<QString, int> rects;
    // A file that cannot be opened counts as not well formed and gives an empty map. Callers check
    // the flag first, because at() on the map throws for a series that is missing.
    if (!file.open(QIODevice::ReadOnly)) {
        wellFormed = false;
        return rects;
    }
    QXmlStreamReader xml(&file);
    QString series;
    while (!xml.atEnd()) {
        xml.readNext();
        // `series` holds the name of the open group and is empty outside one. A g without
        // data-name also leaves it empty, so its content is not counted. The end of a g clears the
        // name, which relies on series groups holding no nested g. Every other element that starts
        // inside a named group adds one, so the count equals the bars where the group holds only
        // rects.
        if (xml.isStartElement() && xml.name() == QLatin1String("g"))
            series = xml.attributes().value(QLatin1String("data-name")).toString();
        else if (xml.isEndElement() && xml.name() == QLatin1String("g"))
            series.clear();
        else if (xml.isStartElement() && !series.isEmpty())
            ++rects[series];
    }
    // atEnd() also turns true when the parser meets an error, so this tells a complete read from
    // one that stopped midway with partial counts.
    wellFormed = !xml.hasError();
    return rects;
}

// The size test also fails a picture that decodes but is degenerate: both sides must exceed 100
// pixels.
bool opensAsPng(const QString& path) {
    QImage image;
    return image.load(path, "PNG") && image.width() > 100 && image.height() > 100;
}

// Valid means only that the renderer could load the document; the number of bars in it is checked
// through barsPerSeries.
bool opensAsSvg(const QString& path) {
    QSvgRenderer svg(path);
    return svg.isValid();
}

} // namespace

// QtTest runs the private slots as tests, in order of declaration and in one process. Two settings
// reach beyond a slot and are put back by the slot that changes them: the default QLocale and the
// PNG writer. A QVERIFY or QCOMPARE that fails returns from its slot at once, so the statements
// after it do not run.
class ChartWindowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The menu's checks follow the chart shown, and turning marks off never empties a scatter, whose
    // points are its marks.
    void menuChecksFollowTheChartAndScattersKeepTheirMarks() {
        Chart chart;
        chart.legend = false;
        // The last flag sets the two series apart: false makes this one a scatter, true makes the
        // next one a joined line. Both start with their marks on.
        chart.series.push_back(
            {"pontos", SeriesKind::Line, {0, 0, 255}, {{1, 2}, {3, 4}}, true, true, false});
        chart.series.push_back({"linha", SeriesKind::Line, {255, 0, 0}, {{1, 2}, {3, 4}}, true, true, true});
        ChartWindow w;
        w.setChart(chart);
        QAction* legend = nullptr;
        QAction* marks = nullptr;
        // The actions are found by their visible text, so rewording a menu entry stops the test at
        // the QVERIFY below instead of letting it use a null pointer.
        for (QAction* a : w.findChildren<QAction*>()) {
            if (a->text() == QStringLiteral("Mostrar legenda"))
                legend = a;
            if (a->text() == QStringLiteral("Marcas nos pontos"))
                marks = a;
        }
        QVERIFY(legend && marks);
        QVERIFY(!legend->isChecked());
        QVERIFY(marks->isChecked());
        QVERIFY(!w.Grafico->legend()->isVisible());

        marks->trigger(); // off
        QVERIFY(qobject_cast<QXYSeries*>(w.drawnSeries(0))->pointsVisible());
        QVERIFY(!qobject_cast<QXYSeries*>(w.drawnSeries(1))->pointsVisible());
        // The stored description is checked as well as the drawing: switching marks off must leave
        // the scatter's own flag set.
        QVERIFY(w.chart().series[0].marks);
        legend->trigger(); // on
        QVERIFY(w.chart().legend);

        chart.legend = true;
        chart.series[1].marks = false;
        w.setChart(chart);
        QVERIFY(legend->isChecked());
        // The scatter still has marks set to true here, so its marks alone are not enough to check
        // the entry.
        QVERIFY(!marks->isChecked());
    }

    // The value axes tick at round values (here 2.5 and 0.2 apart, from multiples of them) and write
    // them with the user's decimal separator; the lowest, negative label is drawn whole inside the
    // window.
    void axesTickAtRoundValuesInTheUsersNotation() {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        Chart chart;
        // y runs from -4 to 8, a span of 12, which gives steps of 2.5; x runs from 0 to 0.9, which
        // gives steps of 0.2.
        chart.series.push_back({"s", SeriesKind::Line, {0, 0, 255}, {{0, -4}, {0.3, 1}, {0.9, 8}}});
        ChartWindow w;
        w.setChart(chart);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Put back ahead of the axis and label checks, so a failure there cannot leave the
        // Brazilian notation to later tests. The labels are still expected with commas afterwards.
        QLocale::setDefault(QLocale::c());
        QCoreApplication::processEvents();

        QValueAxis* y = nullptr;
        QValueAxis* x = nullptr;
        // Each axis goes to y or x by its orientation. The cast gives null for an axis that is not
        // a value axis, which the next check catches.
        for (QAbstractAxis* axis : w.Grafico->axes())
            (axis->orientation() == Qt::Vertical ? y : x) = qobject_cast<QValueAxis*>(axis);
        QVERIFY(x && y);
        // Dynamic ticks are counted from the anchor in steps of the interval instead of dividing
        // the range evenly, so an anchor of 0 keeps them on multiples of 2.5.
        QCOMPARE(y->tickType(), QValueAxis::TicksDynamic);
        QCOMPARE(y->tickInterval(), 2.5);
        QCOMPARE(y->tickAnchor(), 0.0);
        // The ends are rounded outwards to whole steps: -4 / 2.5 = -1.6 goes down to -2 steps, or
        // -5, and 8 / 2.5 = 3.2 goes up to 4 steps, or 10.
        QCOMPARE(y->min(), -5.0);
        QCOMPARE(y->max(), 10.0);
        QCOMPARE(x->tickInterval(), 0.2);
        QCOMPARE(x->tickAnchor(), 0.0);

        QStringList labels;
        QRectF lowest;
        for (QGraphicsItem* item : w.View->scene()->items())
            if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible()) {
                labels << text->toPlainText();
                if (text->toPlainText() == QStringLiteral("-5,0"))
                    lowest = text->sceneBoundingRect();
            }
        for (const char* expected : {"-5,0", "-2,5", "0,0", "7,5", "10,0", "0,2", "0,8"})
            QVERIFY2(labels.contains(QString::fromUtf8(expected)), qPrintable(labels.join(QLatin1Char('|'))));
        // Looks for a point in all the visible texts together, so labels missing from the list
        // above are covered too.
        QVERIFY2(!labels.join(QString()).contains(QLatin1Char('.')),
                 qPrintable(labels.join(QLatin1Char('|'))));
        // The rectangle stays empty until the loop meets "-5,0", so this separates a label without
        // extent from one cut off by the window's edge.
        QVERIFY(!lowest.isEmpty());
        QVERIFY(w.View->sceneRect().contains(lowest));
    }

    // Chart windows open a step apart, at a size of their own, inside the screen.
    void chartWindowsCascade() {
        Chart chart;
        chart.series.push_back({"s", SeriesKind::Line, {0, 0, 255}, {{0, 1}, {1, 2}}});
        ChartWindow first, second;
        first.setChart(chart);
        second.setChart(chart);
        first.show();
        second.show();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(first.pos() != second.pos());
        // geometry() leaves out the window frame, so it is the content area that must lie inside
        // the screen.
        QVERIFY(screen.contains(first.geometry()) && screen.contains(second.geometry()));
    }

    void histogramWindowDrawsEachSeries() {
        THistogramaPol window(example());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QString::fromUtf8("Histograma e Polígono de freqüências"));
        QCOMPARE(window.Grafico->title(), QStringLiteral("PROD"));
        QCOMPARE(window.drawnPointCount(0), 5); // k + 2 bars
        QCOMPARE(window.drawnPointCount(1), 5);
        QCOMPARE(window.drawnPointCount(2), 204);
        // Index 0 of the bar set is the empty class added on the left, so class 1 is at index 1.
        auto* bars = qobject_cast<QBarSeries*>(window.drawnSeries(0));
        QVERIFY(bars);
        // 8 of 9 values in class 1: 88.89 %.
        QVERIFY(std::fabs(bars->barSets().first()->at(1) - 800.0 / 9) < 1e-9);
        window.Mostrar->setCurrentIndex(0); // the histogram alone
        QVERIFY(window.drawnSeries(0)->isVisible());
        QVERIFY(!window.drawnSeries(1)->isVisible());
        // The choice covers the bars and the polygon only; the normal curve stays drawn.
        QVERIFY(window.drawnSeries(2)->isVisible());
        // The looks survive a redraw.
        window.setGradient(Qt::white, Qt::blue);
        window.setSeriesColor(0, QColor(10, 20, 30));
        // The series is fetched again instead of using `bars`, so the check does not depend on the
        // old object outliving the redraw.
        QCOMPARE(qobject_cast<QBarSeries*>(window.drawnSeries(0))->barSets().first()->color(),
                 QColor(10, 20, 30));
        QVERIFY(!window.drawnSeries(1)->isVisible());
        QCOMPARE(window.Grafico->backgroundBrush().style(), Qt::LinearGradientPattern);
    }

    void savedFilesOpen() {
        THistogramaPol window(example());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTemporaryDir dir;
        QVERIFY(window.saveTo(dir.filePath("h.png")));
        QVERIFY(opensAsPng(dir.filePath("h.png")));
        QVERIFY(window.saveTo(dir.filePath("h.svg")));
        QVERIFY(opensAsSvg(dir.filePath("h.svg")));
        QVERIFY(window.saveTo(dir.filePath("h.pdf")));
        // Declared after `dir`, so the file is closed before the temporary directory is removed.
        QFile pdf(dir.filePath("h.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
        // The suffix picks the format, and an unknown one must be reported as a failure.
        QVERIFY(!window.saveTo(dir.filePath("h.xyz")));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("impresso.pdf"));
        printer.setPageOrientation(QPageLayout::Landscape);
        QVERIFY(window.printTo(printer));
        // The printed page goes to a PDF file, where the size is a rough sign that something was
        // drawn.
        QVERIFY(QFileInfo(dir.filePath("impresso.pdf")).size() > 1000);
    }

    void typedSampleGridRedraws() {
        const std::vector<Extended> x = {1, 2, 2, 3, 3, 3, 4, 4, 5};
        TForm_est_Desc_graf window(typedSampleReport(x).table);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QString::fromUtf8("Estatística descritiva"));
        // Row 0 feeds the bars and row 1 the polygon. The columns are the three classes with an
        // empty one on either side, so column 2 is [2; 4) with its count of 5.
        QCOMPARE(window.Grade->rowCount(), 2);
        QCOMPARE(window.Grade->columnCount(), 5);
        QCOMPARE(window.drawnPointCount(0), 5);
        QCOMPARE(window.drawnPointCount(1), 5);
        QCOMPARE(window.Grade->item(0, 2)->text(), QStringLiteral("5"));
        // Digits only in the cells.
        std::unique_ptr<QWidget> editor(window.Grade->itemDelegate()->createEditor(
            window.Grade, QStyleOptionViewItem(), window.Grade->model()->index(0, 1)));
        auto* edit = qobject_cast<QLineEdit*>(editor.get());
        QVERIFY(edit && edit->validator());
        QString text = QStringLiteral("1a");
        int pos = 0;
        QCOMPARE(edit->validator()->validate(text, pos), QValidator::Invalid);
        text = QStringLiteral("120");
        QCOMPARE(edit->validator()->validate(text, pos), QValidator::Acceptable);
        // setText writes to the cell directly, past the validator checked above. The drawn series
        // are read only after the click on Bt_Atualizar.
        window.Grade->item(0, 2)->setText(QStringLiteral("120"));
        window.Grade->item(1, 1)->setText(QString());
        window.Bt_Atualizar->click();
        auto* bars = qobject_cast<QBarSeries*>(window.drawnSeries(0));
        QCOMPARE(bars->barSets().first()->at(2), 120.0);
        auto* polygon = qobject_cast<QXYSeries*>(window.drawnSeries(1));
        // Column 2 was edited in row 0 only, so the polygon keeps its 5 while the bar rises to
        // 120.
        QCOMPARE(polygon->at(2).y(), 5.0);
        QCOMPARE(polygon->at(1).y(), 0.0); // an emptied cell is 0
    }

    void batchWritesChartFilesThatOpen() {
        // The batch layer refuses "charts" unless a PNG writer is installed, so this must come
        // before the first run.
        setPngWriter([](const Chart& c) { return drawChartPng(c); });
        QTemporaryDir dir;
        const fs::path base = dir.path().toStdString();
        const nlohmann::json file = {{"analysis", "descritiva"},
                                     {"table", (kSource / "examples/descriptive/dados.db").string()},
                                     {"variables", {"PROD"}},
                                     {"by", "TRAT"},
                                     {"frequency", {{"histogram", true}, {"normal", true}}},
                                     {"charts", "graficos"}};
        std::ostringstream out, err;
        // `base` is the directory against which the relative "graficos" is resolved, which keeps
        // the output inside the temporary directory; the table path comes from kSource.
        QCOMPARE(batch::runAnalysisText(file.dump(), base, 1, out, err), 0);
        for (const char* level : {"A", "B", "C", "D"}) {
            const QString stem = QString::fromStdString((base / "graficos").string()) + "/PROD_" + level;
            QVERIFY2(opensAsPng(stem + ".png"), qPrintable(stem));
            QVERIFY(opensAsSvg(stem + ".svg"));
            bool wellFormed = false;
            const auto rects = barsPerSeries(stem + ".svg", wellFormed);
            QVERIFY(wellFormed);
            // Ten values per level, empirical rule: round(√10) = 3 classes, 5 bars; the polygon has
            // no rects.
            QCOMPARE(rects.at(QStringLiteral("Histograma")), 5);
        }
        // Here "chart" names a single file, whereas "charts" above names a folder that receives a
        // PNG and an SVG per level.
        const nlohmann::json kernel = {{"analysis", "kernel"},
                                       {"table", (kSource / "examples/kernel/dados.db").string()},
                                       {"variable", "PROD"},
                                       {"report", false},
                                       {"chart", "curva.png"}};
        QCOMPARE(batch::runAnalysisText(kernel.dump(), base, 1, out, err), 0);
        QVERIFY(opensAsPng(QString::fromStdString((base / "curva.png").string())));
        // An empty function removes the writer again, so later tests do not inherit it.
        setPngWriter({});
    }

    void batchProgramDrawsWithoutAWindowSystem() {
        // The program starts its own offscreen Qt only to draw; its report is unchanged by it.
        QTemporaryDir dir;
        const fs::path base = dir.path().toStdString();
        const nlohmann::json file = {{"analysis", "descritiva"},
                                     {"table", (kSource / "examples/descriptive/dados.db").string()},
                                     {"variables", {"PROD"}},
                                     {"frequency", {{"histogram", true}}},
                                     {"charts", "graficos"}};
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the program reads it.
        std::ofstream(base / "a.json") << file.dump();
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Without these variables the program inherits neither a platform choice nor a display
        // from the test run and has to manage by itself.
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(KOLPEX_BATCH_PROGRAM),
                      {QString::fromStdString((base / "a.json").string())});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitCode(), 0);
        // No "by" is given, so the names carry no level. The folder is expected beside a.json, not
        // in the working directory.
        QVERIFY(opensAsPng(QString::fromStdString((base / "graficos/PROD.png").string())));
        QVERIFY(opensAsSvg(QString::fromStdString((base / "graficos/PROD.svg").string())));
        const std::string report = program.readAllStandardOutput().toStdString();
        QVERIFY(report.find("PROD") != std::string::npos);
    }
};

// QTEST_MAIN creates the application object that widgets need before any slot runs. The moc
// include below is required because a Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(ChartWindowsTest)
#include "ChartWindowsTest.moc"
