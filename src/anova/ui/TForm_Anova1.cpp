#include "anova/ui/TForm_Anova1.h"

#include "anova/AnalysisState.h"
#include "anova/AnovaDriver.h"
#include "anova/ModelLanguage.h"
#include "anova/OptionChecks.h"
#include "anova/Transformation.h"

#include "anova/ui/AnovaDialogSupport.h"
#include "anova/ui/TForm_Opcao.h"
#include "core/Interaction.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace kolpex {

TForm_Anova1::TForm_Anova1(Interaction& ui, AnalysisState& state, TForm_Opcao& opcao, QWidget* parent)
    : QDialog(parent), ui_(ui), state_(state), opcao_(opcao) {
    setObjectName(QStringLiteral("Form_Anova1"));
    setWindowTitle(QStringLiteral("Opções do quadro da análise de variância"));
    setModal(true);

    Lb_Instrucao = new QLabel(
        QStringLiteral(
            "Dê um clique duplo na FV para escolher os testes a serem realizados (máximo de 7 por FV):"),
        this);
    Lb_Instrucao->setWordWrap(true);
    LB_Anova = new QListWidget(this);
    Bt_Ajuda = plainButton(QStringLiteral("Ajuda"), this);
    Bt_Ok = plainButton(QStringLiteral("Ok"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Bt_Ajuda);
    buttons->addWidget(Bt_Ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Lb_Instrucao);
    layout->addWidget(LB_Anova);
    layout->addLayout(buttons);
    resize(460, 320);

    // A double click starts with a click, which already opens the option dialog.
    connect(LB_Anova, &QListWidget::itemClicked, this, &TForm_Anova1::LB_AnovaClick);
    connect(Bt_Ajuda, &QPushButton::clicked, this, &TForm_Anova1::Bt_AjudaClick);
    connect(Bt_Ok, &QPushButton::clicked, this, &TForm_Anova1::Bt_OkClick);
}

void TForm_Anova1::activate() {
    LB_Anova->clear();
    state_.assignLineTypes();
    for (const std::string& text : state_.typedLines())
        LB_Anova->addItem(qtext(text));
}

void TForm_Anova1::LB_AnovaClick(QListWidgetItem* item) {
    const int line = item ? LB_Anova->row(item) : -1;
    if (line < 0)
        return;
    int slot = -1;
    if (const auto refusal = state_.openOptionSlot(line, slot)) {
        ui_.warning(*refusal);
        return;
    }
    if (!opcao_.activate(line, slot)) {
        // A misspelt factor: the analysis is abandoned, nothing more to choose here.
        state_.cancelOptionSlot(line);
        reject();
        return;
    }
    // Closed without "Ok": the slot is given back rather than keeping the choices of an earlier use.
    if (opcao_.exec() != QDialog::Accepted)
        state_.cancelOptionSlot(line);
}

void TForm_Anova1::Bt_AjudaClick() {
    openAnovaHelp(QStringLiteral("opcoes"), this);
}

void TForm_Anova1::Bt_OkClick() {
    accept();
}

} // namespace kolpex
