#include "data/ui/DataManagerCommand.h"

#include "data/ui/TGraphForm.h"
#include "shell/ui/TFormNotaRich.h"
#include "shell/ui/TKolpex1.h"

#include <QPointer>

#include <memory>

namespace kolpex {

void registerDataManagerWindow(MenuCommands& commands) {
    commands[MenuCommand::Manipular] = [](TKolpex1& main) -> CommandHandler {
        // Made on first use and kept, so that it keeps its place and state between uses.
        auto manager = std::make_shared<QPointer<TGraphForm>>();
        return [&main, manager] {
            if (!*manager) {
                *manager = new TGraphForm(main.currentTable(), main.interaction(), &main);
                QObject::connect(*manager, &TGraphForm::analysisRan, &main,
                                 [&main](const QJsonObject& file) { main.setLastAnalysisFile(file); });
            }
            (*manager)->exec();
        };
    };
}

} // namespace kolpex
