#include "calculators/ui/ContinuousCalculatorDialog.h"

#include "calculators/AnalysisFileNames.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kolpex {

ContinuousCalculatorDialog::ContinuousCalculatorDialog(Distribution distribution, const Captions& c,
                                                       Interaction& ui, ReportDocument& startup,
                                                       QWidget* parent)
    : ReportingDialog(ui, startup, parent), distribution_(distribution) {
    setWindowTitle(c.window);
    auto* form = new QFormLayout;
    Ed_Par1 = new QLineEdit(c.default1, this);
    Ed_Par2 = new QLineEdit(c.default2, this);
    form->addRow(c.param1, Ed_Par1);
    form->addRow(c.param2, Ed_Par2);
    RdBt_C_Prob = new QRadioButton(c.probability, this);
    Rd_C_Q = new QRadioButton(c.quantile, this);
    RdBt_C_Prob->setChecked(true);
    Lb_x = new QLabel(c.valueX, this);
    Ed_x = new QLineEdit(this);
    Lb_p = new QLabel(c.valueP, this);
    Ed_p = new QLineEdit(this);
    Lb_p->hide();
    Ed_p->hide();
    Ed_Resultado = new QLineEdit(this);
    Ed_Resultado->setReadOnly(true);
    Bt_calcular = new QPushButton(QStringLiteral("Calcular"), this);
    Bt_sair = new QPushButton(QStringLiteral("Relatório"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    for (QWidget* w : {static_cast<QWidget*>(RdBt_C_Prob), static_cast<QWidget*>(Rd_C_Q),
                       static_cast<QWidget*>(Lb_x), static_cast<QWidget*>(Ed_x), static_cast<QWidget*>(Lb_p),
                       static_cast<QWidget*>(Ed_p), static_cast<QWidget*>(Ed_Resultado),
                       static_cast<QWidget*>(Bt_calcular), static_cast<QWidget*>(Bt_sair)})
        layout->addWidget(w);
    connect(Bt_calcular, &QPushButton::clicked, this, &ContinuousCalculatorDialog::Bt_calcularClick);
    connect(RdBt_C_Prob, &QRadioButton::clicked, this, &ContinuousCalculatorDialog::RdBt_C_ProbClick);
    connect(Rd_C_Q, &QRadioButton::clicked, this, &ContinuousCalculatorDialog::Rd_C_QClick);
    connect(Bt_sair, &QPushButton::clicked, this, &ContinuousCalculatorDialog::Bt_sairClick);
}

CalculatorMode ContinuousCalculatorDialog::mode() const {
    return Rd_C_Q->isChecked() ? CalculatorMode::Quantile : CalculatorMode::Probability;
}

std::string ContinuousCalculatorDialog::value() const {
    return (mode() == CalculatorMode::Quantile ? Ed_p : Ed_x)->text().toStdString();
}

void ContinuousCalculatorDialog::Bt_calcularClick() {
    const auto field = calculate(ui_, startup_);
    if (!field)
        return;
    Ed_Resultado->setText(QString::fromStdString(*field));
    const CalculatorNames& names = kCalculatorNames[static_cast<std::size_t>(distribution_)];
    steps.add({{analysisFileName(names.first), Ed_Par1->text()},
               {analysisFileName(names.second), Ed_Par2->text()},
               {analysisFileName(mode() == CalculatorMode::Quantile ? kQuantileBoxName : names.value),
                QString::fromStdString(value())}});
}

void ContinuousCalculatorDialog::RdBt_C_ProbClick() {
    Lb_p->hide();
    Ed_p->hide();
    Lb_x->show();
    Ed_x->show();
    Ed_x->clear();
}

void ContinuousCalculatorDialog::Rd_C_QClick() {
    Lb_x->hide();
    Ed_x->hide();
    Lb_p->show();
    Ed_p->show();
    Ed_p->clear();
}

void ContinuousCalculatorDialog::Bt_sairClick() {
    moveReport();
}

} // namespace kolpex
