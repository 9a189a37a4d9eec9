#include "kernel/ui/KernelWindows.h"

#include "core/Interaction.h"
#include "core/ReportFormat.h"
#include "core/TypedNumber.h"
#include "data/CurrentTable.h"
#include "data/DataTable.h"
#include "kernel/DensityChart.h"
#include "shell/ui/Trelat.h"

#include <QApplication>
#include <QButtonGroup>
#include <QChart>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace kolpex {

namespace {

const char* const kKernelCaptions[5] = {
    "K(u)=0.5* I ( |u| <= 1)  - Uniforme",
    "K(u)=( 1 - |u| ) * I ( |u| <= 1)  - Triangular",
    "K(u)=3*( 1 - u*u )/4 * I ( |u| <= 1)  - Epanechnikov",
    "K(u)=15*[( 1 - u^2 )^2]/16 * I ( |u| <= 1)  - Quártica",
    "K(u)=1/sqrt(2*Pi)*exp( - u^2 /2) - Gaussiana",
};
const char* const kRuleCaptions[4] = {
    "h1=(24*sqrt(Pi)/n)^(1/3)",
    "h2=1,06*S*n^(-1/5)",
    "h3=2,62*1,06*S*n^(-1/5)",
    "h4=0.79*R*n*(-1/5)",
};

QString q(const char* text) {
    return QString::fromUtf8(text);
}

// The next finer increment of the y axis: the round values 5, 2, 1 x 10^k below the current one
// (0, the chart's own five ticks, to begin with). Past the finest one the axis still draws legibly
// (kMostYTicks) it goes back to 0: an axis of thousands of ticks is never asked of the chart.
constexpr double kMostYTicks = 12;

double roundBelow(double v) {
    const double decade = std::pow(10.0, std::floor(std::log10(v)));
    for (const double m : {5.0, 2.0, 1.0})
        if (m * decade < v * (1 - 1e-9))
            return m * decade;
    return 0.5 * decade;
}

double nextYTick(double current, double span) {
    const double top = span > 0 && std::isfinite(span) ? span : 1;
    const double next = roundBelow(current > 0 ? current : top / 5);
    return top / next > kMostYTicks ? 0 : next;
}

std::string notANumber(const QString& text) {
    return "\"" + text.toStdString() + "\" não é um valor numérico válido";
}

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

// ---- TH_K_F -------------------------------------------------------------------------------------

TH_K_F::TH_K_F(KernelSettings& settings, QWidget* parent) : QDialog(parent), settings_(settings) {
    setObjectName(QStringLiteral("H_K_F"));
    setWindowTitle(q("Escolha o Kernel e o opção de h (smooth parameter)"));
    auto* layout = new QVBoxLayout(this);
    auto* kernels = new QGroupBox(q("Kernel"), this);
    auto* kernelLayout = new QVBoxLayout(kernels);
    for (int i = 0; i < 5; ++i) {
        RB_Kernel[i] = new QRadioButton(q(kKernelCaptions[i]), kernels);
        kernelLayout->addWidget(RB_Kernel[i]);
    }
    auto* rules = new QGroupBox(q("Smooth parameter (h)"), this);
    auto* ruleLayout = new QVBoxLayout(rules);
    for (int i = 0; i < 4; ++i) {
        RB_H[i] = new QRadioButton(q(kRuleCaptions[i]), rules);
        ruleLayout->addWidget(RB_H[i]);
    }
    RB_Kernel[4]->setChecked(true);
    RB_H[1]->setChecked(true);
    Bt_Ok = new QPushButton(q("Ok"), this);
    layout->addWidget(kernels);
    layout->addWidget(rules);
    layout->addWidget(Bt_Ok, 0, Qt::AlignRight);
    connect(Bt_Ok, &QPushButton::clicked, this, &TH_K_F::Bt_OkClick);
}

void TH_K_F::showEvent(QShowEvent* event) {
    // The buttons show the codes in use; a rule of the user's own leaves the rule buttons as they were.
    RB_Kernel[static_cast<int>(settings_.kernel) - 1]->setChecked(true);
    if (settings_.rule != BandwidthRule::Usuario)
        RB_H[static_cast<int>(settings_.rule) - 1]->setChecked(true);
    QDialog::showEvent(event);
}

void TH_K_F::Bt_OkClick() {
    for (int i = 0; i < 5; ++i)
        if (RB_Kernel[i]->isChecked())
            settings_.kernel = static_cast<KernelCode>(i + 1);
    for (int i = 0; i < 4; ++i)
        if (RB_H[i]->isChecked())
            settings_.rule = static_cast<BandwidthRule>(i + 1);
    accept();
}

// ---- TKern_densit -------------------------------------------------------------------------------

TKern_densit::TKern_densit(TKern_form1& owner, QWidget* parent)
    : ChartWindow(&owner.interaction(), parent), owner_(owner) {
    setObjectName(QStringLiteral("Kern_densit"));
    setWindowTitle(q("Kernel estimator"));
    setChart(densityChart({}, {}));

    hesc = new QLineEdit(QStringLiteral("1"), this);
    n_pont = new QLineEdit(QString::number(owner.settings().points), this);
    Bt_EscolhaHK = new QPushButton(q("Escolha de h e do Kernel"), this);
    Variaveis = new QComboBox(this);
    Bt_Variavel = new QPushButton(q("Clique aqui após escolher a variável"), this);
    Bt_IncrementoY = new QPushButton(q("Incremento em y"), this);
    Bt_Rotacionar = new QPushButton(q("Rotacionar rótulos de X"), this);
    Bt_Copiar = new QPushButton(q("Copiar"), this);
    Bt_Legenda = new QPushButton(q("Legenda"), this);
    Bt_Titulo = new QPushButton(q("Título"), this);
    Bt_Salvar = new QPushButton(q("Salvar como"), this);

    auto* boxes = new QGridLayout;
    boxes->addWidget(new QLabel(q("h:"), this), 0, 0);
    boxes->addWidget(hesc, 0, 1);
    boxes->addWidget(new QLabel(q("Numero pontos:"), this), 0, 2);
    boxes->addWidget(n_pont, 0, 3);
    boxes->addWidget(Bt_EscolhaHK, 0, 4);
    boxes->addWidget(Variaveis, 1, 0, 1, 2);
    boxes->addWidget(Bt_Variavel, 1, 2, 1, 2);
    boxes->addWidget(Bt_IncrementoY, 1, 4);
    // Enter in the boxes is their own command, never a click on a button.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    auto* presentation = new QHBoxLayout;
    for (QPushButton* b : {Bt_Rotacionar, Bt_Copiar, Bt_Legenda, Bt_Titulo, Bt_Salvar})
        presentation->addWidget(b);
    controls()->addLayout(boxes);
    controls()->addLayout(presentation);

    connect(hesc, &QLineEdit::returnPressed, this, &TKern_densit::hescKeyPress);
    connect(n_pont, &QLineEdit::returnPressed, this, &TKern_densit::n_pontKeyPress);
    connect(Bt_EscolhaHK, &QPushButton::clicked, this, &TKern_densit::Bt_EscolhaHKClick);
    connect(Bt_Variavel, &QPushButton::clicked, this, &TKern_densit::Bt_VariavelClick);
    connect(Bt_IncrementoY, &QPushButton::clicked, this, &TKern_densit::Bt_IncrementoYClick);
    connect(Bt_Rotacionar, &QPushButton::clicked, this, &TKern_densit::Bt_RotacionarClick);
    connect(Bt_Copiar, &QPushButton::clicked, this, &TKern_densit::Bt_CopiarClick);
    connect(Bt_Legenda, &QPushButton::clicked, this, &TKern_densit::Bt_LegendaClick);
    connect(Bt_Titulo, &QPushButton::clicked, this, &TKern_densit::Bt_TituloClick);
    connect(Bt_Salvar, &QPushButton::clicked, this, &TKern_densit::Bt_SalvarClick);
}

QLineSeries* TKern_densit::Series() const {
    return qobject_cast<QLineSeries*>(drawnSeries(0));
}

void TKern_densit::showEstimate() {
    const Matrizes& e = owner_.estimate();
    std::vector<Extended> x(static_cast<std::size_t>(std::max(e.rows(), 0))), f(x.size());
    for (std::int32_t k = 0; k < e.rows(); ++k) {
        x[k] = e.item(k, 0);
        f[k] = e.item(k, 1);
    }
    Chart shown = densityChart(x, f);
    // What the person chose in this window stays: titles, colour, legend, marks.
    const Chart& before = chart();
    shown.title = before.title;
    shown.xTitle = before.xTitle;
    shown.yTitle = before.yTitle;
    shown.background = before.background;
    shown.legend = before.legend;
    shown.series[0].color = before.series[0].color;
    shown.series[0].marks = before.series[0].marks;
    shown.series[0].visible = before.series[0].visible;
    // A new estimate has its own scale: its ticks start again from as many as fit.
    setYTickInterval(0);
    setChart(shown);
    yTick_ = 0;
    // The box is read back as typed numbers are, with "." whatever the locale: the h shown must be
    // one that "Vai utilizar h da janela de edição?" can take as it stands.
    std::string h = General(owner_.settings().userH);
    std::replace(h.begin(), h.end(), generalDecimalSeparator(), '.');
    hesc->setText(QString::fromStdString(h));
    // The box says how many points the curve has, whatever it held before.
    n_pont->setText(QString::number(owner_.settings().points));
}

void TKern_densit::hescKeyPress() {
    const auto h = typedReal(hesc->text().toStdString());
    if (!h) {
        owner_.interaction().error(notANumber(hesc->text()));
        return;
    }
    if (!(*h > 0)) {
        owner_.interaction().error(kernel_text::kErroH);
        return;
    }
    owner_.settings().userH = *h;
    owner_.settings().rule = BandwidthRule::Usuario;
    owner_.takeTypedH(hesc->text());
    if (owner_.recompute())
        showEstimate();
}

void TKern_densit::n_pontKeyPress() {
    const auto m = typedInteger(n_pont->text().toStdString());
    if (!m) {
        owner_.interaction().error(notANumber(n_pont->text()));
        return;
    }
    if (const auto refusal = pointsRefusal(*m)) {
        // Too few points put the box back to its usual count; too many are left as typed, to be
        // corrected.
        if (*m <= 10)
            n_pont->setText(QString::fromLatin1(kernel_text::kPontosReposto));
        owner_.interaction().error(*refusal);
        return;
    }
    KernelSettings& s = owner_.settings();
    if (owner_.interaction().question(kernel_text::kPerguntaH, Buttons::YesNo, Answer::Yes) == Answer::Yes) {
        const auto h = typedReal(hesc->text().toStdString());
        if (!h) {
            owner_.interaction().error(notANumber(hesc->text()));
            return;
        }
        if (*h > 0) {
            s.userH = *h;
            s.rule = BandwidthRule::Usuario;
            owner_.takeTypedH(hesc->text());
        } else {
            s.rule = BandwidthRule::H2;
        }
    } else {
        owner_.choice()->exec();
    }
    s.points = *m;
    owner_.takeTypedPoints(n_pont->text());
    if (owner_.recompute())
        showEstimate();
}

void TKern_densit::Bt_EscolhaHKClick() {
    owner_.choice()->exec();
    if (owner_.recompute())
        showEstimate();
}

void TKern_densit::Bt_VariavelClick() {
    owner_.VarArq->setCurrentIndex(Variaveis->currentIndex());
    if (!owner_.readData(std::max(Variaveis->currentIndex(), 0)))
        return;
    owner_.choice()->exec();
    if (owner_.recompute())
        showEstimate();
}

void TKern_densit::Bt_IncrementoYClick() {
    // The axis as drawn: its range is widened to round ends beyond the curve's top.
    const auto* axis = qobject_cast<QValueAxis*>(Grafico->axes(Qt::Vertical).value(0));
    yTick_ = nextYTick(yTick_, axis ? axis->max() - axis->min() : chart().bounds().y1 * 1.05);
    setYTickInterval(yTick_);
    // The labels carry as many decimals as the step needs, so that each can be read whole.
    if (auto* drawn = qobject_cast<QValueAxis*>(Grafico->axes(Qt::Vertical).value(0)))
        drawn->setLabelFormat(yTick_ > 0 ? QStringLiteral("%.%1f").arg(std::max(
                                               0, -static_cast<int>(std::floor(std::log10(yTick_) + 1e-9))))
                                         : QString());
}

void TKern_densit::Bt_RotacionarClick() {
    auto* axisX = Grafico->axes(Qt::Horizontal).first();
    setXLabelAngle(axisX->labelsAngle() == 0 ? -90 : 0);
}

void TKern_densit::Bt_CopiarClick() {
    CopiarClick();
}

void TKern_densit::Bt_LegendaClick() {
    setLegendVisible(!chart().legend);
}

void TKern_densit::Bt_TituloClick() {
    bool ok = false;
    const QString title = QInputDialog::getText(this, q("Título"), q("Título do gráfico:"), QLineEdit::Normal,
                                                Grafico->title(), &ok);
    if (ok)
        setTitles(title, QString::fromStdString(chart().xTitle), QString::fromStdString(chart().yTitle));
}

void TKern_densit::Bt_SalvarClick() {
    SalvarComoClick();
}

// ---- TKern_form1 --------------------------------------------------------------------------------

TKern_form1::TKern_form1(Interaction& ui, CurrentTable& table, Trelat& trelat, QWidget* parent)
    : QDialog(parent), ui_(ui), table_(table), trelat_(trelat) {
    setObjectName(QStringLiteral("Kern_form1"));
    setWindowTitle(q("Kernel estimator"));
    LB_Dica = new QLabel(q("Escolha uma variável no arquivo, e tecle em analisar:"), this);
    Bt_Abrir = new QPushButton(q("Abrir arquivo"), this);
    VarArq = new QComboBox(this);
    LB_Tipo = new QLabel(this);
    Bt_Analisar = new QPushButton(q("Analisar"), this);
    Bt_Finalizar = new QPushButton(q("Finalizar"), this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(LB_Dica, 0, 0, 1, 3);
    layout->addWidget(Bt_Abrir, 1, 0);
    layout->addWidget(VarArq, 1, 1, 1, 2);
    layout->addWidget(new QLabel(q("Variável do tipo:"), this), 2, 0);
    layout->addWidget(LB_Tipo, 2, 1);
    layout->addWidget(Bt_Analisar, 3, 1);
    layout->addWidget(Bt_Finalizar, 3, 2);
    choice_ = new TH_K_F(settings_, this);
    chart_ = new TKern_densit(*this, this);
    connect(Bt_Abrir, &QPushButton::clicked, this, &TKern_form1::Bt_AbrirClick);
    connect(Bt_Analisar, &QPushButton::clicked, this, &TKern_form1::Bt_AnalisarClick);
    connect(Bt_Finalizar, &QPushButton::clicked, this, &TKern_form1::Bt_FinalizarClick);
    connect(VarArq, &QComboBox::currentIndexChanged, this, &TKern_form1::VarArqChange);
}

void TKern_form1::done(int result) {
    // Closing releases the data vector and the estimate.
    data_ = Matrizes();
    estimate_ = Matrizes();
    shown_.data = Matrizes();
    QDialog::done(result);
}

void TKern_form1::Bt_AbrirClick() {
    VarArq->clear();
    chart_->Variaveis->clear();
    if (table_.isOpen())
        table_.close();
    if (!table_.openWithDialog(ui_))
        return;
    const DataTable& t = *table_.table();
    for (int c = 0; c < t.columnCount(); ++c) {
        const QString name = QString::fromStdString(t.column(c).name);
        VarArq->addItem(name);
        chart_->Variaveis->addItem(name);
    }
    VarArq->setCurrentIndex(0);
    VarArqChange();
    settings_.points = kernel_text::kPontosAposAbrir;
    pointsText_ = std::to_string(kernel_text::kPontosAposAbrir);
}

void TKern_form1::VarArqChange() {
    chart_->Variaveis->setCurrentIndex(VarArq->currentIndex());
    if (!table_.isOpen() || VarArq->currentIndex() < 0) {
        LB_Tipo->clear();
        return;
    }
    const ColumnType type = table_.table()->column(VarArq->currentIndex()).type;
    LB_Tipo->setText(type == ColumnType::Text ? q("String") : q("Numérica"));
}

bool TKern_form1::readData(int column) {
    if (!table_.isOpen() || column < 0 || column >= table_.table()->columnCount())
        return false;
    const DataTable& table = *table_.table();
    if (const auto refusal = textColumnRefusal(table, column)) {
        ui_.error(*refusal);
        return false;
    }
    KernelSample sample = readKernelSample(table, column);
    noteLeftOut(sample, trelat_.document());
    if (sample.leftOut > 0)
        ++notesWritten_;
    if (const auto tooSmall = sampleTooSmall(sample, table.column(column).name)) {
        ui_.error(*tooSmall);
        return false;
    }
    data_ = sample.data;
    dataColumn_ = column;
    leftOut_ = sample.leftOut;
    return true;
}

bool TKern_form1::recompute() {
    if (data_.rows() < 2)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Matrizes estimate = EstimateKernel(data_, settings_);
    QApplication::restoreOverrideCursor();
    if (estimate.error) {
        ui_.error(bandwidthFailure(settings_.userH));
        // The curve on the screen stays, and with it what the report and the analysis file repeat:
        // the data, settings and texts it was drawn with (the boxes keep what was typed).
        settings_ = shown_.settings;
        hText_ = shown_.hText;
        pointsText_ = shown_.pointsText;
        if (estimate_.rows() > 0) {
            data_ = shown_.data;
            dataColumn_ = shown_.column;
            leftOut_ = shown_.leftOut;
        }
        return false;
    }
    estimate_ = std::move(estimate);
    shown_ = {settings_, hText_, pointsText_, data_, dataColumn_, leftOut_};
    return true;
}

void TKern_form1::Bt_AnalisarClick() {
    if (!table_.isOpen()) {
        ui_.information(kernel_text::kSemArquivo);
        return;
    }
    trelat_.document().setText(kernel_text::kTitulo);
    notesWritten_ = 0;
    if (!readData(std::max(VarArq->currentIndex(), 0)))
        return;
    settings_.rule = BandwidthRule::H2;
    settings_.kernel = KernelCode::Gaussiana;
    choice_->exec();
    if (!recompute())
        return;
    chart_->showEstimate();
    chart_->exec();
    const bool printed =
        ui_.question(kernel_text::kPerguntaRelatorio, Buttons::YesNo, Answer::Yes) == Answer::Yes;
    if (printed) {
        PrintKernelReport(data_, estimate_, trelat_.document());
        trelat_.showDocument();
    }
    // An estimate that failed in the chart window is no analysis to repeat.
    if (!estimate_.error && estimate_.rows() > 0)
        emitAnalysisFile(printed);
    data_ = Matrizes();
    estimate_ = Matrizes();
    shown_.data = Matrizes();
}

void TKern_form1::emitAnalysisFile(bool printed) {
    const DataTable& table = *table_.table();
    const std::string variable = table.column(dataColumn_).name;
    QJsonObject file{
        {QStringLiteral("analysis"), QStringLiteral("kernel")},
        {QStringLiteral("table"), text(table.path())},
        {QStringLiteral("variable"), text(variable)},
        {QStringLiteral("kernel"), QString::number(static_cast<int>(settings_.kernel))},
        {QStringLiteral("bandwidth"), QString::number(static_cast<int>(settings_.rule))},
        {QStringLiteral("points"), text(pointsText_)},
        {QStringLiteral("report"), printed},
    };
    // The box's h counts only under the rule of the user's own; the text typed, so that its checks
    // apply again.
    if (settings_.rule == BandwidthRule::Usuario)
        file.insert(QStringLiteral("h"), text(hText_));
    // The report notes the left-out cells of every column read since its title; the file reads one.
    QString warning;
    if (printed && notesWritten_ != (leftOut_ > 0 ? 1 : 0))
        warning =
            q("O arquivo de análise refaz a estimativa da variável ") + text(variable) +
            q(": as notas de células vazias das variáveis lidas antes dela, que o relatório traz, não se "
              "repetem.");
    Q_EMIT analysisRan(file, warning);
}

void TKern_form1::Bt_FinalizarClick() {
    close();
}

} // namespace kolpex
