#include "anova_followup/ui/AnavaCommand.h"

#include "anova/AnalysisState.h"
#include "anova/ui/AnalysisFileWriter.h"
#include "anova/ui/AnavaChain.h"
#include "anova_followup/FollowUpDispatcher.h"
#include "anova_followup/ResidualReport.h"
#include "anova_followup/ui/TCont.h"
#include "shell/ui/QtInteraction.h"
#include "shell/ui/TFormNotaRich.h"
#include "shell/ui/TKolpex1.h"

#include <QPointer>

#include <map>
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
    // The last analysis run through the dialogs and its report window, which the residual checks
    // extend; a chain abandoned in a dialog leaves no analysis behind.
    bool analysed = false;
    QPointer<TFormNotaRich> report;
};

// The windows of each main window, shared by its "&Anava" and residual-check commands; they live as
// long as the commands' handlers.
std::shared_ptr<AnavaWindows> windowsOf(TKolpex1& main) {
    static std::map<const TKolpex1*, std::weak_ptr<AnavaWindows>> all;
    std::erase_if(all, [](const auto& entry) { return entry.second.expired(); });
    std::weak_ptr<AnavaWindows>& slot = all[&main];
    std::shared_ptr<AnavaWindows> windows = slot.lock();
    if (!windows) {
        windows = std::make_shared<AnavaWindows>(main);
        slot = windows;
    }
    return windows;
}

// The residual checks of the last analysis, appended to its report window (a new one when that
// window was closed) and shown.
void appendChecksOfLastAnalysis(TKolpex1& main, AnavaWindows& windows) {
    if (!windows.analysed) {
        main.interaction().warning(kNoAnalysisForResiduals);
        return;
    }
    const DataTable* table = main.currentTable().table();
    if (table == nullptr || table->path() != windows.state.tablePath) {
        main.interaction().warning(kTableChangedForResiduals);
        return;
    }
    TFormNotaRich* report = windows.report;
    if (report == nullptr) {
        report = main.beginAnalysisReport(TKolpex1::Prologue::KeepStartup);
        windows.report = report;
    }
    if (!appendResidualChecks(windows.state, table, report->document(), main.interaction()))
        return;
    report->refreshView();
    report->show();
    report->raise();
}

} // namespace

void registerAnavaWindows(MenuCommands& commands) {
    commands[MenuCommand::Anava] = [](TKolpex1& main) -> CommandHandler {
        auto windows = windowsOf(main);
        return [&main, windows] {
            TFormNotaRich* report = main.beginAnalysisReport(TKolpex1::Prologue::Standard);
            windows->recorder.clear();
            windows->analysed = windows->chain.run(*report, *main.startupReport(), MakeFollowUpRunner());
            windows->report = report;
            if (!windows->analysed)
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
    commands[MenuCommand::DiagnosticoResiduos] = [](TKolpex1& main) -> CommandHandler {
        auto windows = windowsOf(main);
        return [&main, windows] { appendChecksOfLastAnalysis(main, *windows); };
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
