#include "anova_followup/ui/TCont.h"

#include "anova_followup/FollowUpMessages.h"
#include "core/TypedNumber.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kolpex {

TCont::TCont(Interaction& ui, QWidget* parent) : QDialog(parent), ui_(ui) {
    setWindowTitle(QStringLiteral("Contrastes "));
    Lb1 = new QLabel(this);
    Lb2 = new QLabel(this);
    Lb3 = new QLabel(this);
    LB_Niveis = new QListWidget(this);
    Lbl_nivel = new QLabel(this);
    Ed_coef = new QLineEdit(this);
    LB_Coef = new QListWidget(this);
    Bt_ac = new QPushButton(QStringLiteral("Acrescentar"), this);
    Bt_rem = new QPushButton(QStringLiteral("Alterar"), this);
    bt_limp = new QPushButton(QStringLiteral("Limpar"), this);
    Novo_Cont = new QPushButton(QStringLiteral("Novo contraste"), this);
    Finalizar = new QPushButton(QStringLiteral("Finalizar"), this);
    for (QPushButton* b : {Bt_ac, Bt_rem, bt_limp, Novo_Cont, Finalizar})
        b->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Lb1);
    layout->addWidget(Lb2);
    layout->addWidget(Lb3);
    auto* lists = new QGridLayout;
    lists->addWidget(LB_Niveis, 0, 0, 3, 1);
    lists->addWidget(Lbl_nivel, 0, 1);
    lists->addWidget(Ed_coef, 1, 1);
    lists->addWidget(LB_Coef, 0, 2, 3, 1);
    layout->addLayout(lists);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Bt_ac, Bt_rem, bt_limp, Novo_Cont, Finalizar})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(Bt_ac, &QPushButton::clicked, this, &TCont::Bt_acClick);
    connect(Ed_coef, &QLineEdit::returnPressed, this, &TCont::Bt_acClick);
    connect(Bt_rem, &QPushButton::clicked, this, &TCont::Bt_remClick);
    connect(bt_limp, &QPushButton::clicked, this, &TCont::bt_limpClick);
    connect(Novo_Cont, &QPushButton::clicked, this, &TCont::Novo_ContClick);
    connect(Finalizar, &QPushButton::clicked, this, &TCont::FinalizarClick);
}

ContrastEntry TCont::ask(const ContrastPrompt& prompt) {
    Lb1->setText(QString::fromStdString(prompt.source));
    Lb2->setText(QString::fromStdString("Variável " + prompt.variable));
    Lb3->setText(QString::fromStdString("codificação " + std::to_string(prompt.coding)));
    Lb3->setVisible(prompt.coding > 0);
    LB_Niveis->clear();
    for (const std::string& level : prompt.levels)
        LB_Niveis->addItem(QString::fromStdString(level));
    LB_Coef->clear();
    finished_ = false;
    // Shown again where the person left it: a window manager may otherwise put the reopened window
    // a title bar lower each time.
    if (place_)
        setGeometry(*place_);
    exec();
    place_ = geometry();
    // Closing the window otherwise than with its buttons ends the contrasts, as "Finalizar" does.
    ContrastEntry entry;
    entry.coefficients = coefficients();
    entry.finish = finished_ || result() != QDialog::Accepted;
    LB_Coef->clear();
    return entry;
}

void TCont::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    showLevel(0);
    Ed_coef->clear();
    Ed_coef->setFocus();
}

void TCont::showLevel(int index) {
    if (index < 0 || index >= LB_Niveis->count())
        return;
    Lbl_nivel->setText(LB_Niveis->item(index)->text());
    LB_Niveis->setCurrentRow(index);
}

std::vector<std::string> TCont::coefficients() const {
    std::vector<std::string> out;
    for (int i = 0; i < LB_Coef->count(); ++i)
        out.push_back(LB_Coef->item(i)->text().toStdString());
    return out;
}

bool TCont::acceptsNumber(const QString& text, const QString& level) {
    if (typedReal(text.toStdString()))
        return true;
    ui_.warning(followup_msg::kBadCoefficientPrefix + level.trimmed().toStdString() + ": \"" +
                text.toStdString() + "\" não é um número!");
    Ed_coef->setFocus();
    return false;
}

void TCont::Bt_acClick() {
    const QString text = Ed_coef->text();
    if (text.isEmpty() || text == QStringLiteral(" ") || text == QStringLiteral("  "))
        return;
    const int entered = LB_Coef->count();
    const int levels = LB_Niveis->count();
    if (entered < levels && !acceptsNumber(text, Lbl_nivel->text()))
        return;
    if (entered < levels) {
        if (entered < levels - 1)
            showLevel(entered + 1);
        LB_Coef->addItem(text);
        Ed_coef->clear();
    }
    Ed_coef->setFocus();
}

void TCont::Bt_remClick() {
    QListWidgetItem* selected = LB_Coef->currentItem();
    if (selected == nullptr || !selected->isSelected())
        return;
    const int row = LB_Coef->row(selected);
    const QString level = row < LB_Niveis->count() ? LB_Niveis->item(row)->text() : QString();
    if (acceptsNumber(Ed_coef->text(), level))
        selected->setText(Ed_coef->text());
}

void TCont::bt_limpClick() {
    LB_Coef->clear();
    showLevel(0);
}

void TCont::Novo_ContClick() {
    const ContrastCheck check = CheckContrast(coefficients());
    if (!check.ok) {
        if (check.message)
            ui_.warning(*check.message);
        ui_.warning(followup_msg::kErrorsFound);
        Ed_coef->setFocus();
        return;
    }
    finished_ = false;
    accept();
}

void TCont::FinalizarClick() {
    // A list that is not a contrast stays for the correction; an empty one ends the contrasts.
    const std::vector<std::string> typed = coefficients();
    if (!typed.empty()) {
        const ContrastCheck check = CheckContrast(typed);
        if (!check.ok) {
            if (check.message)
                ui_.warning(*check.message);
            ui_.warning(followup_msg::kCorrectBeforeFinishing);
            Ed_coef->setFocus();
            return;
        }
    }
    finished_ = true;
    accept();
}

} // namespace kolpex
