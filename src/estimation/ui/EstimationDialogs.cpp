#include "estimation/ui/EstimationDialogs.h"

#include "core/Interaction.h"
#include "estimation/AnalysisFileNames.h"
#include "estimation/FileEstimation.h"
#include "shell/ui/CaptionWidth.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <span>
#include <string_view>
#include <vector>

namespace kolpex {

namespace {

QVBoxLayout* group(QWidget* owner, QVBoxLayout* into, const QString& title,
                   std::initializer_list<QWidget*> items, QGroupBox** box = nullptr) {
    auto* g = new QGroupBox(title, owner);
    auto* l = new QVBoxLayout(g);
    for (QWidget* w : items)
        l->addWidget(w);
    into->addWidget(g);
    if (box)
        *box = g;
    return l;
}

// Box captions by parameter, in box order; the significance box opens with "0.05".
const std::vector<QString>& estimationCaptions(EstimationParameter p) {
    static const std::vector<QString> mean = {"Média amostral", "Tamanho da amostra",
                                              "Nível de significância", "Variância da amostra"};
    static const std::vector<QString> prop = {"Número de sucessos (y)", "Tamanho da amostra (n)",
                                              "Nível de significância"};
    static const std::vector<QString> var = {"Variância amostral", "Tamanho da amostra",
                                             "Nível de significância"};
    static const std::vector<QString> sd = {"Desvio padrão amostral", "Tamanho da amostra",
                                            "Nível de significância"};
    static const std::vector<QString> cv = {"Coeficiente de variação amostral", "Tamanho da amostra",
                                            "Nível de significância"};
    static const std::vector<QString> diff = {
        "Média da amostra 1",     "Tamanho da amostra 1",   "Média da amostra 2",    "Tamanho da amostra 2",
        "Variância da amostra 1", "Variância da amostra 2", "Nível de significância"};
    switch (p) {
    case EstimationParameter::Mean:
        return mean;
    case EstimationParameter::Proportion:
        return prop;
    case EstimationParameter::Variance:
        return var;
    case EstimationParameter::StandardDeviation:
        return sd;
    case EstimationParameter::CoefficientOfVariation:
        return cv;
    case EstimationParameter::DifferenceOfMeans:
        return diff;
    }
    return mean;
}

const std::vector<QString>& hypothesisCaptions(HypothesisParameter p) {
    switch (p) {
    case HypothesisParameter::Mean:
        return estimationCaptions(EstimationParameter::Mean);
    case HypothesisParameter::Proportion:
        return estimationCaptions(EstimationParameter::Proportion);
    case HypothesisParameter::Variance:
        return estimationCaptions(EstimationParameter::Variance);
    case HypothesisParameter::DifferenceOfMeans:
        return estimationCaptions(EstimationParameter::DifferenceOfMeans);
    }
    return estimationCaptions(EstimationParameter::Mean);
}

// Shows the boxes a parameter uses, empty, with the significance box at "0.05"; hides the rest.
void openBoxes(const std::array<QLabel*, 7>& labels, const std::array<QLineEdit*, 7>& edits,
               const std::vector<QString>& captions) {
    for (std::size_t i = 0; i < edits.size(); ++i) {
        const bool used = i < captions.size();
        labels[i]->setVisible(used);
        edits[i]->setVisible(used);
        edits[i]->clear();
        if (used) {
            labels[i]->setText(captions[i]);
            if (captions[i] == QStringLiteral("Nível de significância"))
                edits[i]->setText(QStringLiteral("0.05"));
        }
    }
}

QString jsonName(std::string_view name) {
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// One click's boxes under the names the analysis file gives them.
QJsonObject namedBoxes(std::span<const std::string_view> names, const std::array<QLineEdit*, 7>& edits) {
    QJsonObject step;
    for (std::size_t i = 0; i < names.size() && i < edits.size(); ++i)
        step.insert(jsonName(names[i]), edits[i]->text());
    return step;
}

template <std::size_t N> std::array<std::string, N> texts(const std::array<QLineEdit*, N>& edits) {
    std::array<std::string, N> out;
    for (std::size_t i = 0; i < N; ++i)
        out[i] = edits[i]->text().toStdString();
    return out;
}

// Wide enough for a number in scientific notation, as the file path writes them into the boxes.
QLineEdit* numberBox(QWidget* owner) {
    auto* box = new QLineEdit(owner);
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(22, QLatin1Char('0'))));
    return box;
}

void addBoxes(QWidget* owner, QFormLayout* form, std::array<QLabel*, 7>& labels,
              std::array<QLineEdit**, 7> edits) {
    for (std::size_t i = 0; i < 7; ++i) {
        labels[i] = new QLabel(owner);
        *edits[i] = numberBox(owner);
        form->addRow(labels[i], *edits[i]);
        labels[i]->hide();
        (*edits[i])->hide();
    }
}

} // namespace

