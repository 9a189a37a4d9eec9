#include "anova_followup/FollowUpCharts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kolpex;

namespace {

// The Tukey test of tests/golden/anava_dic/esperado.txt (the 30 plants of examples/anova/dic.json):
// means, groups and standard error as that report prints them, in its order.
MeansFollowUpResult goldenTukey() {
    MeansFollowUpResult t;
    t.source = "GRUPO";
    t.factor = "GRUPO";
    t.test = "tukey";
    t.standardError = Extended(0.197128365773657L);
    t.means = {{"trt1", Extended(4.661L), 10, {"a1"}},
               {"ctrl", Extended(5.032L), 10, {"a1", "a2"}},
               {"trt2", Extended(5.526L), 10, {"a2"}}};
    return t;
}

TEST(MeansChart, OneBarPerMeanInTheReportOrderWithItsLettersAndStandardError) {
    const Chart chart = meansChart(goldenTukey(), "PESO");
    EXPECT_EQ(chart.title, "Teste Tukey para a FV GRUPO - PESO");
    ASSERT_EQ(chart.series.size(), 1u);
    const ChartSeries& bars = chart.series[0];
    EXPECT_EQ(bars.kind, SeriesKind::Bars);
    ASSERT_EQ(bars.points.size(), 3u);
    const double means[] = {4.661, 5.032, 5.526};
    const char* levels[] = {"trt1", "ctrl", "trt2"};
    const std::vector<std::string> letters = {"a1", "a1 a2", "a2"};
    EXPECT_EQ(bars.pointLabels, letters);
    ASSERT_EQ(bars.errors.size(), 3u);
    ASSERT_EQ(chart.xLabels.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(bars.points[i].y, means[i]);
        EXPECT_EQ(chart.xLabels[i].text, levels[i]);
        EXPECT_EQ(chart.xLabels[i].x, bars.points[i].x);
        EXPECT_DOUBLE_EQ(bars.errors[i], 0.197128365773657);
    }
    // The whiskers reach above the tallest mean (and the margin above them: the axis starts at 0),
    // and the drawing carries the letters in order.
    EXPECT_NEAR(chart.bounds().y1, (5.526 + 0.197128365773657) * (1 + chart.margin),
                1e-12); // absolute, in kg
    EXPECT_GT(chart.margin, 0);
    const std::string svg = chartSvg(chart);
    std::size_t at = 0;
    for (const std::string& l : letters) {
        at = svg.find("class=\"point-label\"", at);
        ASSERT_NE(at, std::string::npos);
        at = svg.find(">" + l + "</text>", at);
        ASSERT_NE(at, std::string::npos) << l;
    }
}

TEST(MeansChart, ABreakdownNamesItsCodingAndScottKnottHasNoWhiskerWithoutStandardError) {
    MeansFollowUpResult t = goldenTukey();
    t.test = "scott-knott";
    t.codingLevels = {"2"};
    t.standardError.reset();
    const Chart chart = meansChart(t, "PESO - Raiz quadrada de Y");
    EXPECT_EQ(chart.title, "Teste Scott-Knott para a FV GRUPO dentro de 2 - PESO - Raiz quadrada de Y");
    EXPECT_TRUE(chart.series[0].errors.empty());
    EXPECT_EQ(chart.series[0].pointLabels.size(), 3u);
}

// Blom's scores Φ⁻¹((i - 3/8) / (n + 1/4)); references from mpmath (30 digits):
// sqrt(2) * erfinv(2 p - 1).
TEST(NormalQQChart, BlomScoresMatchTheNormalQuantiles) {
    const struct {
        std::size_t n;
        std::vector<double> z;
    } cases[] = {
        {1, {0.0}},
        {4, {-1.0491313979639712, -0.29930691046566702, 0.29930691046566702, 1.0491313979639712}},
        {5, {-1.179761117611861, -0.49720057068155405, 0.0, 0.49720057068155405, 1.179761117611861}},
    };
    for (const auto& c : cases) {
        const std::vector<double> z = blomScores(c.n);
        ASSERT_EQ(z.size(), c.n);
        for (std::size_t i = 0; i < c.n; ++i)
            EXPECT_NEAR(z[i], c.z[i], 1e-14) << "n " << c.n << " i " << i; // absolute, in z units
    }
}

TEST(NormalQQChart, SortedResidualsAgainstScoresAndTheQuartileLine) {
    const std::vector<Extended> residuals = {2, -1, 0, -3, 1};
    const Chart chart = normalQQChart(residuals, "Y");
    ASSERT_EQ(chart.series.size(), 2u);
    const ChartSeries& points = chart.series[0];
    EXPECT_FALSE(points.joined);
    ASSERT_EQ(points.points.size(), 5u);
    const double sorted[] = {-3, -1, 0, 1, 2};
    const std::vector<double> z = blomScores(5);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(points.points[i].y, sorted[i]);
        EXPECT_EQ(points.points[i].x, z[i]);
    }
    // Quartiles (type 7) of the residuals: -1 and 1; of the normal: ∓0.6744897501960817 (mpmath).
    // The line is y = x / 0.6744897501960817 through (0, 0).
    const ChartSeries& line = chart.series[1];
    ASSERT_EQ(line.points.size(), 2u);
    for (const ChartPointXY& p : line.points)
        EXPECT_NEAR(p.y, p.x / 0.6744897501960817, 1e-12); // absolute, in residual units
    EXPECT_EQ(line.points[0].x, z.front());
    EXPECT_EQ(line.points[1].x, z.back());
}

TEST(ResidualsChart, OnePointPerResidualAndAZeroLineAcrossTheFittedValues) {
    const std::vector<Extended> fitted = {5, 3, 4}, residuals = {0.5, -0.25, -0.25};
    const Chart chart = residualsChart(fitted, residuals, "Y");
    ASSERT_EQ(chart.series.size(), 2u);
    ASSERT_EQ(chart.series[0].points.size(), 3u);
    EXPECT_EQ(chart.series[0].points[1].x, 3);
    EXPECT_EQ(chart.series[0].points[1].y, -0.25);
    const auto& zero = chart.series[1].points;
    ASSERT_EQ(zero.size(), 2u);
    EXPECT_EQ(zero[0].x, 3);
    EXPECT_EQ(zero[1].x, 5);
    EXPECT_EQ(zero[0].y, 0);
    EXPECT_EQ(zero[1].y, 0);
    // A scatter is drawn as marks without a line through them: the zero line is the only polyline.
    const std::string svg = chartSvg(chart);
    int polylines = 0, circles = 0;
    for (std::size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1))
        ++polylines;
    for (std::size_t at = svg.find("<circle"); at != std::string::npos; at = svg.find("<circle", at + 1))
        ++circles;
    EXPECT_EQ(polylines, 1);
    EXPECT_EQ(circles, 3);
}

} // namespace
