/*
 * Turns frequency tables into charts of bars with a polygon over them. histogramChart plots
 * percentages and can add the normal curve; typedSampleChart plots counts handed in separately for
 * bars and polygon, in the layout typedSampleCounts produces. Both start from frequencyChart and
 * rely on bars being series 0 and the polygon series 1.
 */
#include "descriptive/HistogramChart.h"

#include "core/ReportFormat.h"

namespace kolpex {

namespace {

constexpr ChartColor kHistogramColor{79, 129, 189};
constexpr ChartColor kPolygonColor{192, 80, 77};
constexpr ChartColor kNormalColor{46, 139, 87};

// The left axis says what the heights are: the histogram window draws percent per class, the
// typed-sample window the counts of its grid.
Chart frequencyChart(const std::string& title, const char* yTitle) {
    Chart chart;
    chart.title = title;
    chart.xTitle = "Classes";
    chart.yTitle = yTitle;
    chart.series.push_back({kHistogramSeries, SeriesKind::Bars, kHistogramColor, {}, true, false});
    chart.series.push_back({kPolygonSeries, SeriesKind::Line, kPolygonColor, {}, true, true});
    return chart;
}

// x of point i of the k + 2: half a class before the first, the midpoints, half a class after.
double pointX(const FrequencyTable& t, std::size_t i) {
    // Multiplying by i, not adding widths up, avoids accumulated rounding: lower limit 9 and width
    // 2 put point 3 at 9 - 1 + 6 = 14.
    return static_cast<double>(t.classes.front().lower - t.width / 2 + static_cast<Extended>(i) * t.width);
}

} // namespace

std::string histogramLabel(double x) {
    // Only values above 100 lose their decimals; 100 itself and negative values of any size keep
    // two.
    return x > 100 ? Fixed(x, 6, 0) : Fixed(x, 8, 2);
}

Chart histogramChart(const HistogramRequest& request) {
    Chart chart = frequencyChart(request.title.empty() ? "Distribuição de freqüência " : request.title,
                                 "Freqüências (%)");
    chart.barWidth = static_cast<double>(request.table.width);
    for (const ChartPoint& p : histogramPoints(request.table)) {
        const double x = static_cast<double>(p.x), y = static_cast<double>(p.y);
        chart.series[0].points.push_back({x, y});
        chart.series[1].points.push_back({x, y});
        chart.xLabels.push_back({x, histogramLabel(x)});
    }
    // The curve goes in last, after the two series filled by index, and its 204 points add no axis
    // labels.
    if (request.normalCurve) {
        ChartSeries normal{kNormalSeries, SeriesKind::Line, kNormalColor, {}, true, false};
        for (const ChartPoint& p : normalCurvePoints(request.table, request.summary))
            normal.points.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
        chart.series.push_back(std::move(normal));
    }
    return chart;
}

std::vector<std::int64_t> typedSampleCounts(const FrequencyTable& table) {
    // The zeros at both ends match the k + 2 positions of pointX, so the count of class i sits at
    // index i + 1.
    std::vector<std::int64_t> counts{0};
    for (const FrequencyClass& c : table.classes)
        counts.push_back(c.count);
    counts.push_back(0);
    return counts;
}

Chart typedSampleChart(const FrequencyTable& table, const std::vector<std::int64_t>& histogram,
                       const std::vector<std::int64_t>& polygon) {
    Chart chart = frequencyChart("Distribuição de freqüência ", "Freqüências (número de valores)");
    chart.barWidth = static_cast<double>(table.width);
    const std::size_t points = table.classes.size() + 2;
    // The labels cover the whole grid whatever the vectors hold. A shorter vector draws only its
    // first points, and entries beyond k + 2 are ignored: with 6 classes there are 8 labels, and 3
    // counts give 3 bars.
    for (std::size_t i = 0; i < points; ++i)
        chart.xLabels.push_back({pointX(table, i), histogramLabel(pointX(table, i))});
    for (std::size_t i = 0; i < points && i < histogram.size(); ++i)
        chart.series[0].points.push_back({pointX(table, i), static_cast<double>(histogram[i])});
    for (std::size_t i = 0; i < points && i < polygon.size(); ++i)
        chart.series[1].points.push_back({pointX(table, i), static_cast<double>(polygon[i])});
    return chart;
}

} // namespace kolpex
