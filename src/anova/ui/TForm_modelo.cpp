#include "anova/ui/TForm_modelo.h"

#include "anova/AnalysisState.h"
#include "anova/AnovaDriver.h"
#include "anova/ModelLanguage.h"
#include "anova/OptionChecks.h"
#include "anova/Transformation.h"

#include "anova/AnovaMessages.h"
#include "anova/ui/AnovaDialogSupport.h"
#include "core/Interaction.h"
#include "core/ReportDocument.h"
#include "data/CurrentTable.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kolpex {

namespace {
const char* const kHintInside = "Dê um duplo clique para adicionar FV";
const char* const kHintOutside = "Dê preferência aos duplos cliques nas variáveis ao invés de digitá-las";
} // namespace

TForm_modelo::TForm_modelo(Interaction& ui, AnalysisState& state, CurrentTable& table, QWidget* parent)
    : QDialog(parent), ui_(ui), state_(state), table_(table) {
    setObjectName(QStringLiteral("Form_modelo"));
    setWindowTitle(QStringLiteral("TABELA DE ANÁLISE DE VARIÂNCIA"));
    setModal(true);

    Bt_Abrir = plainButton(QStringLiteral("Abrir arquivo"), this);
    Bt_FecharArq = plainButton(QStringLiteral("Fechar arquivo"), this);
    LB_Var = new QListWidget(this);
    LB_Var->setMouseTracking(true);
    LB_Var->installEventFilter(this);
    Lb_Dica = new QLabel(QString::fromUtf8(kHintOutside), this);
    Lb_Dica->setWordWrap(true);

    Edit_FV = new QLineEdit(this);
    Edit_FV->installEventFilter(this);
    Bt_Vezes = plainButton(QStringLiteral("*"), this);
    Bt_AbreParenteses = plainButton(QStringLiteral("("), this);
    Bt_FechaParenteses = plainButton(QStringLiteral(")"), this);
    Bt_Erro = plainButton(QStringLiteral("erro="), this);
    for (QPushButton* b : {Bt_Vezes, Bt_AbreParenteses, Bt_FechaParenteses})
        b->setFixedWidth(32);
    Bt_Adicionar = plainButton(QStringLiteral("Adicionar"), this);
    Bt_Remover = plainButton(QStringLiteral("Remover"), this);
    Bt_Limpar = plainButton(QStringLiteral("Limpar"), this);
    LB_Anova = new QListWidget(this);
    Bt_Ajuda = plainButton(QStringLiteral("Ajuda"), this);
    Bt_fim = plainButton(QStringLiteral("Fim"), this);

    auto* variables = new QGroupBox(this);
    auto* variablesLayout = new QVBoxLayout(variables);
    auto* fileButtons = new QHBoxLayout;
    fileButtons->addWidget(Bt_Abrir);
    fileButtons->addWidget(Bt_FecharArq);
    variablesLayout->addLayout(fileButtons);
    variablesLayout->addWidget(LB_Var);
    variablesLayout->addWidget(Lb_Dica);

    auto* model = new QGroupBox(this);
    auto* modelLayout = new QVBoxLayout(model);
    // The entry box gets a row of its own so that long terms stay readable.
    modelLayout->addWidget(Edit_FV);
    auto* entry = new QHBoxLayout;
    entry->addWidget(Bt_Vezes);
    entry->addWidget(Bt_AbreParenteses);
    entry->addWidget(Bt_FechaParenteses);
    entry->addWidget(Bt_Erro);
    entry->addStretch(1);
    modelLayout->addLayout(entry);
    auto* lineButtons = new QHBoxLayout;
    lineButtons->addWidget(Bt_Adicionar);
    lineButtons->addWidget(Bt_Remover);
    lineButtons->addWidget(Bt_Limpar);
    modelLayout->addLayout(lineButtons);
    modelLayout->addWidget(LB_Anova);

    auto* columns = new QHBoxLayout;
    columns->addWidget(variables, 1);
    columns->addWidget(model, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(Bt_Ajuda);
    bottom->addWidget(Bt_fim);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(bottom);
    resize(640, 420);

    connect(Bt_Abrir, &QPushButton::clicked, this, &TForm_modelo::Bt_AbrirClick);
    connect(Bt_FecharArq, &QPushButton::clicked, this, &TForm_modelo::Bt_FecharArqClick);
    connect(LB_Var, &QListWidget::itemClicked, this, &TForm_modelo::LB_VarClick);
    connect(Bt_Vezes, &QPushButton::clicked, this, &TForm_modelo::Bt_VezesClick);
    connect(Bt_AbreParenteses, &QPushButton::clicked, this, &TForm_modelo::Bt_AbreParentesesClick);
    connect(Bt_FechaParenteses, &QPushButton::clicked, this, &TForm_modelo::Bt_FechaParentesesClick);
    connect(Bt_Erro, &QPushButton::clicked, this, &TForm_modelo::Bt_ErroClick);
    connect(Bt_Adicionar, &QPushButton::clicked, this, &TForm_modelo::Bt_AdicionarClick);
    connect(Edit_FV, &QLineEdit::returnPressed, this, &TForm_modelo::Bt_AdicionarClick);
    connect(Bt_Remover, &QPushButton::clicked, this, &TForm_modelo::Bt_RemoverClick);
    connect(Bt_Limpar, &QPushButton::clicked, this, &TForm_modelo::Bt_LimparClick);
    connect(Bt_Ajuda, &QPushButton::clicked, this, &TForm_modelo::Bt_AjudaClick);
    connect(Bt_fim, &QPushButton::clicked, this, &TForm_modelo::Bt_fimClick);
}

void TForm_modelo::activate(ReportDocument& report) {
    report_ = &report;
    state_.resetModel();
    LB_Anova->clear();
    Edit_FV->clear();
    // The table open in the data manager is the one analysed unless the user opens another.
    state_.tablePath = table_.isOpen() ? table_.table()->path() : std::string();
    fillVariables();
}

void TForm_modelo::fillVariables() {
    LB_Var->clear();
    state_.variables.clear();
    if (!table_.isOpen())
        return;
    const DataTable& table = *table_.table();
    for (int c = 0; c < table.columnCount(); ++c) {
        state_.variables.push_back(table.column(c).name);
        LB_Var->addItem(qtext(table.column(c).name));
    }
}

void TForm_modelo::Bt_AbrirClick() {
    // Cancelling the file dialog keeps the table that was open.
    table_.openWithDialog(ui_);
    if (table_.isOpen())
        state_.tablePath = table_.table()->path();
    fillVariables();
}

void TForm_modelo::Bt_FecharArqClick() {
    if (table_.isOpen())
        table_.close();
    else
        ui_.warning(anova_msg::kAlreadyClosed);
    if (!table_.isOpen())
        fillVariables();
}

void TForm_modelo::appendToEntry(const QString& text) {
    Edit_FV->setText(Edit_FV->text() + text);
    Edit_FV->setFocus();
}

void TForm_modelo::LB_VarClick(QListWidgetItem* item) {
    if (item)
        appendToEntry(item->text());
}

void TForm_modelo::Bt_VezesClick() {
    appendToEntry(QStringLiteral("*"));
}

void TForm_modelo::Bt_AbreParentesesClick() {
    appendToEntry(QStringLiteral("("));
}

void TForm_modelo::Bt_FechaParentesesClick() {
    appendToEntry(QStringLiteral(")"));
}

void TForm_modelo::Bt_ErroClick() {
    Edit_FV->setText(QStringLiteral("erro="));
    Edit_FV->setFocus();
}

void TForm_modelo::Bt_AdicionarClick() {
    const std::string text = Edit_FV->text().toStdString();
    if (!text.empty()) {
        // A refused line stays in the entry box for the user to correct.
        std::optional<std::string> refusal = addedLineFault(text, state_.typedLines(), state_.variables);
        if (!refusal)
            refusal = state_.addLine(text);
        if (refusal) {
            ui_.warning(*refusal);
            Edit_FV->setFocus();
            return;
        }
        LB_Anova->addItem(Edit_FV->text());
    }
    Edit_FV->clear();
    Edit_FV->setFocus();
}

void TForm_modelo::Bt_RemoverClick() {
    const int row = LB_Anova->currentRow();
    if (row < 0 || !LB_Anova->currentItem()->isSelected())
        return;
    state_.removeLine(row);
    delete LB_Anova->takeItem(row);
}

void TForm_modelo::Bt_LimparClick() {
    LB_Anova->clear();
    state_.clearLines();
}

void TForm_modelo::Bt_AjudaClick() {
    openAnovaHelp(QStringLiteral("modelo"), this);
}

void TForm_modelo::Bt_fimClick() {
    // The lines were judged when added, but the table may have changed since. A fault keeps the
    // dialog open with every line, for the user to correct.
    const std::vector<std::string> faults = modelCheckMessages(state_.typedLines(), state_.variables);
    for (const std::string& message : faults)
        ui_.warning(message);
    if (!faults.empty())
        return;
    if (!table_.isOpen())
        ui_.warning(anova_msg::kTableClosedWarning);
    if (ui_.question(anova_msg::kFinishQuestion, Buttons::YesNo, Answer::Yes) != Answer::Yes) {
        state_.abandoned = false;
        return;
    }
    state_.finishModel();
    Edit_FV->clear();
    if (report_)
        report_->append(std::string(anova_msg::kAnalysedFile) + "\r\n\r\n" + state_.tablePath + "\r\n\r\n");
    accept();
}

void TForm_modelo::Edit_FVEscape() {
    if (ui_.question(anova_msg::kAbandonAnavaQuestion, Buttons::YesNo, Answer::No) == Answer::Yes) {
        state_.abandoned = true;
        QDialog::reject();
    }
}

void TForm_modelo::reject() {
    if (state_.finished || state_.abandoned) {
        QDialog::reject();
        return;
    }
    const char* question =
        state_.lineCount() > 0 ? anova_msg::kAbandonAnalysisQuestion : anova_msg::kAbandonQuestion;
    if (ui_.question(question, Buttons::OkCancel, Answer::Cancel) == Answer::Ok) {
        state_.abandoned = true;
        QDialog::reject();
    }
}

bool TForm_modelo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit_FV && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        Edit_FVEscape();
        return true;
    }
    if (watched == LB_Var && event->type() == QEvent::Enter)
        Lb_Dica->setText(QString::fromUtf8(kHintInside));
    else if (watched == LB_Var && event->type() == QEvent::Leave)
        Lb_Dica->setText(QString::fromUtf8(kHintOutside));
    return QDialog::eventFilter(watched, event);
}

} // namespace kolpex
