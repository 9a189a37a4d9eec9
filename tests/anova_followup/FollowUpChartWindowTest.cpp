// The chart window of a test of means: one bar per mean with its whisker and groups above it, saved
// as pictures that open.

#include "anova_followup/ui/FollowUpChartWindow.h"
#include "anova_followup/FollowUpCharts.h"
#include "core/ScriptedInteraction.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

using namespace kolpex;

class FollowUpChartWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The Tukey test of tests/golden/anava_dic/esperado.txt, as printed there.
    void meansWindowDrawsEachMeanWithItsGroupsAndSaves() {
        AnovaResults results;
        AnovaAnalysisResult analysis;
        analysis.response = "PESO";
        MeansFollowUpResult tukey;
        tukey.source = tukey.factor = "GRUPO";
        tukey.test = "tukey";
        tukey.standardError = Extended(0.197128365773657L);
        tukey.means = {{"trt1", Extended(4.661L), 10, {"a1"}},
                       {"ctrl", Extended(5.032L), 10, {"a1", "a2"}},
                       {"trt2", Extended(5.526L), 10, {"a2"}}};
        MeansFollowUpResult contrasts = tukey;
        contrasts.test = "contrastes"; // means without groups: no chart
        analysis.followUps = {tukey, contrasts};
        results.analyses.push_back(analysis);

        ScriptedInteraction ui;
        const QList<FollowUpChartWindow*> windows = showMeansCharts(results, &ui, nullptr);
        QCOMPARE(windows.size(), 1);
        FollowUpChartWindow* w = windows.front();
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Teste Tukey para a FV GRUPO - PESO"));
        QCOMPARE(w->drawnPointCount(0), 3);
        const auto axes = w->Grafico->axes(Qt::Horizontal);
        QCOMPARE(axes.size(), 1);
        auto* categories = qobject_cast<QBarCategoryAxis*>(axes.front());
        QVERIFY(categories);
        QCOMPARE(categories->categories(),
                 (QStringList{QStringLiteral("trt1"), QStringLiteral("ctrl"), QStringLiteral("trt2")}));
        // Over each bar its whisker (mean ± standard error) and its groups, kept out of the legend.
        QStringList labels;
        QList<QPointF> whiskerTops;
        for (QAbstractSeries* s : w->Grafico->series()) {
            if (auto* label = qobject_cast<QScatterSeries*>(s)) {
                QVERIFY(label->pointLabelsVisible());
                labels << label->pointLabelsFormat();
            } else if (auto* line = qobject_cast<QLineSeries*>(s); line && line->count() == 6) {
                whiskerTops << line->at(2);
                QCOMPARE(line->at(3).y(), line->at(2).y() - 2 * 0.197128365773657);
            }
            if (s != w->drawnSeries(0))
                for (QLegendMarker* marker : w->Grafico->legend()->markers(s))
                    QVERIFY(!marker->isVisible());
        }
        QCOMPARE(labels, (QStringList{QStringLiteral("a1"), QStringLiteral("a1 a2"), QStringLiteral("a2")}));
        QCOMPARE(whiskerTops.size(), 3);
        QCOMPARE(whiskerTops[2], QPointF(2, 5.526 + 0.197128365773657));

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString png = dir.filePath(QStringLiteral("medias.png")),
                      svg = dir.filePath(QStringLiteral("medias.svg"));
        QVERIFY(w->saveTo(png));
        QVERIFY(w->saveTo(svg));
        QImage image;
        QVERIFY(image.load(png));
        QVERIFY(image.width() > 0 && image.height() > 0);
        QSvgRenderer renderer(svg);
        QVERIFY(renderer.isValid());
        delete w;
    }

    void residualScatterIsDrawnAsMarks() {
        const std::vector<Extended> fitted = {5, 3, 4}, residuals = {0.5, -0.25, -0.25};
        FollowUpChartWindow w(residualsChart(fitted, residuals, "Y"));
        QCOMPARE(w.drawnPointCount(0), 3);
        QCOMPARE(QString::fromLatin1(w.drawnSeries(0)->metaObject()->className()),
                 QStringLiteral("QScatterSeries"));
        QCOMPARE(QString::fromLatin1(w.drawnSeries(1)->metaObject()->className()),
                 QStringLiteral("QLineSeries"));
    }
};

QTEST_MAIN(FollowUpChartWindowTest)
#include "FollowUpChartWindowTest.moc"
