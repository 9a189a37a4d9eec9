#include "anova_followup/ui/FollowUpChartWindow.h"

#include "anova_followup/FollowUpCharts.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace kolpex {

FollowUpChartWindow::FollowUpChartWindow(const Chart& chart, Interaction* ui, QWidget* parent)
    : ChartWindow(ui, parent) {
    setWindowTitle(QString::fromStdString(chart.title));
    setChart(chart);
}

void showCascaded(const QList<FollowUpChartWindow*>& windows, QWidget* parent) {
    constexpr int kStep = 32; // about a title bar
    // What must stay on the screen of the last window of a run: enough of its title bar to grab it.
    const QSize kGrip(240, 120);
    QScreen* screen = parent != nullptr && parent->screen() != nullptr ? parent->screen()
                                                                       : QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    QPoint origin =
        parent != nullptr ? parent->frameGeometry().topLeft() + QPoint(kStep, 2 * kStep) : area.topLeft();
    if (!area.contains(origin + QPoint(kGrip.width(), kGrip.height())))
        origin = area.topLeft();
    const int room = std::max(0, std::min((area.right() - kGrip.width() - origin.x()) / kStep,
                                          (area.bottom() - kGrip.height() - origin.y()) / kStep));
    for (int i = 0; i < windows.size(); ++i) {
        const int place = i % (room + 1);
        windows[i]->move(origin + QPoint(place * kStep, place * kStep));
        windows[i]->show();
    }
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
    showCascaded(windows, parent);
    return windows;
}

} // namespace kolpex
