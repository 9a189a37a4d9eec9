#include "core/Chart.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace kolpex {

std::string ChartColor::hex() const {
    static const char digits[] = "0123456789abcdef";
    std::string s = "#";
    for (const std::uint8_t c : {r, g, b}) {
        s += digits[c >> 4];
        s += digits[c & 15];
    }
    return s;
}

double Chart::barWidthOf(const ChartSeries& s) const {
    if (barWidth > 0)
        return barWidth;
    double gap = std::numeric_limits<double>::infinity();
    for (std::size_t i = 1; i < s.points.size(); ++i) {
        const double d = std::fabs(s.points[i].x - s.points[i - 1].x);
        if (d > 0)
            gap = std::min(gap, d);
    }
    return std::isfinite(gap) ? gap : 1;
}

Chart::Bounds Chart::bounds() const {
    Bounds b;
    bool any = false;
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (const ChartSeries& s : series) {
        if (!s.visible)
            continue;
        const double half = s.kind == SeriesKind::Bars ? barWidthOf(s) / 2 : 0;
        for (std::size_t i = 0; i < s.points.size(); ++i) {
            const ChartPointXY& p = s.points[i];
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                continue;
            const double e = i < s.errors.size() && std::isfinite(s.errors[i]) ? std::fabs(s.errors[i]) : 0;
            if (!any) {
                x0 = p.x - half, x1 = p.x + half, y0 = std::min(0.0, p.y), y1 = std::max(0.0, p.y);
                any = true;
            }
            x0 = std::min(x0, p.x - half);
            x1 = std::max(x1, p.x + half);
            y0 = std::min(y0, p.y - e);
            y1 = std::max(y1, p.y + e);
        }
    }
    if (any) {
        b.x0 = x0, b.x1 = x1 > x0 ? x1 : x0 + 1;
        b.y0 = y0, b.y1 = y1 > y0 ? y1 : y0 + 1;
    }
    if (margin > 0) {
        const double dx = (b.x1 - b.x0) * margin, dy = (b.y1 - b.y0) * margin;
        b.x0 -= dx, b.x1 += dx;
        if (b.y0 != 0)
            b.y0 -= dy;
        if (b.y1 != 0)
            b.y1 += dy;
    }
    return b;
}

double roundTickStep(double span) {
    if (!(span > 0) || !std::isfinite(span))
        return 1;
    const double raw = span / 5;
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 2.5, 5.0})
        if (raw <= m * mag * (1 + 1e-9))
            return m * mag;
    return 10 * mag;
}

int tickDecimals(double step) {
    if (!(step > 0) || !std::isfinite(step))
        return 0;
    for (int decimals = 0; decimals < 10; ++decimals) {
        const double scaled = step * std::pow(10.0, decimals);
        if (std::fabs(scaled - std::round(scaled)) <= scaled * 1e-9)
            return decimals;
    }
    return 10;
}

TickRange roundedOut(double lo, double hi, double step) {
    if (!(step > 0) || !std::isfinite(lo) || !std::isfinite(hi))
        return {lo, hi};
    // A bound already on a multiple stays there despite rounding noise.
    const double down = std::floor(lo / step + 1e-9), up = std::ceil(hi / step - 1e-9);
    return {down * step, up * step};
}

std::size_t labelStep(std::size_t labels, std::size_t room) {
    if (room == 0)
        room = 1;
    return labels <= room ? 1 : (labels + room - 1) / room;
}

namespace {

// Coordinates with "." whatever the locale.
std::string num(double v) {
    char buf[40];
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2).ptr;
    return std::string(buf, end);
}

std::string escaped(const std::string& text) {
    std::string s;
    for (const char c : text) {
        switch (c) {
        case '&':
            s += "&amp;";
            break;
        case '<':
            s += "&lt;";
            break;
        case '>':
            s += "&gt;";
            break;
        case '"':
            s += "&quot;";
            break;
        default:
            s += c;
        }
    }
    return s;
}

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// A tick value as text: as many decimals as the step needs, "." whatever the locale.
std::string tickText(double v, double step) {
    char buf[64];
    const auto end = std::to_chars(buf, buf + sizeof buf, std::fabs(v) < step * 1e-9 ? 0.0 : v,
                                   std::chars_format::fixed, tickDecimals(step))
                         .ptr;
    return std::string(buf, end);
}

} // namespace

