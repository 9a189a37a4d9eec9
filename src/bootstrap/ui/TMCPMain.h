#pragma once

#include "bootstrap/BootstrapRun.h"

#include <QDialog>
#include <QJsonObject>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kolpex {

class CurrentTable;
class Interaction;
class ReportDocument;

// "Comparações múltiplas via bootstrap": a one-way layout, its bootstrap analysis of variance and
// one of four resampling procedures. The resamples run off the interface thread behind a progress
// bar with "Cancelar"; a cancelled run leaves the report as it was.
class TMCPMain : public QDialog {
    Q_OBJECT
public:
    TMCPMain(QWidget* parent, CurrentTable& table, Interaction& ui, ReportDocument& startup);

    QPushButton* Abrir_arq;
    QComboBox* VarClass;
    QListWidget* Variaveis;
    QLineEdit* CD;
    QLineEdit* nsimboot;
    QLineEdit* Ealpha;
    QRadioButton* mcp_cont;
    QRadioButton* MCP;
    QGroupBox* MCP_opt;
    QRadioButton* rbtukey;
    QRadioButton* rbduncan;
    QRadioButton* rbsk;
    QLabel* controlLabel1;
    QLabel* controlLabel2;
    QLineEdit* Ed_no_co;

    // The request the boxes describe now.
    BootstrapRequest request() const;

Q_SIGNALS:
    // The start-up report holds a finished run and should be shown.
    void reportReady();
    // A run ended with its report: the analysis file that repeats it, the seed it drew included.
    void analysisRan(const QJsonObject& analysisFile);
    void quitProgram();

public Q_SLOTS:
    void Abrir_arqClick();
    void Alterar1Click();
    void Sair1Click();
    void MCPClick();
    void Analisar1Click();

Q_SIGNALS:
    void alterarRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void fillColumns();

    CurrentTable& table_;
    Interaction& ui_;
    ReportDocument& startup_;
};

} // namespace kolpex