TForm_Est_Par1::TForm_Est_Par1(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Estimação de parâmetros"));
    Rd_Med = new QRadioButton(QStringLiteral("Média"), this);
    Rd_P = new QRadioButton(QStringLiteral("Proporções (p)"), this);
    Rd_var = new QRadioButton(QStringLiteral("Variância"), this);
    Rd_S = new QRadioButton(QStringLiteral("Desvio padrão"), this);
    Rd_Cv = new QRadioButton(QStringLiteral("Coeficiente de variação"), this);
    Rd_difmed = new QRadioButton(QStringLiteral("Diferença de médias"), this);
    Rd_Teclado = new QRadioButton(QStringLiteral("Teclado"), this);
    Rd_Arq = new QRadioButton(QStringLiteral("Arquivo"), this);
    Bt_Ok = new QPushButton(QStringLiteral("Ok"), this);
    auto* layout = new QVBoxLayout(this);
    group(this, layout, QStringLiteral("Parâmetro"), {Rd_Med, Rd_P, Rd_var, Rd_S, Rd_Cv, Rd_difmed},
          &Gb_Parametro);
    group(this, layout, QStringLiteral("Entrada de dados"), {Rd_Teclado, Rd_Arq});
    layout->addWidget(Bt_Ok);
    // "Arquivo" hides the parameter group; its place stays, so that the window neither shrinks
    // under its caption nor stretches the other group.
    QSizePolicy keepPlace = Gb_Parametro->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    Gb_Parametro->setSizePolicy(keepPlace);
    Rd_Med->setChecked(true);
    Rd_Teclado->setChecked(true);
    connect(Rd_Teclado, &QRadioButton::clicked, this, &TForm_Est_Par1::Rd_TecladoClick);
    connect(Rd_Arq, &QRadioButton::clicked, this, &TForm_Est_Par1::Rd_ArqClick);
    connect(Bt_Ok, &QPushButton::clicked, this, &QDialog::accept);
    fitCaption(this);
}

void TForm_Est_Par1::Rd_TecladoClick() {
    Gb_Parametro->show();
}
void TForm_Est_Par1::Rd_ArqClick() {
    Gb_Parametro->hide();
}

EstimationParameter TForm_Est_Par1::parameter() const {
    if (Rd_P->isChecked())
        return EstimationParameter::Proportion;
    if (Rd_var->isChecked())
        return EstimationParameter::Variance;
    if (Rd_S->isChecked())
        return EstimationParameter::StandardDeviation;
    if (Rd_Cv->isChecked())
        return EstimationParameter::CoefficientOfVariation;
    if (Rd_difmed->isChecked())
        return EstimationParameter::DifferenceOfMeans;
    return EstimationParameter::Mean;
}

