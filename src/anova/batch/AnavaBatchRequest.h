#pragma once

#include "anova/AnalysisState.h"
#include "batch/BatchContext.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace kolpex::batch {

// The dialogs of the "&Anava" chain, answered by an analysis file. Each step applies the checks
// its dialog makes; a refusal shows the dialog's message through ctx.ui and returns false, and a
// field the dialogs could not have produced raises FieldError naming it.

// Model dialog: the typed lines ("model"), the line and duplicate checks of "Fim", the residual
// line, then term validation against the table's columns (already in state.variables).
bool applyModel(BatchContext& ctx, AnalysisState& state);

// A chart file asked for a test of means: "plot" on an option slot.
struct MeansPlotRequest {
    std::string source; // the model line
    TestCode test = TestCode::None;
    std::filesystem::path path; // resolved against the analysis file
};

// Options dialogs: "options" maps a line's text to its option slots, each
// {"test", "alpha", "breakdown", "complex_variance", "terms", "contrasts", "plot"}. A "plot" (an .svg
// or .png name) is allowed only on a test of means and goes to `plots`.
bool applyOptions(BatchContext& ctx, AnalysisState& state, std::vector<MeansPlotRequest>* plots = nullptr);

// Response and transformation dialogs: "responses", each {"name", "transformations"}.
bool applyResponses(BatchContext& ctx, AnalysisState& state, const std::vector<bool>& numericColumns);

} // namespace kolpex::batch
