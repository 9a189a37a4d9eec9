#pragma once
// Chart files written by analysis files: SVG always, PNG when the program that runs the batch layer
// can draw pictures (see setPngWriter in core/Chart.h; a build without Qt has none).

#include "core/Chart.h"
#include "core/Interaction.h"

#include <filesystem>
#include <optional>
#include <string>

namespace kolpex::batch {

inline constexpr const char* kNoPng = "este kolpex-batch foi compilado sem Qt e não grava PNG";

// Writes the chart as SVG or PNG by the name's extension (.svg or .png, any case); the message of
// the failure, with its reason, or none when written.
//
// Like a table's output, an existing file is kept: it is replaced only when the analysis file
// answers "yes" to the export's question "Arquivo já existe. Deseja reescrevê-lo?", asked through
// `ui` (unanswered, the file is kept and the chart is not written). A folder is never replaced.
// The chart goes to a scratch file beside the target and takes its name only once complete and on
// disk, so that a run killed half-way leaves nothing under the chart's name; the scratch files of
// runs that no longer exist are removed by the next chart written in that folder.
std::optional<std::string> writeChartFile(const Chart& chart, const std::filesystem::path& path,
                                          Interaction& ui);

// ".svg", ".png" or another extension, in lower case.
std::string chartExtension(const std::filesystem::path& path);

// The mark of a chart's scratch file: "<name>.kolpex-tmp-<process id>-XXXXXX" beside the chart (or
// "kolpex-tmp-<process id>-XXXXXX" when the chart's name is too long to carry it).
inline constexpr const char* kChartScratchMark = "kolpex-tmp-";

} // namespace kolpex::batch
