#include "kernel/DensityChart.h"

namespace kolpex {

Chart densityChart(std::span<const Extended> x, std::span<const Extended> f) {
    Chart chart;
    chart.title = "densidade kernel";
    chart.xTitle = "X";
    chart.yTitle = "Y";
    ChartSeries curve{"Kernel estimator", SeriesKind::Line, ChartColor{192, 0, 0}, {}, true, false};
    curve.points.reserve(x.size());
    for (std::size_t k = 0; k < x.size() && k < f.size(); ++k)
        curve.points.push_back({static_cast<double>(x[k]), static_cast<double>(f[k])});
    chart.series.push_back(std::move(curve));
    return chart;
}

} // namespace kolpex
