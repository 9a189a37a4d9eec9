#include "estimation/ui/EstimationMenu.h"

#include "estimation/ui/EstimationDialogs.h"
#include "shell/ui/TFormNotaRich.h"
#include "shell/ui/TKolpex1.h"

#include <QJsonObject>

namespace kolpex {

void registerEstimationWindows(MenuCommands& commands) {
    commands[MenuCommand::Estimacao] = [](TKolpex1& main) -> CommandHandler {
        return [&main] {
            TFormNotaRich* report = main.beginAnalysisReport(TKolpex1::Prologue::Standard);
            QJsonObject file;
            if (showEstimation(&main, main.interaction(), main.startupReport()->document(),
                               report->document(), main.currentTable(), &file)) {
                main.setLastAnalysisFile(file);
                report->show();
            }
        };
    };
    commands[MenuCommand::TestesHipoteses] = [](TKolpex1& main) -> CommandHandler {
        return [&main] {
            TFormNotaRich* report = main.beginAnalysisReport(TKolpex1::Prologue::Standard);
            QJsonObject file;
            if (showHypothesisTests(&main, main.interaction(), main.startupReport()->document(),
                                    report->document(), &file)) {
                main.setLastAnalysisFile(file);
                report->show();
            }
        };
    };
}

} // namespace kolpex
