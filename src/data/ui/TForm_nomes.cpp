#include "data/ui/TForm_nomes.h"

#include "core/Interaction.h"
#include "data/CurrentTable.h"
#include "data/StructureCommands.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace kolpex {

TForm_nomes::TForm_nomes(CurrentTable& current, Interaction& ui, QWidget* parent)
    : QDialog(parent), current_(current), ui_(ui) {
    setObjectName(QStringLiteral("Form_nomes"));
    setWindowTitle(QStringLiteral("Nomes"));
    Label1 = new QLabel(QStringLiteral("Selecione o nome da coluna do arquivo:"), this);
    ListBox1 = new QListWidget(this);
    Label2 = new QLabel(QStringLiteral("Novo nome:"), this);
    Edit1 = new QLineEdit(this);
    Bt_trocar = new QPushButton(QStringLiteral("Trocar"), this);
    Bt_abandonar = new QPushButton(QStringLiteral("Abandonar"), this);
    Bt_efetivar = new QPushButton(QStringLiteral("Efetivar"), this);
    for (QPushButton* b : {Bt_trocar, Bt_abandonar, Bt_efetivar})
        b->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0, 1, 3);
    grid->addWidget(ListBox1, 1, 0, 1, 3);
    grid->addWidget(Label2, 2, 0, 1, 3);
    grid->addWidget(Edit1, 3, 0, 1, 3);
    grid->addWidget(Bt_trocar, 4, 0);
    grid->addWidget(Bt_abandonar, 4, 1);
    grid->addWidget(Bt_efetivar, 4, 2);

    connect(Bt_trocar, &QPushButton::clicked, this, &TForm_nomes::Bt_trocarClick);
    connect(Edit1, &QLineEdit::returnPressed, this, &TForm_nomes::Bt_trocarClick);
    connect(Bt_abandonar, &QPushButton::clicked, this, &TForm_nomes::Bt_abandonarClick);
    connect(Bt_efetivar, &QPushButton::clicked, this, &TForm_nomes::Bt_efetivarClick);
}

void TForm_nomes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TForm_nomes::FormActivate() {
    ListBox1->clear();
    changed_.clear();
    Edit1->clear();
    if (const DataTable* t = current_.table()) {
        for (int c = 0; c < t->columnCount(); ++c)
            ListBox1->addItem(QString::fromStdString(t->column(c).name));
        changed_.assign(static_cast<std::size_t>(t->columnCount()), false);
    }
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
    Edit1->setFocus();
}

void TForm_nomes::Bt_trocarClick() {
    const int row =
        ListBox1->currentItem() && ListBox1->currentItem()->isSelected() ? ListBox1->currentRow() : -1;
    const QString name = Edit1->text();
    if (row < 0)
        ui_.warning(kNoFieldSelected);
    if (row < 0 || name.isEmpty()) {
        ui_.warning(kNoNewName);
        return;
    }
    changed_[static_cast<std::size_t>(row)] = true;
    ListBox1->item(row)->setText(name);
    Edit1->clear();
    ListBox1->setCurrentRow(std::min(row + 1, ListBox1->count() - 1));
    Edit1->setFocus();
}

void TForm_nomes::Bt_abandonarClick() {
    reject();
}

void TForm_nomes::Bt_efetivarClick() {
    std::vector<std::string> names;
    for (int i = 0; i < ListBox1->count(); ++i)
        names.push_back(ListBox1->item(i)->text().toStdString());
    if (renomearCampos(current_, ui_, names))
        accept();
}

} // namespace kolpex
