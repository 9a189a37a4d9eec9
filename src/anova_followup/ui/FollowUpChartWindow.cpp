#include "anova_followup/ui/FollowUpChartWindow.h"

#include "anova_followup/FollowUpCharts.h"

namespace kolpex {

namespace {

Chart withGroupsOnTheAxis(Chart chart) {
    for (const ChartSeries& s : chart.series) {
        if (s.kind != SeriesKind::Bars || s.pointLabels.empty())
            continue;
        for (std::size_t i = 0; i < chart.xLabels.size() && i < s.pointLabels.size(); ++i)
            if (!s.pointLabels[i].empty())
                chart.xLabels[i].text += " (" + s.pointLabels[i] + ")";
        break;
    }
    return chart;
}

} // namespace

FollowUpChartWindow::FollowUpChartWindow(const Chart& chart, Interaction* ui, QWidget* parent)
    : ChartWindow(ui, parent) {
    setWindowTitle(QString::fromStdString(chart.title));
    setChart(withGroupsOnTheAxis(chart));
}

QList<FollowUpChartWindow*> showMeansCharts(const AnovaResults& results, Interaction* ui, QWidget* parent) {
    QList<FollowUpChartWindow*> windows;
    for (const AnovaAnalysisResult& analysis : results.analyses) {
        const std::string name = analysis.transformation == 0
                                     ? analysis.response
                                     : analysis.response + " - " + analysis.transformationLabel;
        for (const MeansFollowUpResult& test : analysis.followUps) {
            if (test.means.empty() || test.test == "contrastes" || test.test == "regressao")
                continue;
            auto* window = new FollowUpChartWindow(meansChart(test, name), ui, parent);
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->show();
            windows.append(window);
        }
    }
    return windows;
}

} // namespace kolpex
