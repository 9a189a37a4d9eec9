/*
 * Builds the three dialogs that gather what a regression run needs: the table, model terms and
 * responses in one, the report blocks in another, the selection method with its levels in the
 * third. The widgets themselves hold the answers, and the const getters read them back once a
 * dialog has closed. In the model dialog the two column lists are filled together from the open
 * table, so a row number there doubles as a table column index. Input is checked twice, as each
 * term is entered and again before the dialog accepts, and a refusal leaves the dialog open.
 * FormActivate() has to run before a showing to clear what the last one left.
 */
#include "regression/ui/RegressionDialogs.h"

#include "core/Interaction.h"
#include "data/CurrentTable.h"
#include "regression/ModelRows.h"
#include "shell/ui/CaptionWidth.h"
#include "shell/ui/HelpGuide.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kolpex {

namespace {

constexpr const char* kNoTable = "Arquivo não foi ativado!";
constexpr const char* kNoResponseChosen =
    "Escolha ao menos uma variável para analisar na lista \"Escolha as variáveis para analisar:\".";

// Enter belongs to the term editor: a button that Enter presses would close the dialog on every
// term typed.
QPushButton* plainButton(const QString& text, QWidget* parent) {
    // Qt makes push buttons inside a QDialog auto-default, so leaving out either call below would
    // let Enter reach a button.
    auto* button = new QPushButton(text, parent);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

// The dialog keeps references to ui and table, so both must outlive it. Widgets get this dialog as
// parent and are deleted with it.
TRL1::TRL1(Interaction& ui, CurrentTable& table, QWidget* parent) : QDialog(parent), ui_(ui), table_(table) {
    setObjectName(QStringLiteral("RL1"));
    setWindowTitle(QStringLiteral("Modelo"));
    setModal(true);

    Bt_arq = plainButton(QStringLiteral("Arquivo"), this);
    Lb_colunas = new QLabel(QStringLiteral("Variáveis do arquivo:"), this);
    LsB_V_A = new QListWidget(this);
    Lb_termo = new QLabel(QStringLiteral("Termo:"), this);
    Ed_Termo = new QLineEdit(this);
    Lb_modelo = new QLabel(QStringLiteral("Termos do modelo:"), this);
    LB_modelo = new QListWidget(this);
    Lb_contador = new QLabel(this);
    Lb_V_A = new QLabel(QStringLiteral("Escolha as variáveis para analisar:"), this);
    LB_V_A = new QListWidget(this);
    // Several responses can be chosen at once here, while LsB_V_A keeps single selection because a
    // click there only feeds the term editor.
    LB_V_A->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Remover = plainButton(QStringLiteral("Remover"), this);
    Limpar = plainButton(QStringLiteral("Limpar"), this);
    Ajustar = plainButton(QStringLiteral("Ajustar"), this);
    bt_help = plainButton(QStringLiteral("Auxílio"), this);
    Lb_termo->setBuddy(Ed_Termo);

    auto* grid = new QGridLayout;
    grid->addWidget(Lb_colunas, 0, 0);
    grid->addWidget(Lb_modelo, 0, 1);
    grid->addWidget(Lb_V_A, 0, 2);
    grid->addWidget(LsB_V_A, 1, 0, 3, 1);
    grid->addWidget(Lb_termo, 1, 1);
    grid->addWidget(Ed_Termo, 2, 1);
    grid->addWidget(LB_modelo, 3, 1);
    grid->addWidget(LB_V_A, 1, 2, 3, 1);
    grid->addWidget(Lb_contador, 4, 1);
    auto* modelButtons = new QHBoxLayout;
    modelButtons->addWidget(Remover);
    modelButtons->addWidget(Limpar);
    grid->addLayout(modelButtons, 5, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Bt_arq);
    buttons->addStretch(1);
    buttons->addWidget(bt_help);
    buttons->addWidget(Ajustar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    resize(640, 380);
    // Needs Lb_contador to exist already, since it writes the label as well as the count.
    setTermCount(0);

    connect(Bt_arq, &QPushButton::clicked, this, &TRL1::Bt_arqClick);
    connect(LsB_V_A, &QListWidget::itemClicked, this, &TRL1::LsB_V_AClick);
    connect(Ed_Termo, &QLineEdit::returnPressed, this, &TRL1::Ed_TermoEnter);
    connect(Remover, &QPushButton::clicked, this, &TRL1::RemoverClick);
    connect(Limpar, &QPushButton::clicked, this, &TRL1::LimparClick);
    connect(Ajustar, &QPushButton::clicked, this, &TRL1::AjustarClick);
    connect(bt_help, &QPushButton::clicked, this, &TRL1::bt_helpClick);
}

// The one place that changes termCount_, so the number and its label cannot drift apart. Callers
// that change LB_modelo must call it too.
void TRL1::setTermCount(int count) {
    termCount_ = count;
    Lb_contador->setText(QStringLiteral("N. termos: ") + QString::number(count));
}

// Replaces the list without checking the terms; the count comes from the vector, so an empty one
// shows 0.
void TRL1::showModel(const std::vector<std::string>& terms) {
    LB_modelo->clear();
    for (const std::string& term : terms)
        LB_modelo->addItem(QString::fromStdString(term));
    setTermCount(static_cast<int>(terms.size()));
}

// keepModel_ works for one showing only: it is read, then reset, so the next call clears the model
// unless keepModel() was called again. The column lists are emptied either way, because they
// describe a table that must be opened again.
void TRL1::FormActivate() {
    cancelled_ = false;
    if (!keepModel_) {
        LB_modelo->clear();
        Ed_Termo->clear();
        setTermCount(0);
    }
    keepModel_ = false;
    LsB_V_A->clear();
    LB_V_A->clear();
}

// The old table is closed and its columns cleared before the file dialog appears, so backing out
// of that dialog leaves no table and two empty lists. The model terms stay, which allows the same
// model to be tried on another file.
void TRL1::Bt_arqClick() {
    table_.close();
    LsB_V_A->clear();
    LB_V_A->clear();
    if (!table_.openWithDialog(ui_))
        return;
    const DataTable& table = *table_.table();
    // Both lists take every column in table order, with none skipped. responses() returns row
    // numbers as column indices, so filtering or sorting LB_V_A here would make it point at the
    // wrong columns.
    for (int c = 0; c < table.columnCount(); ++c) {
        const QString name = QString::fromStdString(table.column(c).name);
        LsB_V_A->addItem(name);
        LB_V_A->addItem(name);
    }
}

void TRL1::LsB_V_AClick(QListWidgetItem* item) {
    if (!item)
        return;
    // The name goes to the end of the text, wherever the cursor was, so a term can be put together
    // from clicks and typing. Focus then returns to the editor so that typing and Enter go on from
    // there.
    Ed_Termo->setText(Ed_Termo->text() + item->text());
    Ed_Termo->setFocus();
}

// A term is checked against the open table as it is added: a refused one stays in the editor,
// named in the message, for the user to correct.
void TRL1::Ed_TermoEnter() {
    Ed_Termo->setFocus();
    if (Ed_Termo->text().isEmpty())
        return;
    // Without a table there are no column names to check against, so the term is taken as typed;
    // refusesToFit() checks the whole list later.
    if (table_.isOpen()) {
        // The new term is compiled together with those already listed, so the check covers the
        // model as it would stand after the addition.
        std::vector<std::string> terms = modelTerms();
        terms.push_back(Ed_Termo->text().toStdString());
        const ModelTerms compiled(terms, columnNamesOf(*table_.table()));
        if (const auto problem = modelTermsProblem(compiled, *table_.table())) {
            ui_.error(*problem);
            return;
        }
    }
    LB_modelo->addItem(Ed_Termo->text());
    // Makes the new term the current row, so that Remover takes the latest one unless the user
    // picks another.
    LB_modelo->setCurrentRow(LB_modelo->count() - 1);
    setTermCount(termCount_ + 1);
    Ed_Termo->clear();
}

void TRL1::RemoverClick() {
    const int row = LB_modelo->currentRow();
    // A list can have a current row with nothing selected; requiring both avoids removing a term
    // the user does not see highlighted.
    if (row < 0 || LB_modelo->selectedItems().isEmpty())
        return;
    // takeItem() only detaches the item and hands over its ownership, so it has to be deleted
    // here.
    delete LB_modelo->takeItem(row);
    setTermCount(termCount_ - 1);
}

void TRL1::LimparClick() {
    LB_modelo->clear();
    setTermCount(0);
}

// Checks run in the order table, model, responses, and stop at the first refusal, so one message
// is shown at a time. The table check must come first because the model check dereferences
// table_.table().
bool TRL1::refusesToFit() {
    if (!table_.isOpen()) {
        ui_.warning(kNoTable);
        return true;
    }
    if (!modelIsUsable(*table_.table(), modelTerms(), ui_))
        return true;
    if (LB_V_A->selectedItems().isEmpty()) {
        ui_.error(kNoResponseChosen);
        return true;
    }
    return false;
}

// Whatever is missing or wrong is said and the dialog stays open with everything typed, so that
// the user corrects it and goes on.
void TRL1::AjustarClick() {
    if (refusesToFit())
        return;
    cancelled_ = false;
    accept();
}

// Escape and the window's close button both arrive here through QDialog, so overriding this one
// slot covers them. The flag is set before the base call, so it is already right when the caller
// regains control.
void TRL1::reject() {
    cancelled_ = true;
    QDialog::reject();
}

void TRL1::bt_helpClick() {
    openHelp(QStringLiteral("regressao.html#modelo"), this);
}

// The list text is the only copy of the model, so terms come back exactly as typed and in list
// order.
std::vector<std::string> TRL1::modelTerms() const {
    std::vector<std::string> terms;
    for (int i = 0; i < LB_modelo->count(); ++i)
        terms.push_back(LB_modelo->item(i)->text().toStdString());
    return terms;
}

// Walks the rows instead of using the selection, whose order may follow the clicks: choosing row 4
// and then row 1 still gives {1, 4}. An empty result is possible, but AjustarClick() does not
// accept it.
std::vector<int> TRL1::responses() const {
    std::vector<int> columns;
    for (int i = 0; i < LB_V_A->count(); ++i)
        if (LB_V_A->item(i)->isSelected())
            columns.push_back(i);
    return columns;
}

TRL3::TRL3(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RL3"));
    setWindowTitle(QStringLiteral("Opções"));
    setModal(true);
    SqpI = new QCheckBox(QStringLiteral("Soma de quadrados tipo I"), this);
    sqpII = new QCheckBox(QStringLiteral("Soma de quadrados tipo II"), this);
    R2par = new QCheckBox(QStringLiteral("R^2 parciais e semi-parciais"), this);
    xx = new QCheckBox(QStringLiteral("X'X"), this);
    xxi = new QCheckBox(QStringLiteral("X'X inversa"), this);
    PR = new QCheckBox(QStringLiteral("Valores preditos e residuais"), this);
    best = new QCheckBox(QStringLiteral("Coeficientes padronizados"), this);
    // Keeps Qt's auto-default behaviour, unlike the model dialog's buttons: there is no text
    // editor here, so Enter may close the dialog.
    Continuar = new QPushButton(QStringLiteral("Continuar"), this);
    auto* layout = new QVBoxLayout(this);
    for (QCheckBox* box : {SqpI, sqpII, R2par, xx, xxi, PR, best})
        layout->addWidget(box);
    layout->addWidget(Continuar);
    connect(Continuar, &QPushButton::clicked, this, &QDialog::accept);
    fitCaption(this);
}

// Pairs each box with its report option; the names differ, so follow the captions: SqpI (type I)
// sets sequential, sqpII (type II) sets partial, and best sets standardized.
RegressionOptions TRL3::options() const {
    RegressionOptions o;
    o.sequential = SqpI->isChecked();
    o.partial = sqpII->isChecked();
    o.partialR2 = R2par->isChecked();
    o.crossProducts = xx->isChecked();
    o.inverse = xxi->isChecked();
    o.predicted = PR->isChecked();
    o.standardized = best->isChecked();
    return o;
}

TRL5::TRL5(Interaction& ui, QWidget* parent) : QDialog(parent), ui_(ui) {
    setObjectName(QStringLiteral("RL5"));
    setWindowTitle(QStringLiteral("Opção de seleção"));
    setModal(true);
    auto* group = new QGroupBox(QStringLiteral("Opção de seleção de modelo"), this);
    // The three buttons share the group box as parent, which is what makes Qt treat them as
    // mutually exclusive.
    rd_back = new QRadioButton(QStringLiteral("Backward"), group);
    rd_forw = new QRadioButton(QStringLiteral("Forward"), group);
    Rd_sw = new QRadioButton(QStringLiteral("Stepwise"), group);
    auto* methods = new QVBoxLayout(group);
    methods->addWidget(rd_back);
    methods->addWidget(rd_forw);
    methods->addWidget(Rd_sw);
    Lb_alfa_p = new QLabel(QStringLiteral("Nível de significância de permanência"), this);
    Ed_alfa_p = new QLineEdit(QStringLiteral("0.05"), this);
    Lb_alfa_e = new QLabel(QStringLiteral("Nível de significância de entrada"), this);
    Ed_alfa_e = new QLineEdit(QStringLiteral("0.05"), this);
    Lb_alfa_p->setBuddy(Ed_alfa_p);
    Lb_alfa_e->setBuddy(Ed_alfa_e);
    Ok = new QPushButton(QStringLiteral("Ok"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(Lb_alfa_p);
    layout->addWidget(Ed_alfa_p);
    layout->addWidget(Lb_alfa_e);
    layout->addWidget(Ed_alfa_e);
    layout->addWidget(Ok);
    connect(rd_back, &QRadioButton::clicked, this, &TRL5::rd_backClick);
    connect(rd_forw, &QRadioButton::clicked, this, &TRL5::rd_forwClick);
    connect(Rd_sw, &QRadioButton::clicked, this, &TRL5::Rd_swClick);
    connect(Ok, &QPushButton::clicked, this, &TRL5::OkClick);
    // Sets the starting method and hides the level it does not use, before the caption is fitted.
    FormActivate();
    fitCaption(this);
}

// Hidden boxes keep their text, so switching methods back and forth loses nothing. Visibility also
// tells OkClick() which levels to check.
void TRL5::showLevels(bool stay, bool entry) {
    Lb_alfa_p->setVisible(stay);
    Ed_alfa_p->setVisible(stay);
    Lb_alfa_e->setVisible(entry);
    Ed_alfa_e->setVisible(entry);
}

void TRL5::FormActivate() {
    rd_back->setChecked(true);
    // setChecked() does not emit clicked, so the slot is called directly to bring the level boxes
    // in line. The level texts are left as last typed.
    rd_backClick();
}

void TRL5::rd_backClick() {
    showLevels(true, false);
}

void TRL5::rd_forwClick() {
    showLevels(false, true);
}

void TRL5::Rd_swClick() {
    showLevels(true, true);
}

void TRL5::OkClick() {
    const struct {
        QLineEdit* box;
        const char* label;
    } levels[] = {{Ed_alfa_p, kStayLevelLabel}, {Ed_alfa_e, kEntryLevelLabel}};
    for (const auto& level : levels) {
        // isVisibleTo(this) asks whether the box was hidden within the dialog, not whether it is
        // on screen. With Forward chosen, an unreadable stay level is skipped and does not block
        // Ok.
        if (!level.box->isVisibleTo(this))
            continue;
        if (const auto problem = selectionLevelProblem(level.box->text().toStdString(), level.label)) {
            ui_.error(*problem);
            level.box->setFocus();
            level.box->selectAll();
            return;
        }
    }
    accept();
}

// Backward is the fallback when neither of the other two is checked, matching the choice
// FormActivate() makes.
SelectionMethod TRL5::method() const {
    if (rd_forw->isChecked())
        return SelectionMethod::Forward;
    if (Rd_sw->isChecked())
        return SelectionMethod::Stepwise;
    return SelectionMethod::Backward;
}

// Returns the text even when the method hides this box, in which case OkClick() has not checked
// it; use it only with Forward or Stepwise.
std::string TRL5::entryLevel() const {
    return Ed_alfa_e->text().toStdString();
}

// The counterpart for Backward and Stepwise, with the same condition.
std::string TRL5::stayLevel() const {
    return Ed_alfa_p->text().toStdString();
}

} // namespace kolpex
