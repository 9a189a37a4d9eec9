#include "plans/ui/PlanCommand.h"

#include "core/StartupReport.h"
#include "plans/ui/PlanDialogs.h"
#include "shell/ui/TFormNotaRich.h"
#include "shell/ui/TKolpex1.h"

#include <QRadioButton>

#include <memory>

namespace kolpex {

namespace {

// The dialogs live as long as the main window and keep what was typed between plans.
struct PlanWindows {
    explicit PlanWindows(TKolpex1& main)
        : context{main.interaction(), main.currentTable(), main.startupReport()->document(), &written},
          choice(new TForm_Plan_Exp(&main)), dic(new TForm_Dic(context, &main)),
          lattice(new TForm_LAT(context, &main)) {}
    QJsonObject written; // the analysis file of the plan just written; empty when none was
    PlanContext context;
    TForm_Plan_Exp* choice;
    TForm_Dic* dic;
    TForm_LAT* lattice;
};

} // namespace

void registerPlanWindows(MenuCommands& commands) {
    commands[MenuCommand::PlanosExperimentais] = [](TKolpex1& main) -> CommandHandler {
        auto windows = std::make_shared<PlanWindows>(main);
        return [&main, windows] {
            TFormNotaRich* report = main.beginAnalysisReport(TKolpex1::Prologue::Standard);
            windows->written = {};
            if (windows->choice->exec() != QDialog::Accepted)
                return;
            windows->dic->abandoned = false;
            windows->lattice->abandoned = false;
            if (windows->choice->Rd_DIC->isChecked() || windows->choice->Rd_Dbc->isChecked()) {
                windows->dic->setDesign(windows->choice->Rd_DIC->isChecked() ? PlanDesign::Dic
                                                                             : PlanDesign::Dbc);
                windows->dic->exec();
            }
            if (windows->choice->Rd_Lat->isChecked())
                windows->lattice->exec();
            if (windows->dic->abandoned || windows->lattice->abandoned)
                return;
            main.currentTable().close();
            if (!windows->written.isEmpty())
                main.setLastAnalysisFile(windows->written);
            moveStartupReport(main.startupReport()->document(), report->document());
            report->show();
        };
    };
}

} // namespace kolpex
