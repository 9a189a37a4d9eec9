/*
 * Builds the main window and keeps the state the analysis commands share: the current table, the
 * report windows and the source of the last analysis file. The constructor makes the start-up
 * report and the editor, then the menus, then the chart, because each step uses what came before
 * it. The commands map supplies an installer for a menu entry, and the installer is handed this
 * window and yields the slot to connect. A command then gets its output window from
 * beginAnalysisReport and leaves its file through setLastAnalysis or setLastAnalysisFile, which
 * SalvarAnalise1Click later writes out. Leaving by the menu and closing the window both go through
 * endProgram.
 */
#include "shell/ui/TKolpex1.h"

#include "core/Interaction.h"
#include "core/Random.h"
#include "shell/ui/AnalysisFilePaths.h"
#include "shell/ui/DialogFolder.h"
#include "shell/ui/HelpGuide.h"
#include "shell/ui/ProgramExit.h"
#include "shell/ui/TFormNotaRich.h"
#include "shell/ui/Trelat.h"

#include <QApplication>
#include <QBitmap>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QColorDialog>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QSaveFile>
#include <QScreen>

namespace kolpex {

namespace {

// The chart's view hands its double-click to the main window.
class PieView : public QChartView {
public:
    // The owner is also the Qt parent, so the view is destroyed with the main window and the raw
    // pointer stays valid while events arrive.
    PieView(QChart* chart, TKolpex1* owner) : QChartView(chart, owner), owner_(owner) {}

protected:
    void mouseDoubleClickEvent(QMouseEvent*) override { owner_->Chart1DblClick(); }

private:
    TKolpex1* owner_;
};

// The program's own pointer: an arrow with a small plot mark, drawn rather than loaded from a file.
QCursor makeNewCursor() {
    QPixmap pix(32, 32);
    pix.fill(Qt::transparent);
    // The painter must be ended before the pixmap is handed to QCursor, hence the explicit end()
    // further down.
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF arrow[] = {{1, 1}, {1, 20}, {6, 15}, {10, 24}, {13, 23}, {9, 14}, {16, 14}};
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::black);
    p.drawPolygon(arrow, 7);
    p.setBrush(QColor(0, 128, 128));
    p.drawRect(19, 22, 3, 8);
    p.drawRect(23, 18, 3, 12);
    p.drawRect(27, 25, 3, 5);
    p.end();
    // The hot spot (1, 1) is the first vertex of the arrow, so clicks land exactly at its tip.
    return QCursor(pix, 1, 1);
}

} // namespace

