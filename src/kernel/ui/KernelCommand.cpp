#include "kernel/ui/KernelCommand.h"

#include "core/Interaction.h"
#include "kernel/ui/KernelWindows.h"
#include "shell/ui/TFormNotaRich.h"
#include "shell/ui/TKolpex1.h"

#include <QJsonDocument>

namespace kolpex {

void registerKernelWindows(MenuCommands& commands) {
    commands[MenuCommand::KernelDensidades] = [](TKolpex1& main) -> CommandHandler {
        // Created once with the main window; it keeps its settings between uses.
        auto* form = new TKern_form1(main.interaction(), main.currentTable(), *main.trelat(), &main);
        QObject::connect(
            form, &TKern_form1::analysisRan, &main, [&main](const QJsonObject& file, const QString& warning) {
                if (warning.isEmpty()) {
                    main.setLastAnalysisFile(file);
                    return;
                }
                const std::string text = QJsonDocument(file).toJson(QJsonDocument::Indented).toStdString();
                main.setLastAnalysis([text, said = warning.toStdString()](Interaction& ui) {
                    ui.warning(said);
                    return text;
                });
            });
        return [form] { form->exec(); };
    };
}

} // namespace kolpex
