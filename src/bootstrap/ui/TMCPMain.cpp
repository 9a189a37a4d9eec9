#include "bootstrap/ui/TMCPMain.h"

#include "bootstrap/AnalysisFileNames.h"
#include "core/Interaction.h"
#include "core/Random.h"
#include "core/ReportDocument.h"
#include "core/ScriptedInteraction.h"
#include "core/TypedNumber.h"
#include "data/CurrentTable.h"
#include "data/DataTable.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QVBoxLayout>

#include <atomic>
#include <climits>
#include <thread>

namespace kolpex {

namespace {

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

// The boxes as typed, so that the window's checks apply again when the file runs, and the seed the
// run drew (as digits: it may lie beyond what a JSON integer holds).
QJsonObject bootstrapAnalysisFile(const DataTable& table, const BootstrapRequest& r) {
    QJsonObject file{
        {QStringLiteral("analysis"), QStringLiteral("bootstrap")},
        {QStringLiteral("table"), text(table.path())},
        {QStringLiteral("classification"), text(table.column(r.classColumn).name)},
        {QStringLiteral("response"), text(table.column(r.responseColumn).name)},
        {QStringLiteral("procedure"),
         text(std::string(kBootstrapProcedureNames[static_cast<int>(r.procedure)]))},
        {QStringLiteral("resamples"), text(r.resamples)},
        {QStringLiteral("alpha"), text(r.alpha)},
        {QStringLiteral("decimals"), text(r.decimals)},
    };
    if (r.procedure == BootstrapProcedure::Control)
        file.insert(QStringLiteral("control"), text(r.control));
    if (r.seed)
        file.insert(QStringLiteral("seed"), text(std::to_string(*r.seed)));
    return file;
}

} // namespace

TMCPMain::TMCPMain(QWidget* parent, CurrentTable& table, Interaction& ui, ReportDocument& startup)
    : QDialog(parent), table_(table), ui_(ui), startup_(startup) {
    setWindowTitle(QStringLiteral("Comparações múltiplas via bootstrap"));
    auto* menu = new QMenuBar(this);
    QMenu* arquivo = menu->addMenu(QStringLiteral("&Arquivo"));
    arquivo->addAction(QStringLiteral("&Alterar"), this, &TMCPMain::Alterar1Click);
    arquivo->addAction(QStringLiteral("&Sair"), this, &TMCPMain::Sair1Click);
    menu->addAction(QStringLiteral("A&nalisar"), this, &TMCPMain::Analisar1Click);
    menu->addAction(QStringLiteral("&Relatórios"));
    menu->addAction(QStringLiteral("&Sobre"))->setVisible(false);

    Abrir_arq = new QPushButton(QStringLiteral("Arquivo"), this);
    VarClass = new QComboBox(this);
    Variaveis = new QListWidget(this);
    Variaveis->setSelectionMode(QAbstractItemView::SingleSelection);
    CD = new QLineEdit(QStringLiteral("6"), this);
    nsimboot = new QLineEdit(QStringLiteral("2000"), this);
    Ealpha = new QLineEdit(QStringLiteral("0.05"), this);
    mcp_cont = new QRadioButton(QStringLiteral("Comparações com o controle"), this);
    MCP = new QRadioButton(QStringLiteral("Comparações múltiplas"), this);
    mcp_cont->setChecked(true);
    // The two kinds exclude each other in a group of their own: left to the parent, Qt would count
    // the procedure buttons inside the group box as their siblings, and a second click on the checked
    // kind would uncheck it.
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(mcp_cont);
    kinds->addButton(MCP);
    MCP_opt = new QGroupBox(QStringLiteral("Opções das comparações múltiplas"), this);
    rbtukey = new QRadioButton(QStringLiteral("Tukey"), MCP_opt);
    rbduncan = new QRadioButton(QStringLiteral("SNK"), MCP_opt);
    rbsk = new QRadioButton(QStringLiteral("Scott - knott"), MCP_opt);
    rbtukey->setChecked(true);
    auto* options = new QVBoxLayout(MCP_opt);
    options->addWidget(rbtukey);
    options->addWidget(rbduncan);
    options->addWidget(rbsk);
    controlLabel1 = new QLabel(QStringLiteral("Indique o nome  do"), this);
    controlLabel2 = new QLabel(QStringLiteral("tratamento controle:"), this);
    Ed_no_co = new QLineEdit(this);

    auto* grid = new QGridLayout(this);
    grid->setMenuBar(menu);
    grid->addWidget(
        new QLabel(QStringLiteral("Abra o arquivo e selecione as variáveis classificatória e dependentes"),
                   this),
        0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Então, escolha a opção analisar do menu principal."), this), 1,
                    0, 1, 2);
    grid->addWidget(Abrir_arq, 2, 0);
    grid->addWidget(VarClass, 3, 0);
    grid->addWidget(Variaveis, 4, 0, 6, 1);
    grid->addWidget(new QLabel(QStringLiteral("Casas decimais: "), this), 2, 1);
    grid->addWidget(CD, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Número de reamostragem de bootstrap:"), this), 3, 1);
    grid->addWidget(nsimboot, 3, 2);
    grid->addWidget(new QLabel(QStringLiteral("Nível nominal de significância: "), this), 4, 1);
    grid->addWidget(Ealpha, 4, 2);
    grid->addWidget(mcp_cont, 5, 1);
    grid->addWidget(MCP, 6, 1);
    grid->addWidget(MCP_opt, 7, 1, 1, 2);
    grid->addWidget(controlLabel1, 8, 1);
    grid->addWidget(controlLabel2, 9, 1);
    grid->addWidget(Ed_no_co, 9, 2);

    connect(Abrir_arq, &QPushButton::clicked, this, &TMCPMain::Abrir_arqClick);
    connect(MCP, &QRadioButton::toggled, this, &TMCPMain::MCPClick);
    MCPClick();
    fillColumns();
}

void TMCPMain::changeEvent(QEvent* event) {
    // Every activation starts a fresh stream, so two sessions never repeat each other's resamples.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        processRandom().seedFromClock();
    QDialog::changeEvent(event);
}

void TMCPMain::fillColumns() {
    VarClass->clear();
    Variaveis->clear();
    const DataTable* t = table_.table();
    if (!t)
        return;
    for (int c = 0; c < t->columnCount(); ++c) {
        const QString name = QString::fromStdString(t->column(c).name);
        VarClass->addItem(name);
        Variaveis->addItem(name);
    }
    if (t->columnCount() > 0) {
        VarClass->setCurrentIndex(0);
        Variaveis->setCurrentRow(0);
    }
}

void TMCPMain::Abrir_arqClick() {
    VarClass->clear();
    Variaveis->clear();
    table_.close();
    table_.openWithDialog(ui_);
    fillColumns();
}

void TMCPMain::Alterar1Click() {
    Q_EMIT alterarRequested();
}

void TMCPMain::Sair1Click() {
    Q_EMIT quitProgram();
}

void TMCPMain::MCPClick() {
    const bool multiple = MCP->isChecked();
    MCP_opt->setVisible(multiple);
    controlLabel1->setVisible(!multiple);
    controlLabel2->setVisible(!multiple);
    Ed_no_co->setVisible(!multiple);
}

BootstrapRequest TMCPMain::request() const {
    BootstrapRequest r;
    if (const DataTable* t = table_.table())
        r.dataPath = t->path();
    r.classColumn = std::max(0, VarClass->currentIndex());
    r.responseColumn = Variaveis->currentRow();
    if (mcp_cont->isChecked())
        r.procedure = BootstrapProcedure::Control;
    else if (rbtukey->isChecked())
        r.procedure = BootstrapProcedure::Tukey;
    else if (rbduncan->isChecked())
        r.procedure = BootstrapProcedure::Snk;
    else
        r.procedure = BootstrapProcedure::Clustering;
    r.decimals = CD->text().toStdString();
    r.resamples = nsimboot->text().toStdString();
    r.alpha = Ealpha->text().toStdString();
    r.control = Ed_no_co->text().toStdString();
    return r;
}

void TMCPMain::Analisar1Click() {
    BootstrapRequest r = request();
    const DataTable* table = table_.table();
    if (table && r.responseColumn < 0) // no response chosen: the classification alone prints nothing
        r.responseColumn = r.classColumn;
    // The run's own seed, drawn here so that the analysis file can carry it.
    r.seed = processRandom().bits();

    // The run works on its own thread with a recording Interaction; its messages are shown here,
    // on the interface thread, once it has ended.
    std::atomic<bool> cancel{false};
    std::atomic<std::int64_t> progress{0};
    std::atomic<bool> done{false};
    ReportDocument finished;
    ScriptedInteraction recorded;
    BootstrapOutcome outcome = BootstrapOutcome::Refused;
    RunControl control;
    control.cancel = &cancel;
    control.progress = &progress;
    std::thread worker([&] {
        try {
            outcome = runBootstrapComparisons(table, r, finished, recorded, control);
        } catch (const std::exception& e) {
            // Nothing may leave the thread; the fault is shown like any other message.
            recorded.error(e.what());
            outcome = BootstrapOutcome::Refused;
        }
        done.store(true);
    });

    const std::int64_t total = typedInteger(r.resamples).value_or(2000);
    QProgressDialog bar(QStringLiteral("Reamostragem de bootstrap"), QStringLiteral("Cancelar"), 0,
                        static_cast<int>(std::clamp<std::int64_t>(total, 1, INT_MAX)), this);
    bar.setWindowModality(Qt::WindowModal);
    bar.setMinimumDuration(300);
    while (!done.load()) {
        if (bar.wasCanceled())
            cancel.store(true);
        bar.setValue(static_cast<int>(std::min<std::int64_t>(progress.load(), bar.maximum())));
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    worker.join();
    bar.reset();

    for (const std::string& line : recorded.log()) {
        if (line.rfind("error: ", 0) == 0)
            ui_.error(line.substr(7));
        else if (line.rfind("warning: ", 0) == 0)
            ui_.warning(line.substr(9));
        else if (line.rfind("info: ", 0) == 0)
            ui_.information(line.substr(6));
    }
    if (outcome != BootstrapOutcome::Ran && finished.text().empty())
        return;
    if (outcome == BootstrapOutcome::Cancelled)
        return;
    startup_.setText(finished.text());
    if (outcome == BootstrapOutcome::Ran)
        Q_EMIT analysisRan(bootstrapAnalysisFile(*table, r));
    Q_EMIT reportReady();
}

} // namespace kolpex