TForm_est_par2::TForm_est_par2(Interaction& ui, ReportDocument& startup, QWidget* parent)
    : ReportingDialog(ui, startup, parent) {
    setWindowTitle(QStringLiteral("Estimação"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    addBoxes(this, form, labels, {&Ed_par1, &Ed_par2, &Ed_Par3, &Ed_par4, &Ed_par5, &Ed_par6, &Ed_par7});
    layout->addLayout(form);
    Bt_Cal_rel = new QPushButton(QStringLiteral("Calcular"), this);
    Bt_Ok = new QPushButton(QStringLiteral("Relatório"), this);
    layout->addWidget(Bt_Cal_rel);
    layout->addWidget(Bt_Ok);
    connect(Bt_Cal_rel, &QPushButton::clicked, this, &TForm_est_par2::Bt_Cal_relClick);
    connect(Bt_Ok, &QPushButton::clicked, this, &TForm_est_par2::Bt_OkClick);
}

void TForm_est_par2::FormActivate() {
    openBoxes(labels, boxes(), estimationCaptions(parameter));
    beginKeyboardEstimation(parameter, startup_);
    steps = QJsonArray();
}

void TForm_est_par2::Bt_Cal_relClick() {
    if (calculateKeyboardEstimation(parameter, texts(boxes()), ui_, startup_))
        steps.append(
            namedBoxes(kEstimationParameterNames[static_cast<std::size_t>(parameter)].boxes, boxes()));
}

void TForm_est_par2::Bt_OkClick() {
    moveReport();
}

TForm_Est_Par4::TForm_Est_Par4(Interaction& ui, QWidget* parent) : QDialog(parent), ui_(ui) {
    setWindowTitle(QStringLiteral("Estimação de parâmetros"));
    Rd_MCVSa3 = new QRadioButton(
        QStringLiteral("Médias, variâncias, desvio padrão, coeficiente de variação..."), this);
    Rd_difmed = new QRadioButton(QStringLiteral("Diferênça de 2 médias populacionais"), this);
    Rd_MCVSa3->setChecked(true);
    Ed_Alpha = new QLineEdit(QStringLiteral("0.05"), this);
    Btn_Ok = new QPushButton(QStringLiteral("OK"), this);
    auto* layout = new QVBoxLayout(this);
    group(this, layout, QStringLiteral("Escolha a opção"), {Rd_MCVSa3, Rd_difmed});
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Nível de significância:"), Ed_Alpha);
    layout->addLayout(form);
    layout->addWidget(Btn_Ok);
    connect(Btn_Ok, &QPushButton::clicked, this, &TForm_Est_Par4::Btn_OkClick);
    fitCaption(this);
}

void TForm_Est_Par4::Btn_OkClick() {
    if (const auto problem = fileAlphaProblem(Ed_Alpha->text().toStdString())) {
        ui_.error(*problem);
        Ed_Alpha->setFocus();
        return;
    }
    accept();
}

TForm_Est_Desc1::TForm_Est_Desc1(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Estatísitcas descritivas"));
    LstBox_var_name = new QListWidget(this);
    LstBox_var_name->setSelectionMode(QAbstractItemView::MultiSelection);
    Lb_Tamanho = new QLabel(this);
    Bt_Ok = new QPushButton(QStringLiteral("Ok"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Selecione  as variáveis a serem analisadas: "), this));
    layout->addWidget(LstBox_var_name);
    layout->addWidget(Lb_Tamanho);
    layout->addWidget(Bt_Ok);
    connect(Bt_Ok, &QPushButton::clicked, this, &QDialog::accept);
    fitCaption(this);
}

TForm_Sel_VarClass::TForm_Sel_VarClass(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Estimação de diferenças de médias"));
    LstBox_var_name = new QListWidget(this);
    LstBox_var_name->setSelectionMode(QAbstractItemView::SingleSelection);
    Bt_Ok = new QPushButton(QStringLiteral("OK"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Selecione  a variável classificatória (2 níveis): "), this));
    layout->addWidget(LstBox_var_name);
    layout->addWidget(Bt_Ok);
    connect(Bt_Ok, &QPushButton::clicked, this, &QDialog::accept);
    fitCaption(this);
}

TForm_Teste_Hipo1::TForm_Teste_Hipo1(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Decisão estatística"));
    Rd_Med = new QRadioButton(QStringLiteral("Média"), this);
    Rd_P = new QRadioButton(QStringLiteral("Proporções (p)"), this);
    Rd_var = new QRadioButton(QStringLiteral("Variância"), this);
    Rd_difmed = new QRadioButton(QStringLiteral("Diferença de médias"), this);
    Rd_Med->setChecked(true);
    Bt_Sair_H = new QPushButton(QStringLiteral("OK"), this);
    auto* layout = new QVBoxLayout(this);
    group(this, layout, QStringLiteral("Parâmetro"), {Rd_Med, Rd_P, Rd_var, Rd_difmed});
    layout->addWidget(Bt_Sair_H);
    connect(Bt_Sair_H, &QPushButton::clicked, this, &TForm_Teste_Hipo1::Bt_Sair_HClick);
    fitCaption(this);
}

HypothesisParameter TForm_Teste_Hipo1::parameter() const {
    if (Rd_P->isChecked())
        return HypothesisParameter::Proportion;
    if (Rd_var->isChecked())
        return HypothesisParameter::Variance;
    if (Rd_difmed->isChecked())
        return HypothesisParameter::DifferenceOfMeans;
    return HypothesisParameter::Mean;
}

TForm_Teste_Hipo2::TForm_Teste_Hipo2(Interaction& ui, ReportDocument& startup, QWidget* parent)
    : ReportingDialog(ui, startup, parent) {
    setWindowTitle(QStringLiteral("Testes de hipóteses"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    addBoxes(this, form, labels, {&P1, &P2, &P3, &P4, &P5, &P6, &P7});
    Lb_Hip = new QLabel(this);
    Ed_Hip = numberBox(this);
    form->addRow(Lb_Hip, Ed_Hip);
    layout->addLayout(form);
    Bt_Cal_rel = new QPushButton(QStringLiteral("Calcular"), this);
    Bt_OK = new QPushButton(QStringLiteral("Relatório"), this);
    layout->addWidget(Bt_Cal_rel);
    layout->addWidget(Bt_OK);
    connect(Bt_Cal_rel, &QPushButton::clicked, this, &TForm_Teste_Hipo2::Bt_Cal_relClick);
    connect(Bt_OK, &QPushButton::clicked, this, &TForm_Teste_Hipo2::Bt_OKClick);
}

void TForm_Teste_Hipo2::FormActivate() {
    Lb_Hip->setText(QString::fromUtf8(hypothesisBoxCaption(parameter)));
    openBoxes(labels, boxes(), hypothesisCaptions(parameter));
    beginHypothesisTest(parameter, startup_);
    steps = QJsonArray();
}

void TForm_Teste_Hipo2::Bt_Cal_relClick() {
    if (!calculateHypothesisTest(parameter, texts(boxes()), Ed_Hip->text().toStdString(), ui_, startup_))
        return;
    QJsonObject step =
        namedBoxes(kHypothesisParameterNames[static_cast<std::size_t>(parameter)].boxes, boxes());
    step.insert(jsonName(kHypothesisValueName), Ed_Hip->text());
    steps.append(step);
}

void TForm_Teste_Hipo2::Bt_OKClick() {
    moveReport();
}

} // namespace kolpex
