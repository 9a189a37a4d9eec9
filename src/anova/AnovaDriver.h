#pragma once

#include "anova/AnalysisRows.h"
#include "anova/AnalysisState.h"
#include "anova/TableSnapshot.h"
#include "anova/WorkingFile.h"
#include "core/Interaction.h"
#include "core/ReportDocument.h"
#include "data/DataTable.h"

#include <functional>

namespace kolpex {

// What the follow-up analyses of one source of variation (means, tests, contrasts, regression,
// breakdown) receive, once the table of the analysis has been written.
struct FollowUpContext {
    AnalysisState& state;     // the lines' results (df, MS of the error lines), options per slot
    const WorkingFile& file;  // level labels: the slots of a cell's rows
    const AnalysisRows& rows; // rows used, transformed values, level codes; rows.group() for cells
    int response;             // index in state.responses
    int analysis;             // 0 untransformed, k the k-th transformation of the response
    Transformation transformation;
    ReportDocument& report;  // the current report window
    ReportDocument& startup; // the start-up report window
    Interaction& ui;
};

// Runs the follow-ups of line `line` (0-based, never an error line) for every one of its option
// slots. An exception it raises is reported with the general message and the next line runs.
using FollowUpRunner = std::function<void(FollowUpContext& context, int line)>;

enum class AnavaOutcome {
    Ran,     // the driver ran (some analyses may have been skipped with their message)
    Refused, // nothing computed: no table, more than 60 columns, or a model that fails validation
    Failed,  // an error ended the analysis; its message was shown
};

// The steps after the dialogs of the "&Anava" chain: copy the table into the working file, run the
// driver, delete the file. The model must be finished (its last line the residual "Fim") and the
// variable list must hold the table's column names. Writes the tables (and, through `followUps`,
// the follow-up reports) into `report`; every message goes through `ui`. A null table, the table
// not being open, computes nothing. Errors never escape: they are shown and reported as Failed.
AnavaOutcome runAnava(AnalysisState& state, const DataTable* table, ReportDocument& report,
                      ReportDocument& startup, Interaction& ui, const FollowUpRunner& followUps = {});

// The driver over a written working file: term validation, then for every response and every
// analysis of it the sums of squares, the table and the follow-ups. Returns false when the model
// fails validation (its message shown, nothing computed).
bool RunAnalysisOfVariance(AnalysisState& state, const TableSnapshot& table, const WorkingFile& file,
                           ReportDocument& report, ReportDocument& startup, Interaction& ui,
                           const FollowUpRunner& followUps);

} // namespace kolpex
