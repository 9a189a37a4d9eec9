/*
 * Runs the analyses of variance of a finished model, from the table to the report. The table is
 * read into a snapshot and a working file, whose factor and response columns are loaded once and
 * shared by the analyses. Each response is analysed untransformed and then under its
 * transformations: rows are selected, sums and tests are stored in the state, the table is
 * reported and the follow-ups run line by line. The state holds one set of results at a time, so
 * each analysis must be reported before the next begins.
 */
#include "anova/AnovaDriver.h"

#include "anova/AnovaMessages.h"
#include "anova/AnovaTable.h"
#include "anova/FTest.h"
#include "anova/ModelLanguage.h"
#include "anova/SumsOfSquares.h"
#include "anova/WorkingColumns.h"
#include "core/Errors.h"

#include <algorithm>

namespace kolpex {

namespace {

// Every column that is a factor of some line, each once.
std::vector<int> modelFactorColumns(const AnalysisState& state) {
    // Columns keep the order of first appearance: lines for A, B and their interaction give two
    // columns, not four. An unknown name would enter as -1, so the model is validated first.
    std::vector<int> cols;
    for (const auto& text : state.typedLines())
        for (const auto& name : factorList(text, lineType(text))) {
            const int c = state.variableIndex(name);
            if (std::find(cols.begin(), cols.end(), c) == cols.end())
                cols.push_back(c);
        }
    return cols;
}

bool modelIsValid(AnalysisState& state, Interaction& ui) {
    const auto lines = state.typedLines();
    if (!termsAreValid(lines, state.variables)) {
        // The flag tells the caller's side that the model was given up, beyond the false returned
        // here.
        state.abandoned = true;
        ui.warning(anova_msg::kBadTerms);
        return false;
    }
    if (const auto message = factorLimitMessage(lines)) {
        state.abandoned = true;
        ui.warning(*message);
        return false;
    }
    return true;
}

} // namespace

// False means the model was refused. Trouble inside a single analysis is shown to the user and
// skipped, and the run still returns true; an unfinished model or a foreign variable list throws.
bool RunAnalysisOfVariance(AnalysisState& state, const TableSnapshot& table, const WorkingFile& file,
                           ReportDocument& report, ReportDocument& startup, Interaction& ui,
                           const FollowUpRunner& followUps) {
    if (state.lines.empty() || state.lines.back().type != LineType::Error)
        throw Error("o modelo da análise de variância não foi encerrado");
    // The positions of the variable list address the working file's slots.
    bool sameColumns = static_cast<int>(state.variables.size()) == table.columnCount();
    // The flag in the condition keeps the loop from indexing the list when the counts differ, and
    // ends it at the first mismatch.
    for (int c = 0; sameColumns && c < table.columnCount(); ++c)
        sameColumns = state.variables[static_cast<std::size_t>(c)] == table.column(c).name;
    if (!sameColumns)
        throw Error("a lista de variáveis do modelo não é a da tabela atual");
    if (!modelIsValid(state, ui))
        return false;
    // Cleared once per run, not per analysis, so a follow-up failure in an early analysis is still
    // visible at the end.
    state.followUpFailed = false;

    const std::vector<int> factors = modelFactorColumns(state);
    std::vector<int> responseColumns;
    for (const auto& r : state.responses)
        if (const int c = state.variableIndex(r.name); c >= 0)
            responseColumns.push_back(c);
    const WorkingColumns columns = readWorkingColumns(file, factors, responseColumns);

    for (int v = 0; v < static_cast<int>(state.responses.size()); ++v) {
        const Response& response = state.responses[static_cast<std::size_t>(v)];
        // Two transformations give three analyses: a = 0 is untransformed, a = 1 uses entry 0 and
        // a = 2 uses entry 1.
        const int analyses = static_cast<int>(response.transformations.size()) + 1;
        for (int a = 0; a < analyses; ++a) {
            state.abandoned = false;
            const Transformation transformation =
                a == 0 ? Transformation::None : response.transformations[static_cast<std::size_t>(a - 1)];
            AnalysisRows rows;
            try {
                const int column = state.variableIndex(response.name);
                if (column < 0)
                    throw Error("variável resposta ausente da tabela");
                AnalysisRows::Failure failure = AnalysisRows::Failure::None;
                rows = AnalysisRows::build(columns, table, column, transformation, factors, failure);
                if (failure == AnalysisRows::Failure::IllegalTransformation) {
                    state.abandoned = true;
                    ui.warning(anova_msg::kIllegalTransformation);
                    // Goes on to the next transformation, which may accept the values this one
                    // could not.
                    continue;
                }
                if (failure == AnalysisRows::Failure::NoData) {
                    ui.warning(anova_msg::kNoData);
                    continue;
                }
                // The tests receive the state but not the rows, so the sums must be stored there
                // first.
                computeLineSums(state, rows);
                computeTests(state);
            } catch (const std::exception&) {
                ui.error(anova_msg::kProbableBlankFields);
                continue;
            }

            // Taken now because the next analysis writes its results over these in the state.
            if (state.record != nullptr)
                state.record->analyses.push_back(anovaAnalysisResult(state, response.name, transformation));
            try {
                report.append(anovaTableText(state, response.name, transformation));
            } catch (const std::exception&) {
                // No skip here: the results are already computed, so the follow-ups still run
                // without the printed table.
                ui.error(anova_msg::kProbableBlankFields);
            }

            if (!followUps)
                continue;
            FollowUpContext context{state, file, rows, v, a, transformation, report, startup, ui};
            for (int j = 0; j < state.lineCount(); ++j) {
                // Error lines, the residual among them, are not sources of variation to follow up.
                if (state.lines[static_cast<std::size_t>(j)].type == LineType::Error)
                    continue;
                // Caught per line, so one failing follow-up does not stop those of the remaining
                // lines.
                try {
                    followUps(context, j);
                } catch (const std::exception&) {
                    ui.error(anova_msg::kProbableBlankFields);
                }
            }
        }
    }
    // Drops the mark an illegal transformation in the last analysis may have left, since the run
    // as a whole was not abandoned.
    state.abandoned = false;
    return true;
}

// Refused covers a missing table, too many columns and an abandoned or invalid model; Failed means
// an exception ended the run, after its message was shown.
AnavaOutcome runAnava(AnalysisState& state, const DataTable* table, ReportDocument& report,
                      ReportDocument& startup, Interaction& ui, const FollowUpRunner& followUps) {
    if (table == nullptr)
        return AnavaOutcome::Refused;
    if (table->columnCount() > working_record::kMaxColumns) {
        state.abandoned = true;
        ui.warning(anova_msg::kTooManyColumns);
        return AnavaOutcome::Refused;
    }
    try {
        const TableSnapshot snapshot = TableSnapshot::read(*table);
        const WorkingFile file(snapshot); // deleted when this scope ends, also on an error
        // Nothing above sets the flag within this block, so it was already set when the call was
        // made.
        if (state.abandoned)
            return AnavaOutcome::Refused;
        return RunAnalysisOfVariance(state, snapshot, file, report, startup, ui, followUps)
                   ? AnavaOutcome::Ran
                   : AnavaOutcome::Refused;
    } catch (const Error& e) {
        // These errors carry their own text for the user; other exceptions get the general message
        // below.
        ui.error(e.what());
    } catch (const std::exception&) {
        ui.error(anova_msg::kProbableBlankFields);
    }
    return AnavaOutcome::Failed;
}

} // namespace kolpex
