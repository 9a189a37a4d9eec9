#pragma once

#include "core/Interaction.h"
#include "core/ReportDocument.h"
#include "data/DataTable.h"
#include "regression/LinearRegression.h"

#include <optional>
#include <string>
#include <vector>

namespace kolpex {

enum class SelectionMethod { Backward, Forward, Stepwise };

// One decision line of a selection report, in report order: a term enters or leaves at the level
// quoted, or no further term reaches the entry level (term empty).
struct SelectionDecision {
    enum class Action { Enters, Leaves, NoneEnters };
    std::string response;
    int step = 0; // the "Passo" number printed with it
    Action action = Action::Enters;
    std::string term;  // as typed
    std::string level; // as typed
};

// A selection as the model dialog and the selection dialog leave it. The levels are the texts as
// typed: they are read as numbers and quoted as typed in the decision lines.
struct SelectionRequest {
    std::vector<std::string> terms; // the candidates, as typed
    std::vector<int> responses;
    SelectionMethod method = SelectionMethod::Backward;
    std::string entryLevel = "0.05"; // "Nível de significância de entrada"
    std::string stayLevel = "0.05";  // "Nível de significância de permanência"
    // Where the fit of every model reported along the way also goes, in report order; null keeps
    // only the report.
    std::vector<RegressionResult>* record = nullptr;
    // Where each decision also goes; null keeps only the report.
    std::vector<SelectionDecision>* decisions = nullptr;
};

// Why a typed significance level is refused (it must be a number from 0 to 1, with "," or "." as
// the decimal mark), naming the box by `label`; nothing when it is usable.
std::optional<std::string> selectionLevelProblem(const std::string& text, const std::string& label);
inline constexpr const char* kEntryLevelLabel = "nível de significância de entrada";
inline constexpr const char* kStayLevelLabel = "nível de significância de permanência";

// Runs the method for every response in table order, appending each step's decision and model
// report. Every trial model is swept from one cross-product matrix of all the candidates, computed
// once per response (the same numbers as a pass over the data per trial model). Returns false when
// anything was refused (the message was shown). `finalModel`, when given, receives the model the
// last response ended with, terms as typed in their final order (the model dialog's list shows it
// after the run); it is left empty when no response ran.
bool runModelSelection(const DataTable& table, const SelectionRequest& request, ReportDocument& report,
                       Interaction& ui, std::vector<std::string>* finalModel = nullptr);

} // namespace kolpex
