/*
 * Runs estimations over the columns of an open table, either six parameters per column or the
 * difference of means between two levels of a classification column. The significance level is
 * checked first, then the selected columns are put in table order and handled one at a time. Each
 * column's text gathers in the startup report and is moved to the current one before the next
 * column starts. When the caller passes a results vector, an entry is appended for each column,
 * and the estimators fill it alongside the text.
 */
#include "estimation/FileEstimation.h"

#include "core/StartupReport.h"
#include "core/TypedNumber.h"
#include "estimation/KeyboardEstimation.h"
#include "estimation/SixParameterEstimation.h"
#include "estimation/TwoPopulations.h"

#include <algorithm>

namespace kolpex {

namespace {

// Sorting must come first, because std::unique removes only adjacent repeats. In a table of 3
// columns, {3, 1, 3, -1} becomes {-1, 1, 3} and then {1}, as valid indexes run from 0 to 2.
std::vector<int> inTableOrder(std::vector<int> columns, const DataTable& table) {
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    std::erase_if(columns, [&](int c) { return c < 0 || c >= table.columnCount(); });
    return columns;
}

// Estimation reads numbers; a text column gets a message naming it instead of a silent nothing.
bool numericOrSay(const DataTable& table, int column, Interaction& ui) {
    if (table.column(column).type == ColumnType::Numeric)
        return true;
    ui.error("A variável " + table.column(column).name + " não é numérica!");
    return false;
}

// Nulls are recognised by the parallel flag vector, not by the stored value, so the sample can be
// shorter than the table or even empty.
std::vector<double> presentValues(const DataTable& table, int column) {
    const NumericColumn c = table.readNumeric(column);
    std::vector<double> out;
    out.reserve(c.values.size());
    for (std::size_t i = 0; i < c.values.size(); ++i)
        if (c.null[i] == 0)
            out.push_back(c.values[i]);
    return out;
}

// Where a column's numbers go: a fresh entry of `results`, or nowhere.
EstimationResult* entryFor(std::vector<EstimationResult>* results, const std::string& variable) {
    if (results == nullptr)
        return nullptr;
    // The returned pointer refers into the vector and is invalidated when a later push_back
    // reallocates, so each loop pass must fetch its own and not keep it. Earlier entries in the
    // vector are left in place.
    results->push_back({});
    results->back().variable = variable;
    return &results->back();
}

// Returns true once a column has been processed, even a text column, because its heading line
// still reaches the current report. An empty selection returns false.
bool parameters(const DataTable& table, const FileEstimationRequest& request, Interaction& ui,
                ReportDocument& startup, ReportDocument& current, std::vector<EstimationResult>* results) {
    const Extended alpha = fileAlpha(request.alpha);
    bool moved = false;
    for (const int column : inTableOrder(request.variables, table)) {
        startup.append("Variável  " + table.column(column).name + "\r\n");
        EstimationResult* entry = entryFor(results, table.column(column).name);
        if (numericOrSay(table, column, ui))
            estimateSixParameters(presentValues(table, column), alpha, ui, startup, entry);
        moveStartupReport(startup, current);
        moved = true;
    }
    return moved;
}

bool difference(const DataTable& table, const FileEstimationRequest& request, Interaction& ui,
                ReportDocument& startup, ReportDocument& current, const SamplesShown& shown,
                std::vector<EstimationResult>* results) {
    // The request's default of -1 means no classification was chosen; the run then ends without a
    // message.
    if (request.classification < 0 || request.classification >= table.columnCount())
        return false;
    startup.append("Variável classificatória " + table.column(request.classification).name + "\r\n");
    const TwoLevelClassification levels = classifyTwoLevels(table, request.classification);
    if (levels.moreThanTwoLevels) {
        ui.error("Variável classificatória com mais de dois níveis");
        return false;
    }
    bool moved = false;
    for (const int column : inTableOrder(request.variables, table)) {
        startup.append("Variável  " + table.column(column).name + "\r\n");
        EstimationResult* entry = entryFor(results, table.column(column).name);
        if (entry != nullptr) {
            entry->population1 = levels.label1;
            entry->population2 = levels.label2;
        }
        // A classification with a single level leaves no second population to compare, so each
        // column gets its heading and this message.
        if (!levels.level2Seen) {
            ui.error("Amostras insuficientes");
        } else if (numericOrSay(table, column, ui)) {
            // Written directly to the current report, so these two lines precede the column's own
            // text, which waits in startup until the end of the pass.
            current.append("População 1 :" + levels.label1 + "\r\n" + "População 2 :" + levels.label2 +
                           "\r\n");
            const TwoSamples samples = splitSamples(table, column, levels);
            // Both levels may occur in the classification while this column has no usable values
            // in one of them, so the sizes are checked per column.
            if (samples.n1 == 0 || samples.n2 == 0) {
                ui.error("Amostras insuficientes");
            } else {
                // Called before the estimation, with the level still as typed, so the receiver
                // gets the samples even if the estimation then reports an error.
                if (shown)
                    shown(samples, request.alpha);
                const auto alpha = typedReal(request.alpha);
                if (!alpha)
                    ui.error(kDifferenceRefused);
                else
                    estimateDifferenceOfMeans(samples, *alpha, ui, startup, entry);
            }
        }
        moveStartupReport(startup, current);
        moved = true;
    }
    return moved;
}

} // namespace

std::optional<std::string> fileAlphaProblem(const std::string& text) {
    const auto a = typedReal(text);
    // Both ends are excluded: "0.05" passes, while "0", "1" and "5" are refused, as is text that
    // is no number.
    if (a && *a > 0 && *a < 1)
        return std::nullopt;
    return "O \"Nível de significância:\" deve ser um número entre 0 e 1 (\"" + text + "\").";
}

bool runFileEstimation(const DataTable& table, const FileEstimationRequest& request, Interaction& ui,
                       ReportDocument& startup, ReportDocument& current, const SamplesShown& shown,
                       std::vector<EstimationResult>* results) {
    // Checked before either option starts, so a refused level leaves both reports and the results
    // untouched.
    if (const auto problem = fileAlphaProblem(request.alpha)) {
        ui.error(*problem);
        return false;
    }
    if (request.option == FileEstimationOption::Parameters)
        return parameters(table, request, ui, startup, current, results);
    return difference(table, request, ui, startup, current, shown, results);
}

} // namespace kolpex
