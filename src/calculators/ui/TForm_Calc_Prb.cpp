#include "calculators/ui/TForm_Calc_Prb.h"

#include "calculators/AnalysisFileNames.h"
#include "calculators/Calculator.h"
#include "calculators/ui/TForm_Calc_F.h"
#include "calculators/ui/TForm_Calc_Prob4.h"
#include "calculators/ui/TForm_Calc_Qui.h"
#include "calculators/ui/TForm_Calc_t.h"
#include "calculators/ui/TForm_Dist_Bin.h"
#include "calculators/ui/TForm_Dist_Poi.h"
#include "shell/ui/CaptionWidth.h"

#include <QJsonObject>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kolpex {

TForm_Calc_Prb::TForm_Calc_Prb(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Cálculo de Probabilidades"));
    Rd_Binomial = new QRadioButton(QStringLiteral("Distribuição Binomial"), this);
    Rd_Poisson = new QRadioButton(QStringLiteral("Distribuição de Poisson"), this);
    Rd_Normal = new QRadioButton(QStringLiteral("Distribuição normal"), this);
    Rd_t = new QRadioButton(QStringLiteral("Distribuição de t"), this);
    Rd_Qui = new QRadioButton(QStringLiteral("Distribuição de qui-quadrado"), this);
    Rd_F = new QRadioButton(QStringLiteral("Distribuição de F"), this);
    Rd_Binomial->setChecked(true);
    BitBtn_OK = new QPushButton(QStringLiteral("Ok"), this);
    auto* layout = new QVBoxLayout(this);
    for (QWidget* w :
         {static_cast<QWidget*>(Rd_Binomial), static_cast<QWidget*>(Rd_Poisson),
          static_cast<QWidget*>(Rd_Normal), static_cast<QWidget*>(Rd_t), static_cast<QWidget*>(Rd_Qui),
          static_cast<QWidget*>(Rd_F), static_cast<QWidget*>(BitBtn_OK)})
        layout->addWidget(w);
    connect(BitBtn_OK, &QPushButton::clicked, this, &TForm_Calc_Prb::BitBtn_OKClick);
    fitCaption(this);
}

void TForm_Calc_Prb::BitBtn_OKClick() {
    accept();
}

namespace {

template <typename Dialog>
bool run(Distribution distribution, QWidget* parent, Interaction& ui, ReportDocument& startup,
         ReportDocument& current, QJsonObject* analysisFile) {
    auto* d = parent->findChild<Dialog*>(QString(), Qt::FindDirectChildrenOnly);
    if (!d)
        d = new Dialog(ui, startup, parent);
    d->setCurrentReport(current);
    d->steps.clear();
    d->exec();
    if (!d->reportMoved())
        return false;
    if (analysisFile)
        *analysisFile = QJsonObject{
            {QStringLiteral("analysis"), QStringLiteral("probabilidade")},
            {QStringLiteral("distribution"),
             analysisFileName(kCalculatorNames[static_cast<std::size_t>(distribution)].distribution)},
            {QStringLiteral("steps"), d->steps.list()}};
    return true;
}

} // namespace

bool showCalculatorChooser(QWidget* parent, Interaction& ui, ReportDocument& startup, ReportDocument& current,
                           QJsonObject* analysisFile) {
    auto* chooser = parent->findChild<TForm_Calc_Prb*>(QString(), Qt::FindDirectChildrenOnly);
    if (!chooser)
        chooser = new TForm_Calc_Prb(parent);
    if (chooser->exec() != QDialog::Accepted)
        return false;
    const Distribution d = chooser->Rd_Poisson->isChecked()  ? Distribution::Poisson
                           : chooser->Rd_Normal->isChecked() ? Distribution::Normal
                           : chooser->Rd_t->isChecked()      ? Distribution::StudentT
                           : chooser->Rd_Qui->isChecked()    ? Distribution::ChiSquare
                           : chooser->Rd_F->isChecked()      ? Distribution::F
                                                             : Distribution::Binomial;
    beginCalculator(d, startup);
    switch (d) {
    case Distribution::Binomial:
        return run<TForm_Dist_Bin>(d, parent, ui, startup, current, analysisFile);
    case Distribution::Poisson:
        return run<TForm_Dist_Poi>(d, parent, ui, startup, current, analysisFile);
    case Distribution::Normal:
        return run<TForm_Calc_Prob4>(d, parent, ui, startup, current, analysisFile);
    case Distribution::StudentT:
        return run<TForm_Calc_t>(d, parent, ui, startup, current, analysisFile);
    case Distribution::ChiSquare:
        return run<TForm_Calc_Qui>(d, parent, ui, startup, current, analysisFile);
    case Distribution::F:
        return run<TForm_Calc_F>(d, parent, ui, startup, current, analysisFile);
    }
    return false;
}

} // namespace kolpex
