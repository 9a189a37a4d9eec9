#pragma once

#include "data/CurrentTable.h"
#include "shell/ui/MenuCommands.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QChart;
class QChartView;
class QAction;
class QJsonObject;
class QMenu;
class TFormNotaRich;

namespace kolpex {

class Interaction;
class Trelat;

// The program's home: the menu bar that reaches every analysis, the decorative chart, the start-up
// report window and the report windows the analyses write into.
inline constexpr const char* kNoAnalysisToSave =
    "Nenhuma análise foi feita pelas janelas desde que o Kolpex foi aberto.\r"
    "Faça a análise e salve-a em seguida.";
inline constexpr const char* kAnalysisFileFilter = "Arquivo de análise|*.json";
inline constexpr const char* kAnalysisNotSaved = "Não foi possível gravar o arquivo de análise ";

class TKolpex1 : public QMainWindow {
    Q_OBJECT

public:
    // How an analysis command prepares its report window.
    enum class Prologue {
        Standard,    // clears the start-up report window, new window at 8 points
        KeepStartup, // as Standard but leaves the start-up report window alone
        Descriptive, // new window at its created size, then clears the start-up report window
    };

    TKolpex1(Interaction& ui, const MenuCommands& commands, QWidget* parent = nullptr);
    ~TKolpex1() override;

    int reportCounter() const { return reportCounter_; }
    TFormNotaRich* startupReport() const { return startupReport_; }
    TFormNotaRich* currentReport() const { return currentReport_; }
    // The report editor, created with the main window.
    Trelat* trelat() const { return trelat_; }
    CurrentTable& currentTable() { return currentTable_; }
    Interaction& interaction() { return ui_; }
    QChart* chart() const { return chart_; }

    // The common prologue of an analysis command: a new, hidden report window becomes current.
    TFormNotaRich* beginAnalysisReport(Prologue kind = Prologue::Standard);
    // A new, hidden report window numbered after the last one any command made ("Relatórios em
    // RTF1", "Relatórios em RTF2", ...), for a command that makes report windows of its own.
    TFormNotaRich* newNumberedReport();

    // The action of a subsystem's command in the menus.
    QAction* commandAction(MenuCommand command) const;

    // What "Salvar análise…" writes: the analysis file of the analysis last run through the
    // windows, set by the command that ran it. The source may warn through the Interaction of what
    // the file cannot hold.
    using AnalysisFileSource = std::function<std::string(Interaction&)>;
    void setLastAnalysis(AnalysisFileSource source) { lastAnalysis_ = std::move(source); }
    // The same for a command whose analysis file is whole once it has run.
    void setLastAnalysisFile(const QJsonObject& file);

public Q_SLOTS:
    void Sair1Click();
    void SalvarAnalise1Click();
    void Relatrio1Click();
    void contedo1Click();
    void About1Click();
    void Chart1DblClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus(const MenuCommands& commands);
    QAction* addCommand(QMenu* menu, const QString& caption, MenuCommand command,
                        const MenuCommands& commands);
    void buildChart();
    void FormCreate();

    Interaction& ui_;
    CurrentTable currentTable_;
    std::map<MenuCommand, QAction*> commandActions_;
    int reportCounter_ = 0;
    QPointer<TFormNotaRich> startupReport_;
    QPointer<TFormNotaRich> currentReport_;
    Trelat* trelat_ = nullptr; // a child of the main window
    std::vector<QPointer<TFormNotaRich>> reports_;
    AnalysisFileSource lastAnalysis_;
    QChart* chart_ = nullptr;
    QChartView* chartView_ = nullptr;
};

} // namespace kolpex