std::string chartSvg(const Chart& chart, int width, int height) {
    const double W = width, H = height;
    const double left = 80, right = 30, top = 50, bottom = 70;
    const double plotW = W - left - right, plotH = H - top - bottom;
    Chart::Bounds b = chart.bounds();
    // Room above the tallest point for the labels written over the points.
    for (const ChartSeries& series : chart.series)
        if (series.visible && !series.pointLabels.empty()) {
            b.y1 += (b.y1 - b.y0) * 0.08;
            break;
        }
    auto px = [&](double v) { return left + (v - b.x0) / (b.x1 - b.x0) * plotW; };
    auto py = [&](double v) { return top + plotH - (v - b.y0) / (b.y1 - b.y0) * plotH; };
    const std::string w = std::to_string(width), h = std::to_string(height);

    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h +
                    "\" font-family=\"Arial, sans-serif\">\n";
    s += "<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"" + chart.background.hex() + "\"/>\n";
    s += "<text x=\"" + num(W / 2) + "\" y=\"30\" text-anchor=\"middle\" font-size=\"16\">" +
         escaped(chart.title) + "</text>\n";
    s += "<rect x=\"" + num(left) + "\" y=\"" + num(top) + "\" width=\"" + num(plotW) + "\" height=\"" +
         num(plotH) + "\" fill=\"none\" stroke=\"black\"/>\n";

    // Left axis: round ticks.
    const double yStep = roundTickStep(b.y1 - b.y0);
    for (double v = std::ceil(b.y0 / yStep) * yStep; v <= b.y1 + yStep * 1e-9; v += yStep) {
        s += "<line x1=\"" + num(left - 5) + "\" y1=\"" + num(py(v)) + "\" x2=\"" + num(left) + "\" y2=\"" +
             num(py(v)) + "\" stroke=\"black\"/>\n";
        s += "<text x=\"" + num(left - 8) + "\" y=\"" + num(py(v) + 4) +
             "\" text-anchor=\"end\" font-size=\"11\">" + tickText(v, yStep) + "</text>\n";
    }
    // Bottom axis: the chart's own labels, spaced so they do not overlap, or round ticks.
    auto xTick = [&](double v, const std::string& text) {
        s += "<line x1=\"" + num(px(v)) + "\" y1=\"" + num(top + plotH) + "\" x2=\"" + num(px(v)) +
             "\" y2=\"" + num(top + plotH + 5) + "\" stroke=\"black\"/>\n";
        s += "<text x=\"" + num(px(v)) + "\" y=\"" + num(top + plotH + 20) +
             "\" text-anchor=\"middle\" font-size=\"11\">" + escaped(text) + "</text>\n";
    };
    if (!chart.xLabels.empty()) {
        const std::size_t step = labelStep(chart.xLabels.size(), static_cast<std::size_t>(plotW / 70));
        for (std::size_t i = 0; i < chart.xLabels.size(); i += step)
            xTick(chart.xLabels[i].x, trimmed(chart.xLabels[i].text));
    } else {
        const double xStep = roundTickStep(b.x1 - b.x0);
        for (double v = std::ceil(b.x0 / xStep) * xStep; v <= b.x1 + xStep * 1e-9; v += xStep)
            xTick(v, tickText(v, xStep));
    }
    s += "<text x=\"" + num(left + plotW / 2) + "\" y=\"" + num(H - 20) +
         "\" text-anchor=\"middle\" font-size=\"13\">" + escaped(chart.xTitle) + "</text>\n";
    s += "<text x=\"20\" y=\"" + num(top + plotH / 2) + "\" text-anchor=\"middle\" font-size=\"13\" " +
         "transform=\"rotate(-90 20 " + num(top + plotH / 2) + ")\">" + escaped(chart.yTitle) + "</text>\n";

    // Series in order: bars first drawn first when they come first, so lines stay on top of them.
    for (const ChartSeries& series : chart.series) {
        if (!series.visible)
            continue;
        const std::string colour = series.color.hex();
        s += "<g class=\"series\" data-name=\"" + escaped(series.name) + "\">\n";
        if (series.kind == SeriesKind::Bars) {
            const double half = series.points.empty() ? 0 : chart.barWidthOf(series) / 2;
            for (const ChartPointXY& p : series.points) {
                const double xa = px(p.x - half), xb = px(p.x + half);
                const double ya = py(std::max(p.y, 0.0)), yb = py(std::min(p.y, 0.0));
                s += "<rect x=\"" + num(xa) + "\" y=\"" + num(ya) + "\" width=\"" + num(xb - xa) +
                     "\" height=\"" + num(yb - ya) + "\" fill=\"" + colour + "\" stroke=\"black\"/>\n";
            }
        } else {
            std::string coords;
            for (const ChartPointXY& p : series.points) {
                if (!coords.empty())
                    coords += ' ';
                coords += num(px(p.x)) + "," + num(py(p.y));
            }
            if (!series.joined) {
                // a scatter: only the marks below
            } else if (series.kind == SeriesKind::Area && !series.points.empty()) {
                const std::string base = num(py(std::max(b.y0, 0.0)));
                s += "<polygon fill=\"" + colour + "\" fill-opacity=\"0.5\" stroke=\"" + colour +
                     "\" points=\"" + num(px(series.points.front().x)) + "," + base + " " + coords + " " +
                     num(px(series.points.back().x)) + "," + base + "\"/>\n";
            } else {
                s += "<polyline fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"1.5\" points=\"" +
                     coords + "\"/>\n";
            }
            if (series.marks || !series.joined)
                for (const ChartPointXY& p : series.points)
                    s += "<circle cx=\"" + num(px(p.x)) + "\" cy=\"" + num(py(p.y)) + "\" r=\"3\" fill=\"" +
                         colour + "\"/>\n";
        }
        // Whiskers, then the labels above them so a letter never sits on its whisker.
        for (std::size_t i = 0; i < series.points.size(); ++i) {
            const ChartPointXY& p = series.points[i];
            const double e =
                i < series.errors.size() && std::isfinite(series.errors[i]) ? std::fabs(series.errors[i]) : 0;
            if (e > 0) {
                const double x = px(p.x), ya = py(p.y - e), yb = py(p.y + e);
                s += "<path class=\"error\" d=\"M" + num(x) + " " + num(ya) + "V" + num(yb) + "M" +
                     num(x - 6) + " " + num(ya) + "H" + num(x + 6) + "M" + num(x - 6) + " " + num(yb) + "H" +
                     num(x + 6) + "\" stroke=\"black\" fill=\"none\"/>\n";
            }
            if (i < series.pointLabels.size() && !series.pointLabels[i].empty())
                s += "<text class=\"point-label\" x=\"" + num(px(p.x)) + "\" y=\"" + num(py(p.y + e) - 6) +
                     "\" text-anchor=\"middle\" font-size=\"12\">" + escaped(series.pointLabels[i]) +
                     "</text>\n";
        }
        s += "</g>\n";
    }

    if (chart.legend) {
        double y = top + 15;
        for (const ChartSeries& series : chart.series) {
            if (!series.visible)
                continue;
            const double x = W - right - 190;
            s += "<rect x=\"" + num(x) + "\" y=\"" + num(y - 6) + "\" width=\"20\" height=\"10\" fill=\"" +
                 series.color.hex() + "\"/>\n";
            s += "<text x=\"" + num(x + 26) + "\" y=\"" + num(y + 4) + "\" font-size=\"12\">" +
                 escaped(series.name) + "</text>\n";
            y += 18;
        }
    }
    s += "</svg>\n";
    return s;
}

namespace {

PngWriter& pngWriter() {
    static PngWriter writer;
    return writer;
}

} // namespace

void setPngWriter(PngWriter writer) {
    pngWriter() = std::move(writer);
}

bool canWritePng() {
    return static_cast<bool>(pngWriter());
}

std::string chartPng(const Chart& chart) {
    return canWritePng() ? pngWriter()(chart) : std::string();
}

} // namespace kolpex