TKolpex1::TKolpex1(Interaction& ui, const MenuCommands& commands, QWidget* parent)
    : QMainWindow(parent), ui_(ui) {
    setObjectName(QStringLiteral("Kolpex1"));
    setWindowTitle(QStringLiteral("Kolpex"));
    // The start-up report window lives as long as the program; the analyses' windows, installed with
    // the menus, may hold on to it.
    startupReport_ = new TFormNotaRich(ui_, this);
    startupReport_->setWindowTitle(QStringLiteral("Relatórios em RTF"));
    trelat_ = new Trelat(ui_, this);
    // The callback captures this window and reads the current table at each call, so a table
    // opened later is seen without registering again. It gives an empty string while no table is
    // open.
    setOpenTablePath([this] {
        const DataTable* table = currentTable_.table();
        return table ? QString::fromStdString(table->path()) : QString();
    });
    // Installers run inside this call and receive *this, so the start-up report and trelat_ must
    // already exist.
    buildMenus(commands);
    buildChart();
    // Needs the series added by buildChart, since it fills the chart's first one.
    FormCreate();

    resize(800, 560);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TKolpex1::~TKolpex1() {
    // Replaces the callback that captured this window, which would otherwise be left with a
    // dangling pointer.
    setOpenTablePath({});
}

// Records the action before looking for its installer, so commandAction also finds entries that
// end up disabled. The installer runs once, here, and what it returns is the slot run at each
// click.
QAction* TKolpex1::addCommand(QMenu* menu, const QString& caption, MenuCommand command,
                              const MenuCommands& commands) {
    QAction* action = menu->addAction(caption);
    commandActions_[command] = action;
    const auto installer = commands.find(command);
    // A command absent from the map and one mapped to an empty function are treated alike: the
    // entry is shown but greyed out.
    if (installer == commands.end() || !installer->second) {
        action->setEnabled(false);
        return action;
    }
    connect(action, &QAction::triggered, this, installer->second(*this));
    return action;
}

// Gives nullptr for a command that no menu entry was made for.
QAction* TKolpex1::commandAction(MenuCommand command) const {
    const auto found = commandActions_.find(command);
    return found == commandActions_.end() ? nullptr : found->second;
}

// Only entries made through addCommand depend on the commands map; saving, leaving, the report and
// the help entries go straight to this window's slots and are enabled from the start.
void TKolpex1::buildMenus(const MenuCommands& commands) {
    QMenu* arquivo = menuBar()->addMenu(QStringLiteral("Arq&uivo"));
    using C = MenuCommand;
    addCommand(arquivo, QStringLiteral("&Manipular"), C::Manipular, commands);
    arquivo->addAction(QStringLiteral("Salvar análise…"), this, &TKolpex1::SalvarAnalise1Click);
    arquivo->addAction(QStringLiteral("&Sair"), this, &TKolpex1::Sair1Click);

    QMenu* analise = menuBar()->addMenu(QStringLiteral("&Análise"));
    addCommand(analise, QStringLiteral("&Anava"), C::Anava, commands);
    addCommand(analise, QStringLiteral("Dia&gnóstico dos resíduos"), C::DiagnosticoResiduos, commands);
    addCommand(analise, QStringLiteral("Gráfico das &médias"), C::GraficoMedias, commands);
    addCommand(analise, QStringLiteral("&Planos experimentais"), C::PlanosExperimentais, commands);
    addCommand(analise, QStringLiteral("Estimador kernel de &densidades"), C::KernelDensidades, commands);
    addCommand(analise, QStringLiteral("&Estatísticas descritivas"), C::EstatisticasDescritivas, commands);
    QMenu* shapiro = analise->addMenu(QStringLiteral("Shapiro &Wilk"));
    addCommand(shapiro, QStringLiteral("&Aplicar a uma amostra"), C::ShapiroAplicar, commands);
    addCommand(shapiro, QStringLiteral("&Calcular a(i)"), C::ShapiroCalcularAi, commands);
    addCommand(shapiro, QStringLiteral("Calcular &probabilidade"), C::ShapiroProbabilidade, commands);
    addCommand(analise, QStringLiteral("&Cálculo de probabilidade"), C::CalculoProbabilidade, commands);
    addCommand(analise, QStringLiteral("E&stimação"), C::Estimacao, commands);
    addCommand(analise, QStringLiteral("&Testes de hipóteses"), C::TestesHipoteses, commands);
    addCommand(analise, QStringLiteral("&Regressão linear"), C::RegressaoLinear, commands);
    addCommand(analise, QStringLiteral("Se&leção de modelos"), C::SelecaoModelos, commands);
    addCommand(analise, QStringLiteral("Comparações múltiplas (bootstrap)"), C::ComparacoesMultiplas,
               commands);

    // The menu head itself is the command: a click shows the start-up report window.
    QAction* relatorio = menuBar()->addAction(QStringLiteral("&Relatório"));
    connect(relatorio, &QAction::triggered, this, &TKolpex1::Relatrio1Click);

    QMenu* auxilio = menuBar()->addMenu(QStringLiteral("Au&xílio"));
    auxilio->addAction(QStringLiteral("&Conteúdo"), this, &TKolpex1::contedo1Click);
    auxilio->addAction(QStringLiteral("&Sobre o Kolpex"), this, &TKolpex1::About1Click);
}

void TKolpex1::buildChart() {
    chart_ = new QChart();
    chart_->setTitle(QStringLiteral("Kolpex"));
    chart_->setTitleBrush(QColor(0, 128, 128));
    QFont titleFont(QStringLiteral("Arial Black"), 16);
    titleFont.setWeight(QFont::Black);
    chart_->setTitleFont(titleFont);
    chart_->legend()->hide();
    chart_->setBackgroundRoundness(0);
    chart_->setBackgroundPen(Qt::NoPen);
    // A panel-grey background, so that the white slice stands out.
    chart_->setBackgroundBrush(QColor(240, 240, 240));
    // The series starts empty and must stay the first one, because FormCreate fetches it by
    // position and casts it to QPieSeries without a check.
    chart_->addSeries(new QPieSeries(chart_));
    chartView_ = new PieView(chart_, this);
    chartView_->setRenderHint(QPainter::Antialiasing);
    chartView_->setFrameShape(QFrame::NoFrame);
    setCentralWidget(chartView_);
}

void TKolpex1::FormCreate() {
    // Seeding comes before the slices are drawn, so their sizes differ from one start to the next.
    processRandom().seedFromClock();
    auto* pie = static_cast<QPieSeries*>(chart_->series().first());
    pie->clear();
    const Qt::GlobalColor colours[] = {Qt::red, Qt::green, Qt::yellow, Qt::darkMagenta, Qt::cyan, Qt::white};
    // One slice per colour. The 1.0 added to the draw keeps a slice visible even when the draw is
    // 0.
    for (const Qt::GlobalColor colour : colours) {
        QPieSlice* slice =
            pie->append(QStringLiteral("Prod"), 1.0 + static_cast<double>(processRandom().integer(100)));
        slice->setColor(colour);
        slice->setPen(QPen(Qt::black, 1));
        slice->setLabelVisible(true);
    }
    setCursor(makeNewCursor());
}

// The kinds differ in two ways. Standard and KeepStartup set the new document to 8 points, while
// Descriptive leaves its size alone; Standard empties the start-up report before the new window is
// made, Descriptive after, and KeepStartup not at all.
TFormNotaRich* TKolpex1::beginAnalysisReport(Prologue kind) {
    if (kind == Prologue::Standard && startupReport_)
        startupReport_->document().clear();
    TFormNotaRich* report = newNumberedReport();
    report->document().clear();
    if (kind != Prologue::Descriptive)
        report->document().setFontSize(8);
    if (kind == Prologue::Descriptive && startupReport_)
        startupReport_->document().clear();
    currentReport_ = report;
    return report;
}

// The counter rises before it is used, so the first window gets 1, and it never goes down, so
// numbers are not reused. The list holds QPointers, which turn null when a window is deleted.
TFormNotaRich* TKolpex1::newNumberedReport() {
    ++reportCounter_;
    auto* report = new TFormNotaRich(ui_, this);
    report->setWindowTitle(report->windowTitle() + QString::number(reportCounter_));
    reports_.push_back(report);
    return report;
}

void TKolpex1::Sair1Click() {
    endProgram(ui_);
}

// The JSON is turned into text at once and the lambda owns that text, so later changes to the
// object do not reach the saved file.
void TKolpex1::setLastAnalysisFile(const QJsonObject& file) {
    const std::string text = QJsonDocument(file).toJson(QJsonDocument::Indented).toStdString();
    lastAnalysis_ = [text](Interaction&) { return text; };
}

void TKolpex1::SalvarAnalise1Click() {
    if (!lastAnalysis_) {
        ui_.information(kNoAnalysisToSave);
        return;
    }
    // The source runs before the file dialog, so its warnings appear before a path is asked for,
    // even if the user then cancels.
    std::string text = lastAnalysis_(ui_);
    const auto path = ui_.saveFileName(kAnalysisFileFilter, "json", "");
    if (!path)
        return;
    // Paths can be made relative only now, because they depend on where the user chose to save.
    text = withPathsRelativeTo(text, *path);
    // Written whole to a temporary file first, so a failed save never leaves half a file behind.
    QSaveFile file(QString::fromStdString(*path));
    // The tests run in order and stop at the first failure, so commit() is reached only when every
    // byte was accepted. Without a commit the QSaveFile discards its temporary file and an
    // existing target keeps its old content.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
        !file.commit())
        ui_.error(std::string(kAnalysisNotSaved) + *path);
}

