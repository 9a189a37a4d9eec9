#pragma once
// A chart as data: what every chart window draws and what analysis files write to SVG or PNG. The
// windows keep their fonts and other screen-only looks apart; everything a file needs is here.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kolpex {

struct ChartColor {
    std::uint8_t r = 0, g = 0, b = 0;
    // "#rrggbb"
    std::string hex() const;
    bool operator==(const ChartColor&) const = default;
};

enum class SeriesKind { Bars, Line, Area };

struct ChartPointXY {
    double x = 0, y = 0;
};

struct ChartSeries {
    std::string name;
    SeriesKind kind = SeriesKind::Line;
    ChartColor color;
    std::vector<ChartPointXY> points;
    bool visible = true;
    bool marks = false; // a mark on each point
    bool joined = true; // a line series without its line is a scatter of marks
    // Written above point i when given (a group's letters over its mean).
    std::vector<std::string> pointLabels{};
    // A whisker from y - errors[i] to y + errors[i] at point i when given (a standard error).
    std::vector<double> errors{};
};

// A text written under the bottom axis at x.
struct AxisLabel {
    double x = 0;
    std::string text;
};

struct Chart {
    std::string title, xTitle, yTitle;
    std::vector<ChartSeries> series;
    // The bottom axis shows these texts instead of evenly spaced numbers when there are any.
    std::vector<AxisLabel> xLabels;
    ChartColor background{255, 255, 255};
    bool legend = true;
    // Bars are this wide in x units (0: the smallest gap between two points of the bar series).
    double barWidth = 0;
    // The share of each span left free beyond the outermost points, so that marks and bars stand
    // clear of the frame (0: they reach it). A y bound at 0 stays there: bars keep standing on it.
    double margin = 0;

    // The smallest and largest x and y of the visible series (bars count their width, whiskers their
    // length), with y always reaching 0, widened by the margin; a chart without points spans [0, 1]
    // both ways.
    struct Bounds {
        double x0 = 0, x1 = 1, y0 = 0, y1 = 1;
    };
    Bounds bounds() const;
    // The width of one bar of s in x units.
    double barWidthOf(const ChartSeries& s) const;
};

// The step between value ticks: 1, 2, 2.5 or 5 times a power of ten, so that the span holds about
// five steps; 1 for an empty or undefined span.
double roundTickStep(double span);
// The decimals a tick label needs so that every multiple of the step is written exactly (2.5: 1).
int tickDecimals(double step);
// The smallest and largest multiples of the step that hold [lo, hi].
struct TickRange {
    double lo = 0, hi = 1;
};
TickRange roundedOut(double lo, double hi, double step);

// Every how many labels one is written so that at most `room` of them show.
std::size_t labelStep(std::size_t labels, std::size_t room);

// The chart as a standalone SVG picture of width × height pixels; numbers are written with "."
// whatever the locale.
std::string chartSvg(const Chart& chart, int width = 800, int height = 500);

// PNG needs a drawing library this layer does not link: the program that can draw installs the
// writer (kolpex-batch built with Qt does); without one no PNG is drawn. The writer returns the PNG
// file's bytes (empty when it cannot draw), so that whoever puts them on disk knows why a write fails.
using PngWriter = std::function<std::string(const Chart&)>;
void setPngWriter(PngWriter writer);
bool canWritePng();
// The chart as the bytes of a PNG file, drawn by the installed writer; empty when there is none or
// it cannot draw.
std::string chartPng(const Chart& chart);

} // namespace kolpex
