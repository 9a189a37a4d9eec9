#pragma once

#include "shell/ui/MenuCommands.h"

#include <QJsonObject>

namespace kolpex {

class CurrentTable;
class Interaction;
class ReportDocument;
class TRL1;
class TRL3;
class TRL5;

// "&Regressão linear": the model dialog, the options, then every chosen response fitted into the
// start-up report, which is emptied first. Returns whether there is a report to show. The current
// table is closed however the command ends. When it ran, `analysisFile` (if given) receives the
// analysis file that repeats it in kolpex-batch.
bool runRegressaoLinear(TRL1& model, TRL3& options, Interaction& ui, CurrentTable& table,
                        ReportDocument& startup, QJsonObject* analysisFile = nullptr);

// "Se&leção de modelos": the model dialog, the method and its levels, then the selection for every
// chosen response into the start-up report. As above for its result and the table.
bool runSelecaoModelos(TRL1& model, TRL5& selection, Interaction& ui, CurrentTable& table,
                       ReportDocument& startup, QJsonObject* analysisFile = nullptr);

// Both commands; they share one model dialog, which lives as long as the main window.
void registerRegressionWindows(MenuCommands& commands);

} // namespace kolpex
