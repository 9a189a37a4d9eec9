#include "shapiro_wilk/ui/ShapiroWilkCommand.h"

#include "core/Interaction.h"
#include "core/TypedNumber.h"
#include "data/DataTable.h"
#include "shapiro_wilk/AnalysisFileNames.h"
#include "shapiro_wilk/ShapiroWilkReports.h"
#include "shapiro_wilk/ui/TSW01.h"
#include "shell/ui/TFormNotaRich.h"
#include "shell/ui/TKolpex1.h"

#include <QJsonArray>
#include <QJsonObject>

#include <optional>
#include <string>

namespace kolpex {

namespace {

// The report window is shown and left open beside the others: nothing waits for it to close.
void showInStartupReport(TKolpex1& main, std::string text) {
    TFormNotaRich* report = main.startupReport();
    report->document().setText(std::move(text));
    report->refreshView();
    report->show();
    report->raise();
    report->activateWindow();
}

// The analysis file of a Shapiro-Wilk command, with the fields that command adds.
QJsonObject shapiroAnalysisFile(std::string_view command, QJsonObject fields) {
    fields.insert(QStringLiteral("analysis"), QStringLiteral("shapiro"));
    fields.insert(QStringLiteral("command"), QString::fromUtf8(command.data(), qsizetype(command.size())));
    return fields;
}

QString typed(const std::string& text) {
    return QString::fromStdString(text);
}

struct SampleSize {
    std::string typed;
    int n = 0;
};

// A cancelled prompt ends the command without a word; a text that is not a whole number ends it
// with a message naming the box.
std::optional<SampleSize> askSampleSize(Interaction& ui) {
    const std::optional<std::string> text = ui.inputText("Tamanho da amostra", "entre com n", "");
    if (!text)
        return std::nullopt;
    const std::optional<int> n = typedInteger(*text);
    if (!n) {
        ui.error("\"" + *text + "\" não é um número inteiro válido para o tamanho da amostra (n)");
        return std::nullopt;
    }
    return SampleSize{*text, *n};
}

void applyToSample(TKolpex1& main) {
    TSW01 dialog(main.currentTable(), main.interaction(), &main);
    dialog.FormActivate();
    if (dialog.exec() != QDialog::Accepted || !main.currentTable().isOpen())
        return;
    const DataTable& table = *main.currentTable().table();
    const std::vector<int> columns = dialog.chosenColumns();
    QJsonArray names;
    for (int c : columns)
        names.append(QString::fromStdString(table.column(c).name));
    const QJsonObject file = shapiroAnalysisFile(
        kShapiroSampleCommand, {{QStringLiteral("table"), QString::fromStdString(table.path())},
                                {QStringLiteral("variables"), names}});
    std::string report = runShapiroWilkSamples(main.interaction(), table, columns);
    main.setLastAnalysisFile(file);
    showInStartupReport(main, std::move(report));
    main.currentTable().close();
}

void listCoefficients(TKolpex1& main) {
    const std::optional<SampleSize> n = askSampleSize(main.interaction());
    if (!n)
        return;
    std::optional<std::string> report = runShapiroWilkCoefficients(main.interaction(), n->n);
    if (!report)
        return;
    main.setLastAnalysisFile(
        shapiroAnalysisFile(kShapiroCoefficientsCommand, {{QStringLiteral("n"), typed(n->typed)}}));
    showInStartupReport(main, std::move(*report));
}

void computeProbability(TKolpex1& main) {
    Interaction& ui = main.interaction();
    const std::optional<SampleSize> n = askSampleSize(ui);
    if (!n)
        return;
    const std::optional<std::string> text = ui.inputText("Valor de W", "entre com Wc", "");
    if (!text)
        return;
    const std::optional<Extended> w = typedReal(*text);
    if (!w) {
        ui.error("\"" + *text + "\" não é um valor numérico válido para W");
        return;
    }
    std::optional<std::string> report = runShapiroWilkProbability(ui, n->n, *w);
    if (!report)
        return;
    main.setLastAnalysisFile(
        shapiroAnalysisFile(kShapiroProbabilityCommand,
                            {{QStringLiteral("n"), typed(n->typed)}, {QStringLiteral("W"), typed(*text)}}));
    showInStartupReport(main, std::move(*report));
}

} // namespace

void registerShapiroWilkWindows(MenuCommands& commands) {
    commands[MenuCommand::ShapiroAplicar] = [](TKolpex1& main) -> CommandHandler {
        return [&main] { applyToSample(main); };
    };
    commands[MenuCommand::ShapiroCalcularAi] = [](TKolpex1& main) -> CommandHandler {
        return [&main] { listCoefficients(main); };
    };
    commands[MenuCommand::ShapiroProbabilidade] = [](TKolpex1& main) -> CommandHandler {
        return [&main] { computeProbability(main); };
    };
}

} // namespace kolpex
