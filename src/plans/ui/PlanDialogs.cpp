#include "plans/ui/PlanDialogs.h"

#include "core/Errors.h"
#include "core/Interaction.h"
#include "core/Random.h"
#include "core/ReportDocument.h"
#include "core/TypedNumber.h"
#include "plans/AnalysisFileNames.h"
#include "plans/PlanMessages.h"
#include "plans/PlanRun.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kolpex {

namespace {

QLineEdit* edit(QWidget* parent, const char* name, const char* text) {
    auto* e = new QLineEdit(QString::fromUtf8(text), parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

QPushButton* button(QWidget* parent, const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

std::string textOf(const QLineEdit* e) {
    return e->text().toStdString();
}

QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Each plan is drawn from a seed of its own, taken from the program's generator, so that its
// analysis file draws the same plan again.
struct PlanDraw {
    PlanDraw() { random.seed(seed); }
    std::uint64_t seed = processRandom().bits();
    Random random;
};

// The analysis file that writes the same plan again at `path`.
QJsonObject randomizedPlanFile(const RandomizedPlanRequest& request, const DesignEntry& typed,
                               const std::string& path, std::uint64_t seed) {
    QJsonArray factors;
    for (std::size_t j = 0; j < request.factors.size(); ++j)
        factors.append(QJsonObject{
            {QStringLiteral("name"), text(request.factors[j].name)},
            {QStringLiteral("levels"), QString::number(request.factors[j].levels)},
            {QStringLiteral("subplot"), static_cast<std::int32_t>(j) >= request.wholePlotFactors}});
    return {{QStringLiteral("analysis"), QStringLiteral("plano")},
            {QStringLiteral("design"), text(planDesignName(request.design))},
            {QStringLiteral("repetitions"), text(typed.repetitions)},
            {QStringLiteral("first_plot"), text(typed.firstPlot)},
            {QStringLiteral("factors"), factors},
            {QStringLiteral("output"), text(path)},
            {QStringLiteral("seed"), QString::number(seed)}};
}

QJsonObject latticePlanFile(const LatticeEntry& typed, const std::string& path, std::uint64_t seed) {
    return {{QStringLiteral("analysis"), QStringLiteral("plano")},
            {QStringLiteral("design"), text(kLatticeDesignName)},
            {QStringLiteral("repetitions"), text(typed.repetitions)},
            {QStringLiteral("blocks"), text(typed.blocks)},
            {QStringLiteral("block_size"), text(typed.blockSize)},
            {QStringLiteral("first_plot"), text(typed.firstPlot)},
            {QStringLiteral("output"), text(path)},
            {QStringLiteral("seed"), QString::number(seed)}};
}

// The hourglass while a plan is built and written.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

TForm_Plan_Exp::TForm_Plan_Exp(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Planos experimentais"));
    auto* layout = new QVBoxLayout(this);
    Rd_DIC = new QRadioButton(QStringLiteral("Delineamento inteiramente casualizado (DIC)"), this);
    Rd_Dbc = new QRadioButton(QStringLiteral("Delineamento em blocos casualizados (DBC)"), this);
    Rd_Lat = new QRadioButton(QStringLiteral("Delineamentos em látices (PBIB)"), this);
    Rd_Dbc->setChecked(true);
    Bt_Ok = button(this, "Bt_Ok", "Ok");
    for (QWidget* w : {static_cast<QWidget*>(Rd_DIC), static_cast<QWidget*>(Rd_Dbc),
                       static_cast<QWidget*>(Rd_Lat), static_cast<QWidget*>(Bt_Ok)})
        layout->addWidget(w);
    connect(Bt_Ok, &QPushButton::clicked, this, &QDialog::accept);
}

TForm_DIC_Var::TForm_DIC_Var(PlanContext context, QWidget* parent) : QDialog(parent), context_(context) {
    setWindowTitle(QStringLiteral("Nome e número de níveis dos fatores"));
    auto* layout = new QVBoxLayout(this);
    Lb_Fati = new QLabel(QStringLiteral("Fator 1 da parcela"), this);
    layout->addWidget(Lb_Fati);
    auto* form = new QFormLayout;
    Ed_Nome = edit(this, "Ed_Nome", "");
    Ed_Niveis = edit(this, "Ed_Niveis", "");
    form->addRow(QStringLiteral("Nome do Fator:"), Ed_Nome);
    form->addRow(QStringLiteral("Número de níveis do fator:"), Ed_Niveis);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    Bt_Prox_Ok = button(this, "Bt_Prox_Ok", "Próximo");
    Bt_Anter = button(this, "Bt_Anter", "Anterior");
    Bt_Ok = button(this, "Bt_Ok", "Ok");
    buttons->addWidget(Bt_Anter);
    buttons->addWidget(Bt_Prox_Ok);
    buttons->addWidget(Bt_Ok);
    layout->addLayout(buttons);
    layout->addWidget(
        new QLabel(QStringLiteral("  O nome do Fator em questão deve iniciar por uma letra"), this));
    connect(Bt_Prox_Ok, &QPushButton::clicked, this, &TForm_DIC_Var::Bt_Prox_OkClick);
    connect(Bt_Anter, &QPushButton::clicked, this, &TForm_DIC_Var::Bt_AnterClick);
    connect(Bt_Ok, &QPushButton::clicked, this, &TForm_DIC_Var::Bt_OkClick);
}

void TForm_DIC_Var::prepare(PlanDesign design, const DesignCounts& counts, const DesignEntry& typed) {
    design_ = design;
    counts_ = counts;
    typed_ = typed;
}

void TForm_DIC_Var::showEvent(QShowEvent* event) {
    slots_.fill(Slot{});
    current_ = 1;
    showFactor();
    fillFromSlot();
    QDialog::showEvent(event);
}

void TForm_DIC_Var::showFactor() {
    Lb_Fati->setText(QString::fromStdString(factorLabel(current_, counts_.wholePlotFactors)));
}

void TForm_DIC_Var::fillFromSlot() {
    const Slot& s = slots_[std::size_t(current_ - 1)];
    Ed_Nome->setText(QString::fromStdString(s.nameText));
    Ed_Niveis->setText(QString::fromStdString(s.levelsText));
}

bool TForm_DIC_Var::storeCurrent() {
    Slot& slot = slots_[std::size_t(current_ - 1)];
    slot.nameText = textOf(Ed_Nome);
    slot.levelsText = textOf(Ed_Niveis);
    const auto levels = acceptedLevels(slot.nameText, slot.levelsText);
    // A factor whose entry is refused must be entered again, so that no plan is built from levels
    // below 2.
    slot.defined = levels.has_value();
    slot.levels = levels.value_or(0);
    return slot.defined;
}

// Moving between factors keeps what was typed in each, acceptable or not, so that nothing typed is
// lost; the factors are checked when the plan is asked for.
void TForm_DIC_Var::Bt_Prox_OkClick() {
    if (current_ >= counts_.wholePlotFactors + counts_.subplotFactors)
        return;
    storeCurrent();
    ++current_;
    showFactor();
    fillFromSlot();
}

void TForm_DIC_Var::Bt_AnterClick() {
    if (current_ <= 1)
        return;
    storeCurrent();
    --current_;
    showFactor();
    fillFromSlot();
}

void TForm_DIC_Var::Bt_OkClick() {
    const int k = counts_.wholePlotFactors + counts_.subplotFactors;
    if (!storeCurrent()) {
        const Slot& slot = slots_[std::size_t(current_ - 1)];
        context_.ui.error(
            refusedFactorMessage(current_, counts_.wholePlotFactors, slot.nameText, slot.levelsText));
        return;
    }
    if (current_ < k) {
        Bt_Prox_OkClick();
        return;
    }
    for (int j = 0; j < k; ++j) {
        const Slot& slot = slots_[std::size_t(j)];
        if (slot.defined)
            continue;
        // The first factor still to be entered is shown, with what was typed in it.
        current_ = j + 1;
        showFactor();
        fillFromSlot();
        context_.ui.error(
            refusedFactorMessage(j + 1, counts_.wholePlotFactors, slot.nameText, slot.levelsText));
        return;
    }
    RandomizedPlanRequest request;
    request.design = design_;
    request.repetitions = counts_.repetitions;
    request.wholePlotFactors = counts_.wholePlotFactors;
    request.firstPlot = counts_.firstPlot;
    for (int j = 0; j < k; ++j) {
        Slot& s = slots_[std::size_t(j)];
        s.nameText = upperCaseName(s.nameText);
        request.factors.push_back({s.nameText, s.levels});
    }
    if (repeatedNames(request.factors)) {
        context_.ui.error(kRepeatedFactorNames);
        return;
    }
    if (!checkPlanSize(request.plots(), context_.ui))
        return;
    if (context_.ui.question(kFactorsConfirm, Buttons::YesNo, Answer::Yes) != Answer::Yes) {
        fillFromSlot();
        return;
    }
    BusyCursor busy;
    context_.table.close();
    accept();
    const auto path = context_.ui.saveFileName(CurrentTable::kCreateFilter, "db", "");
    if (!path) {
        context_.ui.error(kPlanFileCancelled);
        return;
    }
    try {
        PlanDraw draw;
        makeRandomizedPlan(request, *path, *path, draw.random, context_.startup);
        if (context_.written)
            *context_.written = randomizedPlanFile(request, typed_, *path, draw.seed);
    } catch (const Error& e) {
        context_.ui.error(e.what());
    }
}

TForm_Dic::TForm_Dic(PlanContext context, QWidget* parent)
    : QDialog(parent), context_(context), factors_(new TForm_DIC_Var(context, parent)) {
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Ed_nr = edit(this, "Ed_nr", "2");
    Ed_NFP = edit(this, "Ed_NFP", "1");
    Ed_Pn = edit(this, "Ed_Pn", "1");
    Ed_NFS = edit(this, "Ed_NFS", "0");
    form->addRow(QStringLiteral("Número de Repetições:"), Ed_nr);
    form->addRow(QStringLiteral("Número de Fatores das Parcelas:"), Ed_NFP);
    form->addRow(QStringLiteral("Número da parcela  inicial:"), Ed_Pn);
    form->addRow(QStringLiteral("Número de Fatores das Subparcelas:"), Ed_NFS);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    Bt_Ok = button(this, "Bt_Ok", "Ok");
    Bt_cancel = button(this, "Bt_cancel", "Cancelar");
    Bt_cancel->setToolTip(QStringLiteral("Abandonar sorteio"));
    buttons->addWidget(Bt_Ok);
    buttons->addWidget(Bt_cancel);
    layout->addLayout(buttons);
    connect(Bt_Ok, &QPushButton::clicked, this, &TForm_Dic::Bt_OkClick);
    connect(Bt_cancel, &QPushButton::clicked, this, &TForm_Dic::Bt_cancelClick);
    setDesign(PlanDesign::Dbc);
}

void TForm_Dic::setDesign(PlanDesign design) {
    design_ = design;
    setWindowTitle(design == PlanDesign::Dic ? QStringLiteral("Delineamento Inteiramente Casualizado - DIC")
                                             : QStringLiteral("Delineamento em Blocos Casualizado - DBC"));
}

void TForm_Dic::showEvent(QShowEvent* event) {
    okPressed_ = false;
    QDialog::showEvent(event);
}

void TForm_Dic::Bt_OkClick() {
    okPressed_ = true;
    DesignEntry entry{textOf(Ed_nr), textOf(Ed_NFP), textOf(Ed_NFS), textOf(Ed_Pn)};
    const auto counts = checkDesignEntry(entry, context_.ui);
    if (!counts)
        return;
    accept();
    factors_->prepare(design_, *counts, entry);
    factors_->exec();
}

void TForm_Dic::Bt_cancelClick() {
    abandoned = true;
    QDialog::reject();
}

void TForm_Dic::reject() {
    if (!okPressed_)
        abandoned = true;
    QDialog::reject();
}

TForm_LAT::TForm_LAT(PlanContext context, QWidget* parent) : QDialog(parent), context_(context) {
    setWindowTitle(QStringLiteral("Delineamento em látices"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Ed_nr = edit(this, "Ed_nr", "2");
    Ed_K = edit(this, "Ed_K", "");
    Ed_V = edit(this, "Ed_V", "");
    Ed_Pn = edit(this, "Ed_Pn", "1");
    form->addRow(QStringLiteral("Número de Repetições (r):"), Ed_nr);
    form->addRow(QStringLiteral("Número de blocos (s):"), Ed_K);
    form->addRow(QStringLiteral("Tamanho dos blocos k (k=s para os látices):"), Ed_V);
    form->addRow(QStringLiteral("Número da parcela  inicial:"), Ed_Pn);
    layout->addLayout(form);
    Bt_Ok = button(this, "Bt_Ok", "Ok");
    layout->addWidget(Bt_Ok);
    connect(Bt_Ok, &QPushButton::clicked, this, &TForm_LAT::Bt_OkClick);
}

void TForm_LAT::showEvent(QShowEvent* event) {
    // Each plan its own draw, unless a seed was given to repeat one.
    if (!processRandom().seedIsFixed())
        processRandom().seedFromClock();
    okPressed_ = false;
    QDialog::showEvent(event);
}

void TForm_LAT::Bt_OkClick() {
    okPressed_ = true;
    const LatticeEntry entry{textOf(Ed_nr), textOf(Ed_K), textOf(Ed_V), textOf(Ed_Pn)};
    const auto request = checkLatticeEntry(entry, context_.ui);
    if (!request)
        return;
    BusyCursor busy;
    context_.table.close();
    accept();
    const auto path = context_.ui.saveFileName(CurrentTable::kCreateFilter, "db", "");
    if (!path)
        return;
    try {
        PlanDraw draw;
        makeLatticePlan(*request, *path, *path, draw.random, context_.ui, context_.startup);
        if (context_.written)
            *context_.written = latticePlanFile(entry, *path, draw.seed);
    } catch (const Error& e) {
        context_.ui.error(e.what());
    }
}

void TForm_LAT::reject() {
    if (!okPressed_)
        abandoned = true;
    QDialog::reject();
}

} // namespace kolpex
