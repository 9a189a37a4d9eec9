#include "calculators/ui/CalculatorCommand.h"

#include "calculators/ui/TForm_Calc_Prb.h"
#include "shell/ui/TFormNotaRich.h"
#include "shell/ui/TKolpex1.h"

#include <QJsonObject>

namespace kolpex {

void registerCalculatorWindows(MenuCommands& commands) {
    commands[MenuCommand::CalculoProbabilidade] = [](TKolpex1& main) -> CommandHandler {
        return [&main] {
            // The calculators collect their blocks in the start-up report window, so it is kept.
            TFormNotaRich* report = main.beginAnalysisReport(TKolpex1::Prologue::KeepStartup);
            QJsonObject file;
            if (showCalculatorChooser(&main, main.interaction(), main.startupReport()->document(),
                                      report->document(), &file)) {
                main.setLastAnalysisFile(file);
                report->show();
            }
        };
    };
}

} // namespace kolpex
