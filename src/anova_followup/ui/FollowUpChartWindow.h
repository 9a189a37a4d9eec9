#pragma once
// The chart windows of the follow-ups: the means of each test of the last analysis of variance with
// their groups, and the two residual plots of the residual checks.

#include "anova/AnovaResults.h"
#include "shell/ui/ChartWindow.h"

#include <QList>

namespace kolpex {

class FollowUpChartWindow : public ChartWindow {
    Q_OBJECT

public:
    explicit FollowUpChartWindow(const Chart& chart, Interaction* ui = nullptr, QWidget* parent = nullptr);
};

// Shows new windows; each chart window places itself a step below and to the right of the one
// before, so that every title can be seen and clicked.
void showCascaded(const QList<FollowUpChartWindow*>& windows);

// One window per test of means of `results` (none when it holds none), shown cascaded; they delete
// themselves when closed.
QList<FollowUpChartWindow*> showMeansCharts(const AnovaResults& results, Interaction* ui, QWidget* parent);

} // namespace kolpex
