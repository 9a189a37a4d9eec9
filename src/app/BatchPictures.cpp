// kolpex-batch draws PNG charts with Qt; the layers below stay free of it and receive the drawing
// through the chart description's hook.
#include "core/Chart.h"
#include "shell/ui/ChartPng.h"

namespace kolpex::batch {

void installPictureWriters() {
    setPngWriter([](const Chart& chart) { return drawChartPng(chart); });
}

} // namespace kolpex::batch
