#pragma once

#include "data/CurrentTable.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <vector>

class QChart;
class QChartView;
class QMenu;
class TFormNotaRich;

namespace kolpex {

class AnalysisState;
class AnavaChain;
class Interaction;
class TGraphForm;

// The program's home: the menu bar that reaches every analysis, the decorative chart, the start-up
// report window and the report windows the analyses write into.
class TKolpex1 : public QMainWindow {
    Q_OBJECT

public:
    // How an analysis command prepares its report window.
    enum class Prologue {
        Standard,    // clears the start-up report window, new window at 8 points
        KeepStartup, // as Standard but leaves the start-up report window alone
        Descriptive, // new window at its created size, then clears the start-up report window
    };

    explicit TKolpex1(Interaction& ui, QWidget* parent = nullptr);
    ~TKolpex1() override;

    int reportCounter() const { return reportCounter_; }
    TFormNotaRich* startupReport() const { return startupReport_; }
    TFormNotaRich* currentReport() const { return currentReport_; }
    CurrentTable& currentTable() { return currentTable_; }
    Interaction& interaction() { return ui_; }
    QChart* chart() const { return chart_; }

    // The common prologue of an analysis command: a new, hidden report window becomes current.
    TFormNotaRich* beginAnalysisReport(Prologue kind = Prologue::Standard);

public slots:
    void Manipular1Click();
    void Sair1Click();
    void Anava1Click();
    void Planosexperimentais1Click();
    void Estimadorkerneldedensidades1Click();
    void Estatsticasdescritivas1Click();
    void Aplicar1Click();
    void Calcularai1Click();
    void Calcularprobabilidade1Click();
    void Clculodeprobabilidades1Click();
    void Estimao1Click();
    void Testesdehipsteses1Click();
    void Regressolinear1Click();
    void Seleo1Click();
    void Comparaesmltiplas1Click();
    void Relatrio1Click();
    void contedo1Click();
    void About1Click();
    void Chart1DblClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildChart();
    void FormCreate();

    Interaction& ui_;
    CurrentTable currentTable_;
    // The analysis-of-variance state is overwritten by each analysis; its dialogs live as long as
    // the main window.
    std::unique_ptr<AnalysisState> anavaState_;
    std::unique_ptr<AnavaChain> anava_;
    int reportCounter_ = 0;
    QPointer<TFormNotaRich> startupReport_;
    QPointer<TFormNotaRich> currentReport_;
    std::vector<QPointer<TFormNotaRich>> reports_;
    QPointer<TGraphForm> dataManager_;
    QChart* chart_ = nullptr;
    QChartView* chartView_ = nullptr;
};

} // namespace kolpex
