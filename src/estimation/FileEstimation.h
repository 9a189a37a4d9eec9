#pragma once

#include "core/Interaction.h"
#include "core/ReportDocument.h"
#include "data/DataTable.h"
#include "estimation/DifferenceOfMeans.h"
#include "estimation/EstimationResults.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kolpex {

// The two options of the file dialog.
enum class FileEstimationOption {
    Parameters, // "Médias, variâncias, desvio padrão, coeficiente de variação..."
    Difference, // "Diferênça de 2 médias populacionais"
};

struct FileEstimationRequest {
    FileEstimationOption option = FileEstimationOption::Parameters;
    std::string alpha = "0.05"; // "Nível de significância:" as typed
    std::vector<int> variables; // selected columns; they run in table order
    int classification = -1;    // the classification column of the difference option
};

// Why "Nível de significância:" as typed is refused (a number strictly between 0 and 1, with "," or
// "." as the decimal mark); nothing when it is usable.
std::optional<std::string> fileAlphaProblem(const std::string& text);

// Hands the summary values of each two-population estimation to the keyboard dialog, whose boxes
// show them afterwards.
using SamplesShown = std::function<void(const TwoSamples&, const std::string& alpha)>;

// Runs the file path over an open table; a refused significance level is said and runs nothing. Each column's
// text is collected in the start-up report window and moved to the current one. Null cells are left out of a
// column's sample; a row whose classification is null belongs to neither population. Returns true when text
// reached the current report window (the main window then shows it). `results`, when given, receives one
// entry per column reported, in report order (a skipped column with no numbers).
bool runFileEstimation(const DataTable& table, const FileEstimationRequest& request, Interaction& ui,
                       ReportDocument& startup, ReportDocument& current, const SamplesShown& shown = {},
                       std::vector<EstimationResult>* results = nullptr);

} // namespace kolpex
