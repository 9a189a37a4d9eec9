#include "bootstrap/ui/BootstrapCommand.h"

#include "bootstrap/ui/TMCPMain.h"
#include "shell/ui/ProgramExit.h"
#include "shell/ui/TFormNotaRich.h"
#include "shell/ui/TKolpex1.h"

#include <QAction>
#include <QCoreApplication>

namespace kolpex {

void registerBootstrapWindows(MenuCommands& commands) {
    commands[MenuCommand::ComparacoesMultiplas] = [](TKolpex1& main) -> CommandHandler {
        auto* window =
            new TMCPMain(&main, main.currentTable(), main.interaction(), main.startupReport()->document());
        QObject::connect(window, &TMCPMain::reportReady, &main, [&main] {
            if (TFormNotaRich* report = main.startupReport()) {
                report->show();
                report->raise();
            }
        });
        QObject::connect(window, &TMCPMain::analysisRan, &main,
                         [&main](const QJsonObject& file) { main.setLastAnalysisFile(file); });
        QObject::connect(window, &TMCPMain::alterarRequested, &main, [&main] {
            if (QAction* manager = main.commandAction(MenuCommand::Manipular))
                manager->trigger();
        });
        QObject::connect(window, &TMCPMain::quitProgram, &main, [&main] { endProgram(main.interaction()); });
        return [&main, window] {
            window->exec();
            main.currentTable().close();
        };
    };
}

} // namespace kolpex
