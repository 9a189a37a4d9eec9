#include "descriptive/ui/DescriptiveCommand.h"

#include "core/Interaction.h"
#include "core/TypedNumber.h"
#include "descriptive/ui/DescriptiveAnalysisFile.h"
#include "descriptive/ui/DescriptiveCharts.h"
#include "descriptive/ui/TForm_Est_Desc.h"
#include "shell/ui/TFormNotaRich.h"
#include "shell/ui/TKolpex1.h"

#include <memory>

namespace kolpex {

namespace {

// The dialogs live as long as the main window and keep their choices between analyses.
struct DescriptiveWindows {
    DescriptiveWindows(TKolpex1& main, HistogramOpener histogram, TypedSampleChartOpener typedChart)
        : main(main), choice(new TEscolhaForma(&main)), typed(new TForm_Est_Desc(main.interaction(), &main)),
          procDesc(new TProcDesc(main, std::move(histogram), &main)), typedChart(std::move(typedChart)) {}

    void run() {
        TFormNotaRich* current = main.beginAnalysisReport(TKolpex1::Prologue::Descriptive);
        typed->reset();
        if (choice->exec() != QDialog::Accepted)
            return;
        if (!choice->typed()) {
            procDesc->FormActivate();
            procDesc->exec();
            return;
        }
        // Closing the window instead of "Finalizar" abandons the sample.
        if (typed->exec() != QDialog::Accepted)
            return;
        reportTypedSample(*current);
    }

    void reportTypedSample(TFormNotaRich& current) {
        const std::vector<std::string> typedValues = typed->values();
        std::vector<Extended> values;
        for (const std::string& text : typedValues)
            values.push_back(typedReal(text).value_or(0));
        if (values.size() < 2) {
            main.interaction().warning(kTypedSampleTooSmall);
            return;
        }
        const TypedSampleReport report = typedSampleReport(values);
        main.setLastAnalysisFile(typedSampleAnalysisFile(typedValues));
        ReportDocument& startup = main.startupReport()->document();
        startup.append(report.text);
        current.document().append(startup.text());
        startup.clear();
        current.show();
        if (typedChart)
            typedChart(report);
    }

    TKolpex1& main;
    TEscolhaForma* choice;
    TForm_Est_Desc* typed;
    TProcDesc* procDesc;
    TypedSampleChartOpener typedChart;
};

} // namespace

void registerDescriptiveWindows(MenuCommands& commands) {
    commands[MenuCommand::EstatisticasDescritivas] = [](TKolpex1& main) -> CommandHandler {
        auto windows = std::make_shared<DescriptiveWindows>(
            main, [&main](const HistogramRequest& r) { showHistogramWindow(r, &main); },
            [&main](const TypedSampleReport& r) { showTypedSampleChart(r, &main); });
        return [windows] { windows->run(); };
    };
}

void registerDescriptiveWindows(MenuCommands& commands, HistogramOpener histogram,
                                TypedSampleChartOpener typedSampleChart) {
    commands[MenuCommand::EstatisticasDescritivas] = [histogram,
                                                      typedSampleChart](TKolpex1& main) -> CommandHandler {
        auto windows = std::make_shared<DescriptiveWindows>(main, histogram, typedSampleChart);
        return [windows] { windows->run(); };
    };
}

} // namespace kolpex
