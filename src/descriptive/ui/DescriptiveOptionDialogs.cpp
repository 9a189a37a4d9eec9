#include "descriptive/ui/DescriptiveOptionDialogs.h"

#include "core/Interaction.h"
#include "data/CurrentTable.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

namespace kolpex {

namespace {

QPushButton* finishButton(QDialog* dialog) {
    auto* button = new QPushButton(QStringLiteral("Finalizar"), dialog);
    QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::accept);
    return button;
}

void addFinishRow(QVBoxLayout* layout, QPushButton* finish) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(finish);
    layout->addLayout(row);
}

// A group of exclusive buttons, the first one checked.
QGroupBox* buttonGroup(QWidget* parent, const QString& title, std::initializer_list<QRadioButton*> buttons) {
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (QRadioButton* b : buttons) {
        b->setParent(box);
        group->addButton(b);
        layout->addWidget(b);
    }
    (*buttons.begin())->setChecked(true);
    return box;
}

} // namespace

TTestMu_Mu0::TTestMu_Mu0(Interaction& ui, QWidget* parent) : QDialog(parent), ui_(ui) {
    setWindowTitle(QStringLiteral("Teste de hipótese H0: M = m0"));
    MoEd = new QLineEdit(QStringLiteral("0"), this);
    Teste_t = new QCheckBox(QStringLiteral("Teste t (supondo normalidade)"), this);
    Teste_W = new QCheckBox(QStringLiteral("Teste de postos com sinais de Wilcoxon"), this);
    Teste_Sinal = new QCheckBox(QStringLiteral("Teste do Sinal (teste binomial)"), this);
    Bilateral = new QRadioButton(QStringLiteral("H1: m <> m0"));
    unimaior = new QRadioButton(QStringLiteral("H1: m  >  m0"));
    unimenor = new QRadioButton(QStringLiteral("H1: m  < m0"));
    Finalizar = new QPushButton(QStringLiteral("Finalizar"), this);
    connect(Finalizar, &QPushButton::clicked, this, &TTestMu_Mu0::FinalizarClick);

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("H0: M = m0 (escreva o valor de m0):"), MoEd);
    layout->addLayout(form);
    layout->addWidget(Teste_t);
    layout->addWidget(Teste_W);
    layout->addWidget(Teste_Sinal);
    layout->addWidget(
        buttonGroup(this, QStringLiteral("Hipótese alternativa"), {Bilateral, unimaior, unimenor}));
    addFinishRow(layout, Finalizar);
}

void TTestMu_Mu0::FinalizarClick() {
    const std::string typed = MoEd->text().toStdString();
    if (const auto problem = m0Problem(typed)) {
        ui_.error(*problem);
        MoEd->setFocus();
        return;
    }
    m0Text_ = typed;
    m0_ = hypothesisedMeanFromText(typed);
    accept();
}

void TTestMu_Mu0::readChoices(DescriptiveSettings& o) const {
    o.m0 = m0_;
    o.tTest = Teste_t->isChecked();
    o.signedRankTest = Teste_W->isChecked();
    o.signTest = Teste_Sinal->isChecked();
    o.alternative = unimaior->isChecked()   ? MeanAlternative::Greater
                    : unimenor->isChecked() ? MeanAlternative::Less
                                            : MeanAlternative::TwoSided;
}

TPct_opt::TPct_opt(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Opções do método de percentis"));
    Metodo_1 = new QRadioButton(QStringLiteral("Método 1 - média ponderada X(np)"));
    Metodo_2 = new QRadioButton(QStringLiteral("Método 2 - Observação mais próxima de X(np)"));
    Metodo_3 = new QRadioButton(QStringLiteral("Método 3 - distribuição empírica"));
    Metodo_4 = new QRadioButton(QStringLiteral("Método 4 - média ponderada de X((n+1)p)"));
    Metodo_5 = new QRadioButton(QStringLiteral("Método 5 - distribuição empírica com ponderamento"));
    de5 = new QRadioButton(QStringLiteral("De 5 em 5%"));
    de25 = new QRadioButton(QStringLiteral("De 2,5 em 2,5%"));
    de1 = new QRadioButton(QStringLiteral("De 1 em 1%"));
    Finalizar = finishButton(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buttonGroup(this, QString(), {Metodo_1, Metodo_2, Metodo_3, Metodo_4, Metodo_5}));
    layout->addWidget(buttonGroup(this, QString(), {de5, de25, de1}));
    addFinishRow(layout, Finalizar);
}

int TPct_opt::method() const {
    const QRadioButton* buttons[] = {Metodo_1, Metodo_2, Metodo_3, Metodo_4, Metodo_5};
    for (int i = 0; i < 5; ++i)
        if (buttons[i]->isChecked())
            return i + 1;
    return 1;
}

int TPct_opt::steps() const {
    return de1->isChecked() ? 100 : de25->isChecked() ? 40 : 20;
}

