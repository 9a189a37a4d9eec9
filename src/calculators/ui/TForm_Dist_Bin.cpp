#include "calculators/ui/TForm_Dist_Bin.h"

#include "calculators/AnalysisFileNames.h"
#include "calculators/BinomialCalculator.h"

#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kolpex {

TForm_Dist_Bin::TForm_Dist_Bin(Interaction& ui, ReportDocument& startup, QWidget* parent)
    : ReportingDialog(ui, startup, parent) {
    setWindowTitle(QStringLiteral("Distribuição binomial"));
    auto* form = new QFormLayout;
    Ed_n = new QLineEdit(this);
    Ed_y = new QLineEdit(this);
    Ed_P = new QLineEdit(this);
    form->addRow(QStringLiteral("Tamanho da amostra (n): "), Ed_n);
    form->addRow(QStringLiteral("Número de sucessos (y):"), Ed_y);
    form->addRow(QStringLiteral("Probabilidade de  sucessos (P):"), Ed_P);
    Rd_Igual = new QRadioButton(QStringLiteral("P ( Y = y ) "), this);
    Rd_Maior = new QRadioButton(QStringLiteral("P ( Y > y)"), this);
    Rd_MenorIgual = new QRadioButton(QStringLiteral("P ( Y <= y )"), this);
    Rd_Igual->setChecked(true);
    Ed_Resultado = new QLineEdit(this);
    Ed_Resultado->setReadOnly(true);
    Btn_calc = new QPushButton(QStringLiteral("Calcular"), this);
    Button1 = new QPushButton(QStringLiteral("Distribuição de probabilidade"), this);
    Btn_Sair = new QPushButton(QStringLiteral("Sair - Relatório"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    for (QWidget* w :
         {static_cast<QWidget*>(Rd_Igual), static_cast<QWidget*>(Rd_Maior),
          static_cast<QWidget*>(Rd_MenorIgual), static_cast<QWidget*>(Ed_Resultado),
          static_cast<QWidget*>(Btn_calc), static_cast<QWidget*>(Button1), static_cast<QWidget*>(Btn_Sair)})
        layout->addWidget(w);
    connect(Btn_calc, &QPushButton::clicked, this, &TForm_Dist_Bin::Btn_calcClick);
    connect(Button1, &QPushButton::clicked, this, &TForm_Dist_Bin::Button1Click);
    connect(Btn_Sair, &QPushButton::clicked, this, &TForm_Dist_Bin::Btn_SairClick);
}

namespace {

const CalculatorNames& kNames = kCalculatorNames[static_cast<std::size_t>(Distribution::Binomial)];

} // namespace

void TForm_Dist_Bin::Btn_calcClick() {
    BinomialRequest r{Ed_n->text().toStdString(), Ed_y->text().toStdString(), Ed_P->text().toStdString(),
                      Rd_Maior->isChecked()        ? DiscreteEvent::Greater
                      : Rd_MenorIgual->isChecked() ? DiscreteEvent::AtMost
                                                   : DiscreteEvent::Equal};
    const auto field = calculateBinomial(r, ui_, startup_);
    if (!field)
        return;
    Ed_Resultado->setText(QString::fromStdString(*field));
    steps.add({{analysisFileName(kNames.first), Ed_n->text()},
               {analysisFileName(kNames.value), Ed_y->text()},
               {analysisFileName(kNames.second), Ed_P->text()},
               {analysisFileName(kEventName),
                analysisFileName(kDiscreteEventNames[static_cast<std::size_t>(r.event)])}});
}

void TForm_Dist_Bin::Button1Click() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool done = tabulateBinomial(Ed_n->text().toStdString(), Ed_P->text().toStdString(), ui_, startup_);
    QApplication::restoreOverrideCursor();
    if (!done)
        return;
    Btn_Sair->setFocus();
    steps.add({{analysisFileName(kTableStepName), true},
               {analysisFileName(kNames.first), Ed_n->text()},
               {analysisFileName(kNames.second), Ed_P->text()}});
}

void TForm_Dist_Bin::Btn_SairClick() {
    moveReport();
}

} // namespace kolpex
