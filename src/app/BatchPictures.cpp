// kolpex-batch draws PNG charts with Qt; the batch layer itself stays free of it and receives the
// drawing through its hook.
#include "batch/ChartFiles.h"
#include "shell/ui/ChartPng.h"

namespace kolpex::batch {

void installPictureWriters() {
    setPngWriter([](const Chart& chart, const std::string& path) { return writeChartPng(chart, path); });
}

} // namespace kolpex::batch
