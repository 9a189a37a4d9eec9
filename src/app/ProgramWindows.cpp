#include "app/ProgramWindows.h"

#include "anova_followup/ui/AnavaCommand.h"
#include "bootstrap/ui/BootstrapCommand.h"
#include "calculators/ui/CalculatorCommand.h"
#include "data/ui/DataManagerCommand.h"
#include "descriptive/ui/DescriptiveCommand.h"
#include "estimation/ui/EstimationMenu.h"
#include "kernel/ui/KernelCommand.h"
#include "plans/ui/PlanCommand.h"
#include "regression/ui/RegressionCommand.h"
#include "shapiro_wilk/ui/ShapiroWilkCommand.h"

namespace kolpex {

MenuCommands programCommands() {
    MenuCommands commands;
    registerDataManagerWindow(commands);
    registerAnavaWindows(commands);
    registerCalculatorWindows(commands);
    registerEstimationWindows(commands);
    registerPlanWindows(commands);
    registerKernelWindows(commands);
    registerShapiroWilkWindows(commands);
    registerRegressionWindows(commands);
    registerBootstrapWindows(commands);
    registerDescriptiveWindows(commands);
    return commands;
}

void installAnalysisWindows(QtInteraction& ui) {
    installContrastWindow(ui);
}

} // namespace kolpex
