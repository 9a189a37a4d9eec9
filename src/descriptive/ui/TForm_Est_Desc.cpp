/*
 * Two dialogs for getting a sample: one asks whether to use a ready table or type the data, the
 * other collects typed values in a list. A value has to pass typedReal before it enters the list
 * as text, whether it comes by button, by Enter or on finishing. The list widget is the sample's
 * only store: values() reads it back, and the count label has to be refreshed after each change to
 * it.
 */
#include "descriptive/ui/TForm_Est_Desc.h"

#include "core/Interaction.h"
#include "core/TypedNumber.h"
#include "descriptive/FrequencyDistribution.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kolpex {

TEscolhaForma::TEscolhaForma(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Escolha a forma que vai utilizar"));
    ArquivoPronto = new QRadioButton(QStringLiteral("Arquivo pronto"), this);
    DigitarDados = new QRadioButton(QStringLiteral("Digitar os dados"), this);
    ArquivoPronto->setChecked(true);
    auto* group = new QButtonGroup(this);
    group->addButton(ArquivoPronto);
    group->addButton(DigitarDados);
    OK = new QPushButton(QStringLiteral("OK"), this);
    Cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    OK->setDefault(true);
    connect(OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OK);
    buttons->addWidget(Cancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ArquivoPronto);
    layout->addWidget(DigitarDados);
    layout->addLayout(buttons);
}

bool TEscolhaForma::typed() const {
    return DigitarDados->isChecked();
}

TForm_Est_Desc::TForm_Est_Desc(Interaction& ui, QWidget* parent) : QDialog(parent), ui_(ui) {
    setWindowTitle(QStringLiteral("Estatísticas Descritivas"));
    ListBox_Amost = new QListWidget(this);
    Edit_elmtos = new QLineEdit(this);
    Label_n = new QLabel(QStringLiteral("0"), this);
    Acrescentar = new QPushButton(QStringLiteral("Acrescentar"), this);
    Remover = new QPushButton(QStringLiteral("Remover"), this);
    Finalizar = new QPushButton(QStringLiteral("Finalizar"), this);
    // Enter in the box adds the value; it must not press a button as well.
    for (QPushButton* b : {Acrescentar, Remover, Finalizar})
        b->setAutoDefault(false);
    connect(Acrescentar, &QPushButton::clicked, this, &TForm_Est_Desc::AcrescentarClick);
    connect(Remover, &QPushButton::clicked, this, &TForm_Est_Desc::RemoverClick);
    connect(Finalizar, &QPushButton::clicked, this, &TForm_Est_Desc::FinalizarClick);
    connect(Edit_elmtos, &QLineEdit::returnPressed, this, &TForm_Est_Desc::Edit_elmtosEnter);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Digite o próximo elemento amostral      : "), Edit_elmtos);
    form->addRow(QStringLiteral("Tamanho da amostra: "), Label_n);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Acrescentar);
    buttons->addWidget(Remover);
    buttons->addStretch();
    buttons->addWidget(Finalizar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(ListBox_Amost);
    layout->addLayout(buttons);
}

// accept() hides the dialog without emptying it, so a reused dialog keeps the old sample until
// this runs.
void TForm_Est_Desc::reset() {
    ListBox_Amost->clear();
    Edit_elmtos->clear();
    showCount();
}

std::vector<std::string> TForm_Est_Desc::values() const {
    std::vector<std::string> out;
    for (int i = 0; i < ListBox_Amost->count(); ++i)
        out.push_back(ListBox_Amost->item(i)->text().toStdString());
    return out;
}

// Callers check the box with typedReal first; nothing is checked here. Making the new row current
// also selects it, so Remover can take back the value just added.
void TForm_Est_Desc::add() {
    ListBox_Amost->addItem(Edit_elmtos->text());
    ListBox_Amost->setCurrentRow(ListBox_Amost->count() - 1);
    Edit_elmtos->clear();
    showCount();
}

// The label is not bound to the list, so whatever adds or removes items must call this afterwards.
void TForm_Est_Desc::showCount() {
    Label_n->setText(QString::number(ListBox_Amost->count()));
}

// A refused value stays in the box to be corrected, as with Enter.
void TForm_Est_Desc::AcrescentarClick() {
    if (!typedReal(Edit_elmtos->text().toStdString())) {
        ui_.warning(kNotAReal);
        Edit_elmtos->setFocus();
        return;
    }
    add();
}

// The sample needs two values: with fewer the window stays open with what was typed. A number
// left in the box joins the sample rather than being lost; anything else there is refused first.
void TForm_Est_Desc::FinalizarClick() {
    // A box holding only spaces counts as empty and is ignored here.
    if (!Edit_elmtos->text().trimmed().isEmpty()) {
        if (!typedReal(Edit_elmtos->text().toStdString())) {
            ui_.warning(kNotAReal);
            Edit_elmtos->setFocus();
            return;
        }
        add();
    }
    // Counted after the leftover value was added: one listed value plus a number in the box makes
    // 2 and is accepted. An empty list plus a number makes 1, so the warning appears and that
    // number is now in the list, no longer in the box.
    if (ListBox_Amost->count() < 2) {
        ui_.warning(kTypedSampleTooSmall);
        Edit_elmtos->setFocus();
        return;
    }
    accept();
}

// Works as Acrescentar does, but its warning also mentions the decimal separator.
void TForm_Est_Desc::Edit_elmtosEnter() {
    if (!typedReal(Edit_elmtos->text().toStdString())) {
        ui_.warning(kNotARealOrComma);
        Edit_elmtos->setFocus();
        return;
    }
    add();
}

void TForm_Est_Desc::RemoverClick() {
    const int row = ListBox_Amost->currentRow();
    // The current row is -1 in an empty list, and a row can be current without being selected;
    // neither case removes anything.
    if (row < 0 || !ListBox_Amost->item(row)->isSelected())
        return;
    // takeItem hands ownership to the caller, so the item must be deleted here or it leaks.
    delete ListBox_Amost->takeItem(row);
    showCount();
}

} // namespace kolpex
