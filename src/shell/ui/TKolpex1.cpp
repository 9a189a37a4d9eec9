#include "shell/ui/TKolpex1.h"

#include "anova/ui/AnovaCoreForQt.h"

#include "anova/ui/AnavaChain.h"
#include "anova_followup/FollowUpDispatcher.h"
#include "calculators/ui/TForm_Calc_Prb.h"
#include "core/Random.h"
#include "data/ui/TGraphForm.h"
#include "estimation/ui/EstimationDialogs.h"
#include "shell/ui/TFormNotaRich.h"

#include <QApplication>
#include <QBitmap>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QScreen>
#include <QUrl>

namespace kolpex {

namespace {

// The chart's view hands its double-click to the main window.
class PieView : public QChartView {
public:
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
    return QCursor(pix, 1, 1);
}

} // namespace

TKolpex1::TKolpex1(Interaction& ui, QWidget* parent) : QMainWindow(parent), ui_(ui) {
    setObjectName(QStringLiteral("Kolpex1"));
    setWindowTitle(QStringLiteral("Kolpex"));
    buildMenus();
    buildChart();
    FormCreate();

    // The start-up report window lives as long as the program.
    startupReport_ = new TFormNotaRich(ui_, this);
    startupReport_->setWindowTitle(QStringLiteral("Relatórios em RTF"));
    anavaState_ = std::make_unique<AnalysisState>();
    anava_ = std::make_unique<AnavaChain>(this, ui_, *anavaState_, currentTable_);

    resize(800, 560);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TKolpex1::~TKolpex1() = default;

void TKolpex1::buildMenus() {
    QMenu* arquivo = menuBar()->addMenu(QStringLiteral("Arq&uivo"));
    arquivo->addAction(QStringLiteral("&Manipular"), this, &TKolpex1::Manipular1Click);
    arquivo->addAction(QStringLiteral("&Sair"), this, &TKolpex1::Sair1Click);

    QMenu* analise = menuBar()->addMenu(QStringLiteral("&Análise"));
    analise->addAction(QStringLiteral("&Anava"), this, &TKolpex1::Anava1Click);
    analise->addAction(QStringLiteral("&Planos experimentais"), this, &TKolpex1::Planosexperimentais1Click);
    analise->addAction(QStringLiteral("Estimador kernel de &densidades"), this,
                       &TKolpex1::Estimadorkerneldedensidades1Click);
    analise->addAction(QStringLiteral("&Estatísticas descritivas"), this,
                       &TKolpex1::Estatsticasdescritivas1Click);
    QMenu* shapiro = analise->addMenu(QStringLiteral("Shapiro &Wilk"));
    shapiro->addAction(QStringLiteral("&Aplicar a uma amostra"), this, &TKolpex1::Aplicar1Click);
    shapiro->addAction(QStringLiteral("&Calcular a(i)"), this, &TKolpex1::Calcularai1Click);
    shapiro->addAction(QStringLiteral("Calcular &probabilidade"), this,
                       &TKolpex1::Calcularprobabilidade1Click);
    analise->addAction(QStringLiteral("&Cálculo de probabilidade"), this,
                       &TKolpex1::Clculodeprobabilidades1Click);
    analise->addAction(QStringLiteral("E&stimação"), this, &TKolpex1::Estimao1Click);
    analise->addAction(QStringLiteral("&Testes de hipóteses"), this, &TKolpex1::Testesdehipsteses1Click);
    analise->addAction(QStringLiteral("&Regressão linear"), this, &TKolpex1::Regressolinear1Click);
    analise->addAction(QStringLiteral("Se&leção de modelos"), this, &TKolpex1::Seleo1Click);
    analise->addAction(QStringLiteral("Comparações múltiplas (bootstrap)"), this,
                       &TKolpex1::Comparaesmltiplas1Click);

    // The menu head itself is the command, as in the original menu bar: a click shows the window.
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
    // A panel-grey background, so that the white slice stands out as it did on the original panel.
    chart_->setBackgroundBrush(QColor(240, 240, 240));
    chart_->addSeries(new QPieSeries(chart_));
    chartView_ = new PieView(chart_, this);
    chartView_->setRenderHint(QPainter::Antialiasing);
    chartView_->setFrameShape(QFrame::NoFrame);
    setCentralWidget(chartView_);
}

void TKolpex1::FormCreate() {
    processRandom().seedFromClock();
    auto* pie = static_cast<QPieSeries*>(chart_->series().first());
    pie->clear();
    const Qt::GlobalColor colours[] = {Qt::red, Qt::green, Qt::yellow, Qt::darkMagenta, Qt::cyan, Qt::white};
    for (const Qt::GlobalColor colour : colours) {
        QPieSlice* slice =
            pie->append(QStringLiteral("Prod"), 1.0 + static_cast<double>(processRandom().integer(100)));
        slice->setColor(colour);
        slice->setPen(QPen(Qt::black, 1));
        slice->setLabelVisible(true);
    }
    setCursor(makeNewCursor());
}

TFormNotaRich* TKolpex1::beginAnalysisReport(Prologue kind) {
    if (kind == Prologue::Standard && startupReport_)
        startupReport_->document().clear();
    ++reportCounter_;
    auto* report = new TFormNotaRich(ui_, this);
    report->setWindowTitle(report->windowTitle() + QString::number(reportCounter_));
    report->document().clear();
    if (kind != Prologue::Descriptive)
        report->document().setFontSize(8);
    if (kind == Prologue::Descriptive && startupReport_)
        startupReport_->document().clear();
    currentReport_ = report;
    reports_.push_back(report);
    return report;
}

void TKolpex1::Manipular1Click() {
    if (!dataManager_)
        dataManager_ = new TGraphForm(currentTable_, ui_, this);
    dataManager_->exec();
}

void TKolpex1::Sair1Click() {
    QCoreApplication::exit(0);
}

void TKolpex1::closeEvent(QCloseEvent* event) {
    // Ending the program closes every window without asking to save.
    event->accept();
    QCoreApplication::exit(0);
}

void TKolpex1::Anava1Click() {
    TFormNotaRich* report = beginAnalysisReport(Prologue::Standard);
    anava_->run(*report, *startupReport_, MakeFollowUpRunner());
}

void TKolpex1::Planosexperimentais1Click() {
    beginAnalysisReport(Prologue::Standard);
}

void TKolpex1::Estimadorkerneldedensidades1Click() {}

void TKolpex1::Estatsticasdescritivas1Click() {
    beginAnalysisReport(Prologue::Descriptive);
}

void TKolpex1::Aplicar1Click() {}

void TKolpex1::Calcularai1Click() {}

void TKolpex1::Calcularprobabilidade1Click() {}

void TKolpex1::Clculodeprobabilidades1Click() {
    TFormNotaRich* report = beginAnalysisReport(Prologue::KeepStartup);
    if (showCalculatorChooser(this, ui_, startupReport_->document(), report->document()))
        report->show();
}

void TKolpex1::Estimao1Click() {
    TFormNotaRich* report = beginAnalysisReport(Prologue::Standard);
    if (showEstimation(this, ui_, startupReport_->document(), report->document(), currentTable_))
        report->show();
}

void TKolpex1::Testesdehipsteses1Click() {
    TFormNotaRich* report = beginAnalysisReport(Prologue::Standard);
    if (showHypothesisTests(this, ui_, startupReport_->document(), report->document()))
        report->show();
}

void TKolpex1::Regressolinear1Click() {
    currentTable_.close();
}

void TKolpex1::Seleo1Click() {
    currentTable_.close();
}

void TKolpex1::Comparaesmltiplas1Click() {
    currentTable_.close();
}

void TKolpex1::Relatrio1Click() {
    if (startupReport_) {
        startupReport_->show();
        startupReport_->raise();
    }
}

void TKolpex1::contedo1Click() {
    const QString help = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kolpex.chm"));
    if (QFileInfo::exists(help))
        QDesktopServices::openUrl(QUrl::fromLocalFile(help));
}

void TKolpex1::About1Click() {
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
    if (chosen.isValid())
        chart_->setBackgroundBrush(chosen);
}

} // namespace kolpex
