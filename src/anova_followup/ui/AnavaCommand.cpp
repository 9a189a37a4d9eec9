#include "anova_followup/ui/AnavaCommand.h"

#include "anova/AnalysisState.h"
#include "anova/ui/AnalysisFileWriter.h"
#include "anova/ui/AnavaChain.h"
#include "anova_followup/FollowUpDispatcher.h"
#include "anova_followup/ui/TCont.h"
#include "shell/ui/QtInteraction.h"
#include "shell/ui/TFormNotaRich.h"
#include "shell/ui/TKolpex1.h"

#include <QPointer>

#include <memory>

namespace kolpex {

namespace {

// The state is overwritten by each analysis; the dialogs keep their contents between analyses and
// live as long as the main window. The contrasts typed are kept with the state, for
// "Salvar análise…".
struct AnavaWindows {
    explicit AnavaWindows(TKolpex1& main)
        : recorder(main.interaction()), chain(&main, recorder, state, main.currentTable()) {}
    AnalysisState state;
    ContrastRecorder recorder;
    AnavaChain chain;
};

} // namespace

void registerAnavaWindows(MenuCommands& commands) {
    commands[MenuCommand::Anava] = [](TKolpex1& main) -> CommandHandler {
        auto windows = std::make_shared<AnavaWindows>(main);
        return [&main, windows] {
            TFormNotaRich* report = main.beginAnalysisReport(TKolpex1::Prologue::Standard);
            windows->recorder.clear();
            if (!windows->chain.run(*report, *main.startupReport(), MakeFollowUpRunner()))
                return;
            // A copy: the next analysis overwrites the state the dialogs fill.
            main.setLastAnalysis(
                [saved = anavaAnalysisFile(windows->state, windows->recorder.sessions())](Interaction& ui) {
                    if (saved.contrastsDiffered)
                        ui.warning(kContrastsDifferedWarning);
                    return saved.text.toStdString();
                });
        };
    };
}

void installContrastWindow(QtInteraction& ui) {
    // Created on first use and kept, so the window remembers its place between contrasts.
    auto window = std::make_shared<QPointer<TCont>>();
    ui.setContrastWindow([&ui, window](const ContrastPrompt& prompt) {
        if (!*window)
            *window = new TCont(ui, ui.parentWidget());
        return (*window)->ask(prompt);
    });
}

} // namespace kolpex
