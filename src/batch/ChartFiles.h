#pragma once
// Chart files written by analysis files: SVG always, PNG when the program that runs the batch layer
// can draw pictures (see setPngWriter in core/Chart.h; a build without Qt has none).

#include "core/Chart.h"

#include <filesystem>
#include <optional>
#include <string>

namespace kolpex::batch {

inline constexpr const char* kNoPng = "este kolpex-batch foi compilado sem Qt e não grava PNG";

// Writes the chart as SVG or PNG by the name's extension (.svg or .png, any case); the message of
// the failure, or none when written.
std::optional<std::string> writeChartFile(const Chart& chart, const std::filesystem::path& path);

// ".svg", ".png" or another extension, in lower case.
std::string chartExtension(const std::filesystem::path& path);

} // namespace kolpex::batch
