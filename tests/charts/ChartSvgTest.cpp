// The SVG writer of chart descriptions: the geometry of bars and lines on a tiny chart (positions
// worked by hand from the writer's fixed frame) and numbers with "." under a comma locale.
#include "core/Chart.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

using namespace kolpex;

namespace {

// The text of the series group named `name`.
std::string group(const std::string& svg, const std::string& name) {
    const std::string open = "<g class=\"series\" data-name=\"" + name + "\">";
    const auto begin = svg.find(open);
    if (begin == std::string::npos)
        return {};
    return svg.substr(begin, svg.find("</g>", begin) - begin);
}

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

Chart tiny() {
    Chart c;
    c.title = "T & <t>";
    c.xTitle = "X";
    c.yTitle = "Y";
    c.series.push_back({"B", SeriesKind::Bars, {0, 0, 255}, {{0, 1}, {1, 2}, {2, 0.5}}, true, false});
    c.series.push_back({"L", SeriesKind::Line, {255, 0, 0}, {{0, 1}, {2, 0.5}}, true, true});
    return c;
}

} // namespace

TEST(ChartSvg, BarsAndLinesFallWhereTheirValuesAre) {
    const std::string svg = chartSvg(tiny());
    // The frame: 800 × 500, plot from x = 80 to 770 (690 wide), y = 50 to 430 (380 high). Bars at
    // 0, 1, 2 one unit wide span x in [-0.5, 2.5]; y spans [0, 2].
    const std::string bars = group(svg, "B");
    EXPECT_EQ(count(bars, "<rect"), 3u);
    // Bar 2 (x = 1, height 2): left 80 + 1/3 · 690 = 310, width 230, from the top of the plot down.
    EXPECT_NE(bars.find("<rect x=\"310.00\" y=\"50.00\" width=\"230.00\" height=\"380.00\""),
              std::string::npos);
    // Bar 3 (x = 2, height 0.5): left 540, top 430 - 95 = 335, height 95.
    EXPECT_NE(bars.find("<rect x=\"540.00\" y=\"335.00\" width=\"230.00\" height=\"95.00\""),
              std::string::npos);
    const std::string line = group(svg, "L");
    // (0, 1) → (195, 240); (2, 0.5) → (655, 335); one mark per point.
    EXPECT_NE(line.find("points=\"195.00,240.00 655.00,335.00\""), std::string::npos);
    EXPECT_EQ(count(line, "<circle"), 2u);
    EXPECT_NE(svg.find(">T &amp; &lt;t&gt;<"), std::string::npos);
    EXPECT_NE(svg.find("fill=\"#0000ff\""), std::string::npos);
}

TEST(ChartSvg, HiddenSeriesAndLegendAreLeftOut) {
    Chart c = tiny();
    c.series[1].visible = false;
    c.legend = false;
    const std::string svg = chartSvg(c);
    EXPECT_TRUE(group(svg, "L").empty());
    EXPECT_EQ(svg.find(">L<"), std::string::npos);
    EXPECT_EQ(svg.find(">B<"), std::string::npos);
}

TEST(ChartSvg, NumbersUseAPointUnderACommaLocale) {
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "pt_BR.UTF-8"))
        GTEST_SKIP() << "pt_BR.UTF-8 is not installed";
    Chart c = tiny();
    c.xLabels = {{0, "0.25"}, {1, "1.50"}};
    const std::string svg = chartSvg(c);
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_NE(svg.find("x=\"310.00\""), std::string::npos);
    // No number of the picture is written with a comma; the only commas join a point's x and y.
    const std::string line = group(svg, "L");
    EXPECT_EQ(count(svg, ","), count(line, ",") + count(svg, "Arial, sans-serif"));
    EXPECT_NE(svg.find(">0.5<"), std::string::npos); // a left-axis tick in steps of 0.5
}

TEST(ChartSvg, LabelsAreSpacedToFit) {
    // 300 labels on a 690-pixel axis: room for 9, so every 34th is written.
    EXPECT_EQ(labelStep(300, 9), 34u);
    EXPECT_EQ(labelStep(5, 9), 1u);
    Chart c;
    c.series.push_back({"L", SeriesKind::Line, {}, {}, true, false});
    for (int i = 0; i < 300; ++i) {
        c.series[0].points.push_back({static_cast<double>(i), 1});
        c.xLabels.push_back({static_cast<double>(i), "p" + std::to_string(i)});
    }
    const std::string svg = chartSvg(c);
    EXPECT_NE(svg.find(">p0<"), std::string::npos);
    EXPECT_NE(svg.find(">p34<"), std::string::npos);
    EXPECT_EQ(svg.find(">p1<"), std::string::npos);
}

// A margin keeps the outermost marks and bars off the frame, but bars still stand on y = 0 and a
// residual cloud keeps room on both sides of it.
TEST(ChartSvg, MarginWidensEverySideButAZeroBase) {
    Chart c = tiny();
    c.margin = 0.1;
    const Chart::Bounds bars = c.bounds(); // unpadded x [-0.5, 2.5], y [0, 2]
    EXPECT_DOUBLE_EQ(bars.x0, -0.8);
    EXPECT_DOUBLE_EQ(bars.x1, 2.8);
    EXPECT_DOUBLE_EQ(bars.y0, 0);
    EXPECT_DOUBLE_EQ(bars.y1, 2.2);

    Chart cloud;
    cloud.margin = 0.1;
    cloud.series.push_back({"R", SeriesKind::Line, {0, 0, 0}, {{1, -3}, {5, 1}}, true, true, false});
    const Chart::Bounds r = cloud.bounds(); // unpadded x [1, 5], y [-3, 1]
    EXPECT_DOUBLE_EQ(r.x0, 0.6);
    EXPECT_DOUBLE_EQ(r.x1, 5.4);
    EXPECT_DOUBLE_EQ(r.y0, -3.4);
    EXPECT_DOUBLE_EQ(r.y1, 1.4);
}

// Ticks fall on 1, 2, 2.5 or 5 times a power of ten, about five to a span, and each label carries
// the decimals its step needs: a step of 2.5 writes "7.5", not "8".
TEST(ChartTicks, RoundStepsAndTheirDecimals) {
    struct Case {
        double span, step;
        int decimals;
    };
    const Case cases[] = {{15, 5, 0},    {12, 2.5, 1},    {10, 2, 0},     {5, 1, 0},
                          {50, 10, 0},   {0.9, 0.2, 1},   {1.2, 0.25, 2}, {2.2, 0.5, 1},
                          {3e6, 1e6, 0}, {1e-3, 2e-4, 4}, {0, 1, 0},      {-3, 1, 0}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(roundTickStep(c.span), c.step) << c.span;
        EXPECT_EQ(tickDecimals(roundTickStep(c.span)), c.decimals) << c.span;
    }
    const TickRange r = roundedOut(-4, 8, 2.5);
    EXPECT_DOUBLE_EQ(r.lo, -5);
    EXPECT_DOUBLE_EQ(r.hi, 10);
    const TickRange exact = roundedOut(0, 0.6, 0.2); // 0.6 / 0.2 is 2.9999999999999996
    EXPECT_DOUBLE_EQ(exact.hi, 0.6);

    Chart c;
    c.series.push_back({"L", SeriesKind::Line, {255, 0, 0}, {{0, 0}, {1, 12}}, true, true});
    const std::string svg = chartSvg(c);
    for (const char* label : {">2.5<", ">7.5<", ">10.0<", ">0.0<"})
        EXPECT_NE(svg.find(label), std::string::npos) << label;
}