// The window closes only if endProgram agrees; ignoring the event keeps it open.
void TKolpex1::closeEvent(QCloseEvent* event) {
    if (endProgram(ui_))
        event->accept();
    else
        event->ignore();
}

void TKolpex1::Relatrio1Click() {
    // The QPointer is null once the report window has been destroyed, and the click then does
    // nothing.
    if (startupReport_) {
        startupReport_->show();
        startupReport_->raise();
    }
}

void TKolpex1::contedo1Click() {
    openHelp(QStringLiteral("index.html"), this);
}

void TKolpex1::About1Click() {
    // Override cursors form a stack, so this call must be matched by the restore after the box
    // closes, or the wait cursor would stay on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QMessageBox about(QMessageBox::Information, QStringLiteral("Sobre o Kolpex"),
                      QStringLiteral("Kolpex %1\n\nAnálise estatística de experimentos planejados.\n\n"
                                     "Desenvolvido pela equipe Kolpex.")
                          .arg(QCoreApplication::applicationVersion()),
                      QMessageBox::Ok, this);
    about.exec();
    QApplication::restoreOverrideCursor();
}

void TKolpex1::Chart1DblClick() {
    const QColor chosen = QColorDialog::getColor(chart_->backgroundBrush().color(), this);
    // A cancelled dialog returns an invalid colour, which leaves the background as it was.
    if (chosen.isValid())
        chart_->setBackgroundBrush(chosen);
}

} // namespace kolpex
