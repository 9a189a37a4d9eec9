#include "anova/ui/TForm_Opcao.h"

#include "anova/AnalysisState.h"
#include "anova/AnovaDriver.h"
#include "anova/ModelLanguage.h"
#include "anova/OptionChecks.h"
#include "anova/Transformation.h"

#include "anova/AnovaMessages.h"
#include "anova/ui/AnovaDialogSupport.h"
#include "anova/ui/TForm_Var_Camp.h"
#include "core/Interaction.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kolpex {

namespace {
const char* const kTestCaptions[8] = {
    "Nenhum teste",  "Teste Tukey",    "Teste SNK",  "Teste de t de Bonferroni",
    "Teste t (LSD)", "Scott && Knott", "Contrastes", "Regressão "};
} // namespace

TForm_Opcao::TForm_Opcao(Interaction& ui, AnalysisState& state, TForm_Var_Camp& varCamp, QWidget* parent)
    : QDialog(parent), ui_(ui), state_(state), varCamp_(varCamp) {
    setObjectName(QStringLiteral("Form_Opcao"));
    setWindowTitle(QStringLiteral("Escolha a opção da fonte de variação selecionada"));
    setModal(true);

    Lb_FV = new QLabel(this);
    QFont headingFont = Lb_FV->font();
    headingFont.setBold(true);
    Lb_FV->setFont(headingFont);
    Lb_Desdobrar = new QLabel(QStringLiteral("Escolha a variável a ser desdobrada: "), this);
    LB_Fatores = new QListWidget(this);
    LB_Fatores->setMaximumHeight(110);

    auto* testBox = new QGroupBox(this);
    auto* testLayout = new QVBoxLayout(testBox);
    tests_ = new QButtonGroup(this);
    for (int code = 0; code < 8; ++code) {
        // "&&" shows the ampersand of "Scott & Knott" instead of making an access key.
        RB_Teste[static_cast<std::size_t>(code)] =
            new QRadioButton(QString::fromUtf8(kTestCaptions[code]), testBox);
        tests_->addButton(RB_Teste[static_cast<std::size_t>(code)], code);
        testLayout->addWidget(RB_Teste[static_cast<std::size_t>(code)]);
    }
    RB_Teste[0]->setChecked(true);

    Lb_Nivel = new QLabel(QStringLiteral("Nível de significância:"), this);
    Edit_Nivel = new QLineEdit(QStringLiteral("0.05"), this);
    Edit_Nivel->setMaximumWidth(90);
    Lb_Nivel->setBuddy(Edit_Nivel);
    Bt_Ok = plainButton(QStringLiteral("Ok"), this);

    auto* left = new QVBoxLayout;
    left->addWidget(Lb_Desdobrar);
    left->addWidget(LB_Fatores);
    left->addStretch(1);
    auto* level = new QHBoxLayout;
    level->addWidget(Lb_Nivel);
    level->addWidget(Edit_Nivel);
    left->addLayout(level);
    auto* middle = new QHBoxLayout;
    middle->addLayout(left, 1);
    middle->addWidget(testBox);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Bt_Ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Lb_FV);
    layout->addLayout(middle);
    layout->addLayout(buttons);

    connect(Bt_Ok, &QPushButton::clicked, this, &TForm_Opcao::Bt_OkClick);
}

bool TForm_Opcao::activate(int line, int slot) {
    line_ = line;
    slot_ = slot;
    ModelLine& model = state_.lines.at(static_cast<std::size_t>(line));
    Lb_FV->setText(QStringLiteral("FV: ") + qtext(model.text));
    crossed_ = model.type == LineType::Interaction || model.type == LineType::Nested;
    Lb_Desdobrar->setVisible(crossed_);
    LB_Fatores->setVisible(crossed_);
    LB_Fatores->clear();
    if (!crossed_)
        return true;

    const std::vector<std::string> factors = factorList(model.text, model.type);
    const bool allColumns = std::all_of(factors.begin(), factors.end(), [&](const std::string& f) {
        return !f.empty() && state_.variableIndex(f) >= 0;
    });
    if (!allColumns) {
        // The driver would refuse this model anyway; saying so now spares the user the rest.
        state_.abandoned = true;
        ui_.warning(anova_msg::kBadTerms);
        return false;
    }
    for (const std::string& f : factors)
        LB_Fatores->addItem(qtext(f));
    LB_Fatores->setCurrentRow(-1); // the user must choose: nothing is preselected

    ComplexVariance& complex = model.slots.at(static_cast<std::size_t>(slot)).complexVariance;
    complex.used = false;
    if (state_.errorCount >= 2 &&
        ui_.question(anova_msg::kComplexVarianceQuestion, Buttons::YesNo, Answer::No) == Answer::Yes) {
        complex.used = true;
        varCamp_.activate(complex, state_.errorCount);
        // Closed without "Ok", the record may hold refused orders: the comparison must not use it.
        if (varCamp_.exec() != QDialog::Accepted)
            complex.used = false;
    }
    return true;
}

void TForm_Opcao::Bt_OkClick() {
    if (line_ < 0)
        return;
    ModelLine& model = state_.lines.at(static_cast<std::size_t>(line_));
    OptionSlot& slot = model.slots.at(static_cast<std::size_t>(slot_));

    // A level that cannot be read is refused as typed, and the dialog stays open for the correction.
    const SignificanceLevel level = readSignificanceLevel(Edit_Nivel->text().toStdString());
    if (!level.alpha) {
        ui_.warning(level.refusal);
        Edit_Nivel->setFocus();
        Edit_Nivel->selectAll();
        return;
    }
    const auto test = static_cast<TestCode>(std::max(0, tests_->checkedId()));
    if (!crossed_) {
        slot.alpha = *level.alpha;
        slot.test = test;
        accept();
        return;
    }
    if (LB_Fatores->currentRow() < 0 || LB_Fatores->selectedItems().isEmpty()) {
        ui_.warning(anova_msg::kNoBreakdownFactor);
        return;
    }
    slot.alpha = *level.alpha;
    slot.breakdownFactor = LB_Fatores->currentRow() + 1;
    slot.test = test;
    accept();
}

} // namespace kolpex
