#pragma once

#include "core/Interaction.h"
#include "core/ReportDocument.h"
#include "data/DataTable.h"
#include "regression/LinearRegression.h"

#include <string>
#include <vector>

namespace kolpex {

enum class SelectionMethod { Backward, Forward, Stepwise };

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
};

// Runs the method for every response in table order, appending each step's decision and model
// report. Every trial model is swept from one cross-product matrix of all the candidates, computed
// once per response (the same numbers as a pass over the data per trial model). Returns false when
// anything was refused (the message was shown). `finalModel`, when given, receives the model the
// last response ended with, terms as typed in their final order (the model dialog's list shows it
// after the run); it is left empty when no response ran.
bool runModelSelection(const DataTable& table, const SelectionRequest& request, ReportDocument& report,
                       Interaction& ui, std::vector<std::string>* finalModel = nullptr);

} // namespace kolpex
