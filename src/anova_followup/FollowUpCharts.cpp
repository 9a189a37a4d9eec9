#include "anova_followup/FollowUpCharts.h"

#include "numeric/Distributions.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kolpex {

namespace {

const ChartColor kBarColor{120, 160, 200};
const ChartColor kPointColor{30, 80, 160};
const ChartColor kLineColor{200, 40, 40};

std::string testTitle(const std::string& test) {
    if (test == "tukey")
        return "Tukey";
    if (test == "snk")
        return "SNK";
    if (test == "bonferroni")
        return "Bonferroni";
    if (test == "lsd")
        return "t (LSD)";
    if (test == "scott-knott")
        return "Scott-Knott";
    return test;
}

std::string joined(const std::vector<std::string>& parts, const char* between) {
    std::string s;
    for (std::size_t i = 0; i < parts.size(); ++i)
        s += (i ? between : "") + parts[i];
    return s;
}

// Type 7 quantile of sorted values: interpolates between the order statistics at (n - 1) p.
double sortedQuantile(const std::vector<double>& v, double p) {
    const double h = static_cast<double>(v.size() - 1) * p;
    const auto lo = static_cast<std::size_t>(std::floor(h));
    const std::size_t hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (h - static_cast<double>(lo)) * (v[hi] - v[lo]);
}

} // namespace

Chart meansChart(const MeansFollowUpResult& test, const std::string& analysis) {
    Chart chart;
    chart.title = "Teste " + testTitle(test.test) + " para a FV " + test.source;
    if (!test.codingLevels.empty())
        chart.title += " dentro de " + joined(test.codingLevels, ", ");
    chart.title += " - " + analysis;
    chart.xTitle = test.factor;
    chart.yTitle = "Médias";
    chart.legend = false;
    chart.barWidth = 0.6;
    chart.margin = 0.04;
    ChartSeries bars;
    bars.name = "Médias";
    bars.kind = SeriesKind::Bars;
    bars.color = kBarColor;
    for (std::size_t i = 0; i < test.means.size(); ++i) {
        const MeanResult& m = test.means[i];
        const double x = static_cast<double>(i + 1);
        bars.points.push_back({x, static_cast<double>(m.mean)});
        bars.pointLabels.push_back(joined(m.groups, " "));
        if (test.standardError)
            bars.errors.push_back(static_cast<double>(*test.standardError));
        chart.xLabels.push_back({x, m.level});
    }
    chart.series.push_back(std::move(bars));
    return chart;
}

Chart residualsChart(std::span<const Extended> fitted, std::span<const Extended> residuals,
                     const std::string& analysis) {
    Chart chart;
    chart.title = "Resíduos contra valores ajustados - " + analysis;
    chart.xTitle = "Valores ajustados";
    chart.yTitle = "Resíduos";
    chart.legend = false;
    chart.margin = 0.04;
    ChartSeries points;
    points.name = "Resíduos";
    points.color = kPointColor;
    points.joined = false;
    points.marks = true;
    const std::size_t n = std::min(fitted.size(), residuals.size());
    double x0 = 0, x1 = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(fitted[i]);
        points.points.push_back({x, static_cast<double>(residuals[i])});
        x0 = i ? std::min(x0, x) : x;
        x1 = i ? std::max(x1, x) : x;
    }
    chart.series.push_back(std::move(points));
    ChartSeries zero;
    zero.name = "Zero";
    zero.color = kLineColor;
    zero.points = {{x0, 0}, {x1, 0}};
    chart.series.push_back(std::move(zero));
    return chart;
}

std::vector<double> blomScores(std::size_t n) {
    std::vector<double> z(n);
    const Extended denominator = static_cast<Extended>(n) + Extended(0.25);
    for (std::size_t i = 0; i < n; ++i)
        z[i] = static_cast<double>(
            NormalQuantile((static_cast<Extended>(i + 1) - Extended(0.375)) / denominator));
    return z;
}

Chart normalQQChart(std::span<const Extended> residuals, const std::string& analysis) {
    Chart chart;
    chart.title = "Gráfico normal (Q-Q) dos resíduos - " + analysis;
    chart.xTitle = "Quantis teóricos da normal";
    chart.yTitle = "Resíduos ordenados";
    chart.legend = false;
    chart.margin = 0.04;
    std::vector<double> sorted(residuals.begin(), residuals.end());
    std::sort(sorted.begin(), sorted.end());
    const std::vector<double> z = blomScores(sorted.size());
    ChartSeries points;
    points.name = "Resíduos";
    points.color = kPointColor;
    points.joined = false;
    points.marks = true;
    for (std::size_t i = 0; i < sorted.size(); ++i)
        points.points.push_back({z[i], sorted[i]});
    chart.series.push_back(std::move(points));
    if (sorted.size() >= 2) {
        // The line through the quartiles of the residuals and of the standard normal.
        const double q1 = sortedQuantile(sorted, 0.25), q3 = sortedQuantile(sorted, 0.75);
        const double z1 = static_cast<double>(NormalQuantile(Extended(0.25)));
        const double z3 = static_cast<double>(NormalQuantile(Extended(0.75)));
        const double slope = (q3 - q1) / (z3 - z1), intercept = q1 - slope * z1;
        ChartSeries line;
        line.name = "Referência";
        line.color = kLineColor;
        line.points = {{z.front(), intercept + slope * z.front()}, {z.back(), intercept + slope * z.back()}};
        chart.series.push_back(std::move(line));
    }
    return chart;
}

} // namespace kolpex
