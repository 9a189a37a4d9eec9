#pragma once

#include "shell/ui/MenuCommands.h"

namespace kolpex {

class QtInteraction;

// "&Anava": the analysis-of-variance dialogs, the analysis and its follow-ups; and "Dia&gnóstico dos
// resíduos", the residual checks of the last analysis appended to its report.
void registerAnavaWindows(MenuCommands& commands);

// The contrast window that the follow-ups open in the middle of an analysis.
void installContrastWindow(QtInteraction& ui);

} // namespace kolpex
