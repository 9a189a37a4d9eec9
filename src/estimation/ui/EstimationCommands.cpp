#include "core/ReportFormat.h"
#include "core/StartupReport.h"
#include "estimation/AnalysisFileNames.h"
#include "estimation/FileEstimation.h"
#include "estimation/ui/EstimationDialogs.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <string_view>

namespace kolpex {

namespace {

template <typename Dialog, typename... Args> Dialog* once(QWidget* parent, Args&... args) {
    auto* d = parent->findChild<Dialog*>(QString(), Qt::FindDirectChildrenOnly);
    return d ? d : new Dialog(args..., parent);
}

void listColumns(QListWidget* list, const DataTable& t) {
    list->clear();
    for (int i = 0; i < t.columnCount(); ++i)
        list->addItem(QString::fromStdString(t.column(i).name));
}

QString jsonName(std::string_view name) {
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// The estimation from a table as an analysis file: the table by the path it was opened from, the
// columns by name, the significance level as typed.
QJsonObject fileEstimationFile(const DataTable& t, const FileEstimationRequest& request) {
    QJsonArray variables;
    for (int c : request.variables)
        variables.append(QString::fromStdString(t.column(c).name));
    QJsonObject file{{QStringLiteral("analysis"), QStringLiteral("estimacao")},
                     {QStringLiteral("input"), jsonName(kFileInputName)},
                     {QStringLiteral("table"), QString::fromStdString(t.path())},
                     {QStringLiteral("option"),
                      jsonName(kFileEstimationOptionNames[static_cast<std::size_t>(request.option)])},
                     {QStringLiteral("alpha"), QString::fromStdString(request.alpha)},
                     {QStringLiteral("variables"), variables}};
    if (request.option == FileEstimationOption::Difference)
        file.insert(QStringLiteral("classification"),
                    QString::fromStdString(t.column(request.classification).name));
    return file;
}

std::vector<int> selectedRows(QListWidget* list) {
    std::vector<int> out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            out.push_back(i);
    return out;
}

bool fromFile(QWidget* parent, Interaction& ui, ReportDocument& startup, ReportDocument& current,
              CurrentTable& table, QJsonObject* analysisFile) {
    auto* par4 = once<TForm_Est_Par4>(parent, ui);
    if (par4->exec() != QDialog::Accepted)
        return false;
    table.close();
    if (!table.openWithDialog(ui))
        return false;
    const DataTable& t = *table.table();
    FileEstimationRequest request;
    request.alpha = par4->Ed_Alpha->text().toStdString();
    auto* variables = once<TForm_Est_Desc1>(parent);
    listColumns(variables->LstBox_var_name, t);
    variables->Lb_Tamanho->setText(QStringLiteral("Tamanho da amostra: ") + QString::number(t.rowCount()));
    if (par4->Rd_difmed->isChecked()) {
        request.option = FileEstimationOption::Difference;
        auto* classification = once<TForm_Sel_VarClass>(parent);
        listColumns(classification->LstBox_var_name, t);
        if (classification->exec() != QDialog::Accepted || classification->LstBox_var_name->currentRow() < 0)
            return false;
        request.classification = classification->LstBox_var_name->currentRow();
    }
    if (variables->exec() != QDialog::Accepted)
        return false;
    request.variables = selectedRows(variables->LstBox_var_name);
    // The keyboard dialog shows the last summary values, as if they had been typed there.
    auto* keyboard = once<TForm_est_par2>(parent, ui, startup);
    auto* entry = once<TForm_Est_Par1>(parent);
    const SamplesShown shown = [&](const TwoSamples& s, const std::string& alpha) {
        entry->Rd_difmed->setChecked(true);
        keyboard->parameter = EstimationParameter::DifferenceOfMeans;
        const std::array<std::string, 7> values = {Sci(s.mean1, 20),
                                                   std::to_string(s.n1),
                                                   Sci(s.mean2, 20),
                                                   std::to_string(s.n2),
                                                   Sci(s.variance1, 20),
                                                   Sci(s.variance2, 20),
                                                   alpha};
        for (std::size_t i = 0; i < values.size(); ++i)
            keyboard->boxes()[i]->setText(QString::fromStdString(values[i]));
    };
    if (!runFileEstimation(t, request, ui, startup, current, shown))
        return false;
    if (analysisFile)
        *analysisFile = fileEstimationFile(t, request);
    return true;
}

} // namespace

bool showEstimation(QWidget* parent, Interaction& ui, ReportDocument& startup, ReportDocument& current,
                    CurrentTable& table, QJsonObject* analysisFile) {
    auto* entry = once<TForm_Est_Par1>(parent);
    if (entry->exec() != QDialog::Accepted)
        return false;
    if (entry->Rd_Arq->isChecked())
        return fromFile(parent, ui, startup, current, table, analysisFile);
    auto* keyboard = once<TForm_est_par2>(parent, ui, startup);
    keyboard->parameter = entry->parameter();
    keyboard->setCurrentReport(current);
    keyboard->FormActivate();
    keyboard->exec();
    if (!keyboard->reportMoved())
        return false;
    if (analysisFile)
        *analysisFile = QJsonObject{
            {QStringLiteral("analysis"), QStringLiteral("estimacao")},
            {QStringLiteral("input"), jsonName(kKeyboardInputName)},
            {QStringLiteral("parameter"),
             jsonName(kEstimationParameterNames[static_cast<std::size_t>(keyboard->parameter)].parameter)},
            {QStringLiteral("steps"), keyboard->steps}};
    return true;
}

bool showHypothesisTests(QWidget* parent, Interaction& ui, ReportDocument& startup, ReportDocument& current,
                         QJsonObject* analysisFile) {
    auto* choice = once<TForm_Teste_Hipo1>(parent);
    if (choice->exec() != QDialog::Accepted)
        return false;
    auto* test = once<TForm_Teste_Hipo2>(parent, ui, startup);
    test->parameter = choice->parameter();
    test->setCurrentReport(current);
    test->FormActivate();
    test->exec();
    if (!test->reportMoved())
        return false;
    if (analysisFile)
        *analysisFile = QJsonObject{
            {QStringLiteral("analysis"), QStringLiteral("hipoteses")},
            {QStringLiteral("parameter"),
             jsonName(kHypothesisParameterNames[static_cast<std::size_t>(test->parameter)].parameter)},
            {QStringLiteral("steps"), test->steps}};
    return true;
}

} // namespace kolpex
