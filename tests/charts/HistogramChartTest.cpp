// The histogram chart descriptions against the worked example {0 ×8, 10} (empirical rule: k = 3,
// c = 5, classes [-2.5; 2.5), [2.5; 7.5), [7.5; 12.5) with counts 8, 0, 1) and the refusal of chart
// files by a batch layer that cannot draw PNG.
#include "descriptive/HistogramChart.h"
#include "batch/BatchRunner.h"
#include "descriptive/SummaryStatistics.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <sstream>

using namespace kolpex;

namespace {

HistogramRequest example(bool normal) {
    static const std::vector<Extended> x = {0, 0, 0, 0, 0, 0, 0, 0, 10};
    HistogramRequest r;
    r.title = "PROD - Nível: A";
    r.summary = summarise(x);
    DescriptiveSettings o;
    o.histogram = true;
    r.table = frequencyTable(x, r.summary, o);
    r.normalCurve = normal;
    return r;
}

} // namespace

TEST(HistogramChart, KPlusTwoPointsAtThePercentages) {
    const Chart c = histogramChart(example(false));
    ASSERT_EQ(c.series.size(), 2u);
    EXPECT_EQ(c.title, "PROD - Nível: A");
    EXPECT_EQ(c.xTitle, "Classes");
    EXPECT_EQ(c.yTitle, "Freqüências (%)");
    EXPECT_EQ(c.series[0].name, "Histograma");
    EXPECT_EQ(c.series[1].name, "Polígono de frequência");
    EXPECT_EQ(c.series[0].kind, SeriesKind::Bars);
    // x: -5, the midpoints 0, 5, 10, then 15; y: 0, 800/9, 0, 100/9, 0 (percent of 9 values).
    const double xs[] = {-5, 0, 5, 10, 15}, ys[] = {0, 800.0 / 9, 0, 100.0 / 9, 0};
    for (const ChartSeries& s : c.series) {
        ASSERT_EQ(s.points.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(s.points[i].x, xs[i], 1e-12);
            EXPECT_NEAR(s.points[i].y, ys[i], 1e-12);
        }
    }
    EXPECT_DOUBLE_EQ(c.barWidth, 5);
    ASSERT_EQ(c.xLabels.size(), 5u);
    EXPECT_EQ(c.xLabels[0].text, "   -5.00");
    EXPECT_EQ(histogramLabel(100), "  100.00");
    EXPECT_EQ(histogramLabel(100.5), "   101"); // no decimals above 100 (100.5 rounds half away from 0)
}

TEST(HistogramChart, NormalCurveInPercentPerClass) {
    const Chart c = histogramChart(example(true));
    ASSERT_EQ(c.series.size(), 3u);
    const ChartSeries& n = c.series[2];
    EXPECT_EQ(n.name, "Dist. Normal");
    ASSERT_EQ(n.points.size(), 204u);
    // First at LI(1) - 0.2c = -3.5, then LI(1) + i · 15/192.
    EXPECT_NEAR(n.points[0].x, -3.5, 1e-12);
    EXPECT_NEAR(n.points[1].x, -2.5 + 15.0 / 192, 1e-12);
    EXPECT_NEAR(n.points[203].x, -2.5 + 203 * 15.0 / 192, 1e-12);
    // Height at x: 100 · 5 · φ((x - 10/9)/s)/s with s² = Σ(x - x̄)²/(n - 1) = (8 · (10/9)² + (80/9)²)/8
    // = 100/9, so s = 10/3.
    const double sigma = 10.0 / 3, mean = 10.0 / 9;
    for (const int i : {0, 50, 203}) {
        const double z = (n.points[i].x - mean) / sigma;
        EXPECT_NEAR(n.points[i].y, 500 * std::exp(-z * z / 2) / (std::sqrt(2 * std::numbers::pi) * sigma),
                    1e-9);
    }
}

TEST(HistogramChart, TypedSampleDrawsTheGridRows) {
    // {1, 2, 2, 3, 3, 3, 4, 4, 5}: classes [0; 2), [2; 4), [4; 6) with counts 1, 5, 3.
    const std::vector<Extended> x = {1, 2, 2, 3, 3, 3, 4, 4, 5};
    const TypedSampleReport r = typedSampleReport(x);
    const std::vector<std::int64_t> counts = typedSampleCounts(r.table);
    EXPECT_EQ(counts, (std::vector<std::int64_t>{0, 1, 5, 3, 0}));
    const Chart c = typedSampleChart(r.table, counts, {0, 2, 2, 2, 0});
    EXPECT_EQ(c.yTitle, "Freqüências (número de valores)");
    ASSERT_EQ(c.series[0].points.size(), 5u);
    EXPECT_NEAR(c.series[0].points[2].x, 3, 1e-12);
    EXPECT_EQ(c.series[0].points[2].y, 5);
    EXPECT_EQ(c.series[1].points[2].y, 2);
    EXPECT_NEAR(c.series[1].points[4].x, 7, 1e-12);
}

TEST(HistogramChart, ChartFilesNeedThePictureWriter) {
    // The batch layer alone (as in a build without Qt) refuses "charts" by name, before any work.
    const nlohmann::json file = {{"analysis", "descritiva"},
                                 {"table", std::string(KOLPEX_SOURCE_DIR) + "/examples/descriptive/dados.db"},
                                 {"variables", {"PROD"}},
                                 {"frequency", {{"histogram", true}}},
                                 {"charts", "graficos"}};
    std::ostringstream out, err;
    const int status = batch::runAnalysisText(file.dump(), std::filesystem::current_path(), 1, out, err);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(err.str(), "error: campo \"charts\": este kolpex-batch foi compilado sem Qt e não grava PNG\n");
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(std::filesystem::exists("graficos"));
}
