#include "anova_followup/ui/AnavaCommand.h"

#include "anova/AnalysisState.h"
#include "anova/ui/AnalysisFileWriter.h"
#include "anova/ui/AnavaChain.h"
#include "anova_followup/FollowUpDispatcher.h"
#include "anova_followup/ResidualReport.h"
#include "anova_followup/ui/FollowUpChartWindow.h"
#include "anova_followup/ui/TCont.h"
#include "shell/ui/QtInteraction.h"
#include "shell/ui/TFormNotaRich.h"
#include "shell/ui/TKolpex1.h"

#include <QPointer>

#include <map>
#include <memory>

namespace kolpex {

namespace {

const char* const kNoAnalysisForMeansCharts =
    "Execute antes uma análise de variância (Anava) com teste de médias: o gráfico mostra as suas médias.";
const char* const kNoTestOfMeansToChart =
    "A última análise de variância não fez teste de médias (Tukey, SNK, Bonferroni, t ou Scott-Knott).";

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
    // The numbers of that analysis, for the charts of its tests of means.
    AnovaResults results;
    // What the two chart commands and the residual checks already showed for that analysis: asked
    // again, they bring those windows forward instead of adding copies.
    QPointer<TFormNotaRich> checkedReport;
    QList<QPointer<FollowUpChartWindow>> residualCharts;
    QList<QPointer<FollowUpChartWindow>> meansCharts;
};

// Brings forward the windows of `charts` still open; false when none is.
bool raiseOpen(const QList<QPointer<FollowUpChartWindow>>& charts) {
    bool any = false;
    for (FollowUpChartWindow* window : charts)
        if (window != nullptr) {
            window->show();
            window->raise();
            any = true;
        }
    return any;
}

QList<QPointer<FollowUpChartWindow>> guarded(const QList<FollowUpChartWindow*>& windows) {
    QList<QPointer<FollowUpChartWindow>> out;
    for (FollowUpChartWindow* window : windows)
        out.append(window);
    return out;
}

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

// Beside the block, the two plots of each analysis whose residuals were computed.
void showResidualCharts(TKolpex1& main, AnavaWindows& windows, const DataTable& table) {
    QList<FollowUpChartWindow*> shown;
    if (const auto plots = residualPlots(windows.state, &table, main.interaction()))
        for (const ResidualPlots& p : *plots)
            for (const Chart* chart : {&p.residuals, &p.normalQQ}) {
                auto* window = new FollowUpChartWindow(*chart, &main.interaction(), &main);
                window->setAttribute(Qt::WA_DeleteOnClose);
                shown.append(window);
            }
    showCascaded(shown);
    windows.residualCharts = guarded(shown);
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
    if (report != nullptr && report == windows.checkedReport) {
        // Already appended to that window: a second copy of the block would say nothing new.
        report->show();
        report->raise();
        if (!raiseOpen(windows.residualCharts))
            showResidualCharts(main, windows, *table);
        return;
    }
    if (report == nullptr) {
        report = main.beginAnalysisReport(TKolpex1::Prologue::KeepStartup);
        windows.report = report;
    }
    if (!appendResidualChecks(windows.state, table, report->document(), main.interaction()))
        return;
    windows.checkedReport = report;
    report->refreshView();
    report->show();
    report->raise();
    showResidualCharts(main, windows, *table);
}

// One chart window per test of means of the last analysis.
void showMeansChartsOfLastAnalysis(TKolpex1& main, AnavaWindows& windows) {
    if (!windows.analysed) {
        main.interaction().warning(kNoAnalysisForMeansCharts);
        return;
    }
    if (raiseOpen(windows.meansCharts))
        return;
    const QList<FollowUpChartWindow*> shown = showMeansCharts(windows.results, &main.interaction(), &main);
    if (shown.isEmpty())
        main.interaction().warning(kNoTestOfMeansToChart);
    windows.meansCharts = guarded(shown);
}

} // namespace

void registerAnavaWindows(MenuCommands& commands) {
    commands[MenuCommand::Anava] = [](TKolpex1& main) -> CommandHandler {
        auto windows = windowsOf(main);
        return [&main, windows] {
            TFormNotaRich* report = main.beginAnalysisReport(TKolpex1::Prologue::Standard);
            windows->recorder.clear();
            windows->results = AnovaResults{};
            windows->checkedReport = nullptr;
            windows->residualCharts.clear();
            windows->meansCharts.clear();
            windows->state.record = &windows->results;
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
    commands[MenuCommand::GraficoMedias] = [](TKolpex1& main) -> CommandHandler {
        auto windows = windowsOf(main);
        return [&main, windows] { showMeansChartsOfLastAnalysis(main, *windows); };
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
