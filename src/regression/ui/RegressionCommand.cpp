#include "regression/ui/RegressionCommand.h"

#include "core/Interaction.h"
#include "core/ReportDocument.h"
#include "data/CurrentTable.h"
#include "regression/AnalysisFileNames.h"
#include "regression/ui/RegressionDialogs.h"
#include "shell/ui/TFormNotaRich.h"
#include "shell/ui/TKolpex1.h"

#include <QApplication>
#include <QCursor>
#include <QJsonArray>
#include <QJsonObject>

#include <exception>

namespace kolpex {

namespace {

// The commands leave no table open, whichever way they end.
struct TableCloser {
    CurrentTable& table;
    ~TableCloser() { table.close(); }
};

struct BusyCursor {
    BusyCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

bool modelChosen(TRL1& model) {
    model.FormActivate();
    return model.exec() == QDialog::Accepted && !model.cancelled();
}

// A fault of the table's storage met while reading rows is shown, and what was written stays.
template <class Run> void guarded(Interaction& ui, Run&& run) {
    BusyCursor busy;
    try {
        run();
    } catch (const std::exception& e) {
        ui.error(e.what());
    }
}

template <class Dialog> Dialog* ownedDialog(TKolpex1& main) {
    if (auto* existing = main.findChild<Dialog*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new Dialog(&main);
}

TRL1* modelDialog(TKolpex1& main) {
    if (auto* existing = main.findChild<TRL1*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new TRL1(main.interaction(), main.currentTable(), &main);
}

TRL5* selectionDialog(TKolpex1& main) {
    if (auto* existing = main.findChild<TRL5*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new TRL5(main.interaction(), &main);
}

void showStartupReport(TKolpex1& main) {
    if (TFormNotaRich* report = main.startupReport()) {
        report->show();
        report->raise();
    }
}

// The part of an analysis file both commands share: the table, the responses by name, the terms.
QJsonObject analysisFileOf(const char* analysis, const DataTable& table,
                           const std::vector<std::string>& terms, const std::vector<int>& responses) {
    QJsonArray names;
    for (int c : responses)
        names.append(QString::fromStdString(table.column(c).name));
    QJsonArray typed;
    for (const std::string& t : terms)
        typed.append(QString::fromStdString(t));
    return QJsonObject{{QStringLiteral("analysis"), QString::fromLatin1(analysis)},
                       {QStringLiteral("table"), QString::fromStdString(table.path())},
                       {QStringLiteral("responses"), names},
                       {QStringLiteral("terms"), typed}};
}

QJsonObject regressionAnalysisFile(const DataTable& table, const RegressionRequest& request) {
    QJsonObject file = analysisFileOf("regressao", table, request.terms, request.responses);
    QJsonArray options;
    for (const auto& o : kRegressionOptionNames)
        if (request.options.*o.box)
            options.append(QString::fromLatin1(o.name));
    if (!options.isEmpty())
        file.insert(QStringLiteral("options"), options);
    return file;
}

QJsonObject selectionAnalysisFile(const DataTable& table, const SelectionRequest& request) {
    QJsonObject file = analysisFileOf("selecao", table, request.terms, request.responses);
    file.insert(QStringLiteral("method"),
                QString::fromLatin1(kSelectionMethodNames[static_cast<int>(request.method)]));
    file.insert(QStringLiteral("alpha_entrada"), QString::fromStdString(request.entryLevel));
    file.insert(QStringLiteral("alpha_permanencia"), QString::fromStdString(request.stayLevel));
    return file;
}

} // namespace

bool runRegressaoLinear(TRL1& model, TRL3& options, Interaction& ui, CurrentTable& table,
                        ReportDocument& startup, QJsonObject* analysisFile) {
    TableCloser closer{table};
    if (!modelChosen(model))
        return false;
    // Closing the options runs nothing; the model typed is offered again.
    if (options.exec() != QDialog::Accepted) {
        model.keepModel();
        return false;
    }
    startup.clear();
    const RegressionRequest request{model.modelTerms(), model.responses(), options.options()};
    bool ran = false;
    guarded(ui, [&] { ran = runLinearRegression(*table.table(), request, startup, ui); });
    if (!ran)
        model.keepModel();
    if (analysisFile)
        *analysisFile = regressionAnalysisFile(*table.table(), request);
    return true;
}

bool runSelecaoModelos(TRL1& model, TRL5& selection, Interaction& ui, CurrentTable& table,
                       ReportDocument& startup, QJsonObject* analysisFile) {
    TableCloser closer{table};
    if (!modelChosen(model))
        return false;
    selection.FormActivate();
    if (selection.exec() != QDialog::Accepted) {
        model.keepModel();
        return false;
    }
    startup.clear();
    SelectionRequest request;
    request.terms = model.modelTerms();
    request.responses = model.responses();
    request.method = selection.method();
    request.entryLevel = selection.entryLevel();
    request.stayLevel = selection.stayLevel();
    std::vector<std::string> finalModel;
    bool ran = false;
    guarded(ui, [&] { ran = runModelSelection(*table.table(), request, startup, ui, &finalModel); });
    // A refused run leaves the candidates as typed for the next showing.
    if (ran)
        model.showModel(finalModel);
    else
        model.keepModel();
    if (analysisFile)
        *analysisFile = selectionAnalysisFile(*table.table(), request);
    return true;
}

void registerRegressionWindows(MenuCommands& commands) {
    commands[MenuCommand::RegressaoLinear] = [](TKolpex1& main) -> CommandHandler {
        return [&main] {
            QJsonObject file;
            if (runRegressaoLinear(*modelDialog(main), *ownedDialog<TRL3>(main), main.interaction(),
                                   main.currentTable(), main.startupReport()->document(), &file)) {
                main.setLastAnalysisFile(file);
                showStartupReport(main);
            }
        };
    };
    commands[MenuCommand::SelecaoModelos] = [](TKolpex1& main) -> CommandHandler {
        return [&main] {
            QJsonObject file;
            if (runSelecaoModelos(*modelDialog(main), *selectionDialog(main), main.interaction(),
                                  main.currentTable(), main.startupReport()->document(), &file)) {
                main.setLastAnalysisFile(file);
                showStartupReport(main);
            }
        };
    };
}

} // namespace kolpex
