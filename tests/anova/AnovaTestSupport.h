#pragma once

#include "anova/AnalysisState.h"
#include "data/DataTable.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace kolpex::test {

// A model as the dialogs leave it after "Fim": the typed lines, the residual, the table's column
// names and the responses.
inline AnalysisState finishedModel(const std::vector<std::string>& lines, const DataTable& table,
                                   const std::vector<Response>& responses) {
    AnalysisState s;
    s.resetModel();
    for (int c = 0; c < table.columnCount(); ++c)
        s.variables.push_back(table.column(c).name);
    for (const auto& l : lines)
        if (s.addLine(l))
            throw std::logic_error("line refused: " + l);
    s.finishModel();
    s.assignLineTypes();
    s.responses = responses;
    return s;
}

inline const LineResult& resultOf(const AnalysisState& s, const std::string& text) {
    for (const auto& l : s.lines)
        if (l.text == text)
            return l.result;
    throw std::logic_error("no line " + text);
}

} // namespace kolpex::test

#include "anova/AnovaDriver.h"
#include "core/ReportDocument.h"
#include "core/ScriptedInteraction.h"

namespace kolpex::test {

// One run of the steps after the dialogs, with everything it wrote.
struct AnovaRun {
    AnalysisState state;
    ScriptedInteraction ui;
    ReportDocument report;
    ReportDocument startup;
    AnavaOutcome outcome = AnavaOutcome::Refused;
};

inline AnovaRun runModel(const DataTable& table, const std::vector<std::string>& lines,
                         const std::vector<Response>& responses) {
    AnovaRun run;
    run.state = finishedModel(lines, table, responses);
    run.outcome = runAnava(run.state, &table, run.report, run.startup, run.ui);
    return run;
}

} // namespace kolpex::test
