#include "anova_followup/ui/FollowUpChartWindow.h"

#include "anova_followup/FollowUpCharts.h"

namespace kolpex {

FollowUpChartWindow::FollowUpChartWindow(const Chart& chart, Interaction* ui, QWidget* parent)
    : ChartWindow(ui, parent) {
    setWindowTitle(QString::fromStdString(chart.title));
    setChart(chart);
}

void showCascaded(const QList<FollowUpChartWindow*>& windows) {
    for (FollowUpChartWindow* window : windows)
        window->show();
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
            windows.append(window);
        }
    }
    showCascaded(windows);
    return windows;
}

} // namespace kolpex
