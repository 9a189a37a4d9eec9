#include "data/ui/TForm_campos.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kolpex {

TForm_campos::TForm_campos(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form_campos"));
    setWindowTitle(QStringLiteral("Deleção de campos"));
    Label1 = new QLabel(QStringLiteral("Escolha a variável a ser deletada e"), this);
    Label2 = new QLabel(QStringLiteral("clique em Ok!"), this);
    ListBox1 = new QListWidget(this);
    Bt_ok = new QPushButton(QStringLiteral("Ok"), this);
    Bt_cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(ListBox1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Bt_ok);
    buttons->addWidget(Bt_cancelar);
    layout->addLayout(buttons);
    connect(Bt_ok, &QPushButton::clicked, this, &TForm_campos::Bt_okClick);
    connect(Bt_cancelar, &QPushButton::clicked, this, &TForm_campos::Bt_cancelarClick);
}

std::optional<int> TForm_campos::choose(const std::vector<std::string>& names) {
    ListBox1->clear();
    for (const auto& n : names)
        ListBox1->addItem(QString::fromStdString(n));
    ListBox1->clearSelection();
    exec();
    const auto selected = ListBox1->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return ListBox1->row(selected.front());
}

void TForm_campos::Bt_okClick() {
    accept();
}

void TForm_campos::Bt_cancelarClick() {
    ListBox1->clearSelection();
    reject();
}

} // namespace kolpex