TDist_Freq::TDist_Freq(Interaction& ui, QWidget* parent) : QDialog(parent), ui_(ui) {
    setWindowTitle(QStringLiteral("Distibruição freqüências"));
    MEMP = new QRadioButton(QStringLiteral("Método empírico"));
    Scott = new QRadioButton(QStringLiteral("Método de Scott (1979) - Biometrics"));
    K_manual = new QRadioButton(QStringLiteral("Determinar o número de classes manualmente"));
    Normal = new QCheckBox(QStringLiteral("Distribuição Normal"));
    Finalizar = finishButton(this);
    connect(K_manual, &QRadioButton::clicked, this, [this] { K_manualClick(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buttonGroup(this, QString(), {MEMP, Scott, K_manual}));
    auto* normalBox = new QGroupBox(QStringLiteral("Plotar a normal"), this);
    auto* normalLayout = new QVBoxLayout(normalBox);
    Normal->setParent(normalBox);
    normalLayout->addWidget(Normal);
    layout->addWidget(normalBox);
    addFinishRow(layout, Finalizar);
}

void TDist_Freq::FormActivate() {
    MEMP->setChecked(true);
}

void TDist_Freq::showEvent(QShowEvent* event) {
    FormActivate();
    QDialog::showEvent(event);
}

// A count refused is said and asked for again with the text as typed, until it is usable or the
// prompt is cancelled (which goes back to the empirical rule).
void TDist_Freq::K_manualClick() {
    std::optional<std::string> text = ui_.inputText("Número de classes", "k : número de classes", "");
    while (text) {
        const auto problem = classCountProblem(*text);
        if (!problem)
            break;
        ui_.error(*problem);
        text = ui_.inputText("Número de classes", "k : número de classes", *text);
    }
    if (!text || !manualClassCountFromText(*text, manualClasses_))
        MEMP->setChecked(true);
    else
        manualClassesText_ = *text;
}

void TDist_Freq::readChoices(DescriptiveSettings& o) const {
    o.classRule = K_manual->isChecked() ? ClassRule::Manual
                  : Scott->isChecked()  ? ClassRule::Scott
                                        : ClassRule::Empirical;
    o.manualClasses = manualClasses_;
    o.normalCurve = Normal->isChecked();
}

TEscolhaVar::TEscolhaVar(const CurrentTable& table, QWidget* parent) : QDialog(parent), table_(table) {
    setWindowTitle(QStringLiteral("Escolha a variável para fazer análise pelos seus níveis"));
    ByVar = new QComboBox(this);
    Finalizar = finishButton(this);
    connect(Finalizar, &QPushButton::clicked, this,
            [this] { byVariable_ = std::max(0, ByVar->currentIndex()); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ByVar);
    addFinishRow(layout, Finalizar);
}

void TEscolhaVar::FormActivate() {
    ByVar->clear();
    if (const DataTable* t = table_.table())
        for (int c = 0; c < t->columnCount(); ++c)
            ByVar->addItem(QString::fromStdString(t->column(c).name));
    ByVar->setCurrentIndex(ByVar->count() > 0 ? 0 : -1);
}

void TEscolhaVar::showEvent(QShowEvent* event) {
    FormActivate();
    QDialog::showEvent(event);
}

TObsSel::TObsSel(Interaction& ui, const CurrentTable& table, QWidget* parent)
    : QDialog(parent), ui_(ui), table_(table) {
    setWindowTitle(QStringLiteral("Selecione as observações inicial e final"));
    ObsI = new QLineEdit(this);
    ObsF = new QLineEdit(this);
    Finalizar = new QPushButton(QStringLiteral("Finalizar"), this);
    // A box that holds no number is named and kept; a number out of range takes the table's bound.
    connect(Finalizar, &QPushButton::clicked, this, [this] {
        for (const auto& [box, label] :
             {std::pair{ObsI, "Observação inicial"}, std::pair{ObsF, "Observação final"}})
            if (const auto problem = rowBoxProblem(box->text().toStdString(), label)) {
                ui_.error(*problem);
                box->setFocus();
                return;
            }
        range_ = rowRangeFromText(ObsI->text().toStdString(), ObsF->text().toStdString(), rowCount());
        accept();
    });
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Observação inicial:"), ObsI);
    form->addRow(QStringLiteral("Observação final:"), ObsF);
    layout->addLayout(form);
    addFinishRow(layout, Finalizar);
}

std::int64_t TObsSel::rowCount() const {
    return table_.isOpen() ? table_.table()->rowCount() : 0;
}

void TObsSel::FormActivate() {
    ObsI->setText(QStringLiteral("1"));
    ObsF->setText(table_.isOpen() ? QString::number(rowCount()) : QStringLiteral("1"));
}

void TObsSel::showEvent(QShowEvent* event) {
    FormActivate();
    QDialog::showEvent(event);
}

} // namespace kolpex
