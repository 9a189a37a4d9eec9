#include "calculators/ui/TForm_Dist_Poi.h"

#include "calculators/AnalysisFileNames.h"
#include "calculators/PoissonCalculator.h"

#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kolpex {

TForm_Dist_Poi::TForm_Dist_Poi(Interaction& ui, ReportDocument& startup, QWidget* parent)
    : ReportingDialog(ui, startup, parent) {
    setWindowTitle(QStringLiteral("Distribuição de Poisson"));
    auto* form = new QFormLayout;
    Ed_k = new QLineEdit(this);
    Ed_y = new QLineEdit(this);
    form->addRow(QStringLiteral("Digite a média de Poisson (k):"), Ed_k);
    form->addRow(QStringLiteral("Digite o valor de y:"), Ed_y);
    Rd_Igual = new QRadioButton(QStringLiteral("P ( Y = y ) "), this);
    Rd_Maior = new QRadioButton(QStringLiteral("P ( Y > y)"), this);
    Rd_MenorIgual = new QRadioButton(QStringLiteral("P ( Y <= y )"), this);
    Rd_Igual->setChecked(true);
    Ed_Resultado = new QLineEdit(this);
    Ed_Resultado->setReadOnly(true);
    Btn_Calc = new QPushButton(QStringLiteral("Calcular"), this);
    Button1 = new QPushButton(QStringLiteral("Distribuição de probabilidade"), this);
    Btn_Sair = new QPushButton(QStringLiteral("Sair - Relatório"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    for (QWidget* w :
         {static_cast<QWidget*>(Rd_Igual), static_cast<QWidget*>(Rd_Maior),
          static_cast<QWidget*>(Rd_MenorIgual), static_cast<QWidget*>(Ed_Resultado),
          static_cast<QWidget*>(Btn_Calc), static_cast<QWidget*>(Button1), static_cast<QWidget*>(Btn_Sair)})
        layout->addWidget(w);
    connect(Btn_Calc, &QPushButton::clicked, this, &TForm_Dist_Poi::Btn_CalcClick);
    connect(Button1, &QPushButton::clicked, this, &TForm_Dist_Poi::Button1Click);
    connect(Btn_Sair, &QPushButton::clicked, this, &TForm_Dist_Poi::Btn_SairClick);
}

namespace {

const CalculatorNames& kNames = kCalculatorNames[static_cast<std::size_t>(Distribution::Poisson)];

} // namespace

void TForm_Dist_Poi::Btn_CalcClick() {
    PoissonRequest r{Ed_k->text().toStdString(), Ed_y->text().toStdString(),
                     Rd_Maior->isChecked()        ? DiscreteEvent::Greater
                     : Rd_MenorIgual->isChecked() ? DiscreteEvent::AtMost
                                                  : DiscreteEvent::Equal};
    const auto field = calculatePoisson(r, ui_, startup_);
    if (!field)
        return;
    Ed_Resultado->setText(QString::fromStdString(*field));
    steps.add({{analysisFileName(kNames.first), Ed_k->text()},
               {analysisFileName(kNames.value), Ed_y->text()},
               {analysisFileName(kEventName),
                analysisFileName(kDiscreteEventNames[static_cast<std::size_t>(r.event)])}});
}

void TForm_Dist_Poi::Button1Click() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool done = tabulatePoisson(Ed_k->text().toStdString(), ui_, startup_);
    QApplication::restoreOverrideCursor();
    if (!done)
        return;
    Btn_Sair->setFocus();
    steps.add({{analysisFileName(kTableStepName), true}, {analysisFileName(kNames.first), Ed_k->text()}});
}

void TForm_Dist_Poi::Btn_SairClick() {
    moveReport();
}

} // namespace kolpex
