#include "data/ui/TGraphForm.h"

#include "core/Interaction.h"
#include "data/AnalysisFileNames.h"
#include "data/CurrentTable.h"
#include "data/ExportCommands.h"
#include "data/ImportCommands.h"
#include "data/StructureCommands.h"
#include "data/TextExport.h"
#include "data/ui/DataGrid.h"
#include "data/ui/DataTableModel.h"
#include "data/ui/TForm_campos.h"
#include "data/ui/TForm_nomes.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenuBar>
#include <QVBoxLayout>

#include <filesystem>
#include <set>

namespace kolpex {

namespace {
constexpr const char* kDeleteModeInfo = "Tecle <Ctrl Del> para deletar registros e desative o processo "
                                        "quando acabar\r Para retomar o processo de "
                                        "edição";
constexpr const char* kEditModeAgain = "Você está novamente no modo de edição!";

QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The format is always named: the menu item chose it, whatever the file's extension says.
QJsonObject importFile(ImportFormat format, const ImportRun& run) {
    QJsonObject file{
        {QStringLiteral("analysis"), QStringLiteral("importar")},
        {QStringLiteral("input"), text(run.source)},
        {QStringLiteral("format"), text(importFormatName(format))},
        {QStringLiteral("output"), text(run.target)},
    };
    if (run.sheet)
        file.insert(QStringLiteral("sheet"), text(*run.sheet));
    return file;
}

QJsonObject exportFile(ExportFormat format, const ExportRun& run) {
    QJsonObject file{
        {QStringLiteral("analysis"), QStringLiteral("exportar")},
        {QStringLiteral("table"), text(run.table)},
        {QStringLiteral("format"), text(exportFormatName(format))},
        {QStringLiteral("output"), text(run.target)},
    };
    // The person agreed to replace the file; a rerun replaces it the same way.
    if (run.replaced)
        file.insert(QStringLiteral("answers"), QJsonObject{{text(kExportExists), QStringLiteral("yes")}});
    return file;
}
} // namespace

TGraphForm::TGraphForm(CurrentTable& current, Interaction& ui, QWidget* parent)
    : QDialog(parent), current_(current), ui_(ui) {
    setObjectName(QStringLiteral("GraphForm"));
    setWindowTitle(QStringLiteral("Arquivos"));
    resize(640, 420);

    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    model_ = new DataTableModel(this);
    DBGrid1->setModel(model_);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGrid1->setShowGrid(true);

    Form_nomes = new TForm_nomes(current_, ui_, this);
    Form_campos = new TForm_campos(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    MainMenu1 = new QMenuBar(this);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(DBGrid1);
    buildMenus();

    connect(DBGrid1, &DataGrid::deleteRequested, this, &TGraphForm::DBGrid1DeleteRecords);
    connect(DBGrid1, &DataGrid::insertRequested, this, &TGraphForm::Inserir1Click);
    connect(DBGrid1, &DataGrid::copyRequested, this, &TGraphForm::DBGrid1Copy);
    connect(DBGrid1, &DataGrid::pasteRequested, this, &TGraphForm::DBGrid1Paste);
    connect(DBGrid1, &DataGrid::undoRequested, this, &TGraphForm::DBGrid1Undo);
    connect(
        model_, &DataTableModel::editRefused, this,
        [this](const QString& m) { ui_.warning(m.toStdString()); }, Qt::QueuedConnection);
    connect(
        model_, &DataTableModel::textCut, this, [this](const QString& m) { ui_.warning(m.toStdString()); },
        Qt::QueuedConnection);
    connect(
        model_, &DataTableModel::tableError, this, [this](const QString& m) { ui_.error(m.toStdString()); },
        Qt::QueuedConnection);
    setGridMode(GridMode::Browsing);
}

TGraphForm::~TGraphForm() = default;

void TGraphForm::buildMenus() {
    QMenu* arquivo = MainMenu1->addMenu(QStringLiteral("&Arquivo"));
    Abrir1 = arquivo->addAction(QStringLiteral("&Abrir"), this, &TGraphForm::Abrir1Click);
    Criar1 = arquivo->addAction(QStringLiteral("&Criar"), this, &TGraphForm::Criar1Click);
    Fechar1 = arquivo->addAction(QStringLiteral("&Fechar"), this, &TGraphForm::Fechar1Click);
    Deletar1 = arquivo->addAction(QStringLiteral("&Deletar"), this, &TGraphForm::Deletar1Click);
    Sair1 = arquivo->addAction(QStringLiteral("&Sair"), this, &TGraphForm::Sair1Click);

    // The text import and export keep their own items; CSV and Excel files sit beside them.
    QMenu* importar = MainMenu1->addMenu(QStringLiteral("&Importar"));
    ImportarTexto1 =
        importar->addAction(QStringLiteral("Arquivo &texto (ASCII)"), this, &TGraphForm::ImportarTexto1Click);
    ImportarCSV1 = importar->addAction(QStringLiteral("Arquivo &CSV"), this, &TGraphForm::ImportarCSV1Click);
    ImportarXlsx1 =
        importar->addAction(QStringLiteral("Planilha &Excel (.xlsx)"), this, &TGraphForm::ImportarXlsx1Click);
    QMenu* exportar = MainMenu1->addMenu(QStringLiteral("&Exportar"));
    ExportarTexto1 =
        exportar->addAction(QStringLiteral("Arquivo &texto (ASCII)"), this, &TGraphForm::ExportarTexto1Click);
    ExportarCSV1 = exportar->addAction(QStringLiteral("Arquivo &CSV"), this, &TGraphForm::ExportarCSV1Click);

    QMenu* registros = MainMenu1->addMenu(QStringLiteral("&Registros"));
    Deletar2 = registros->addAction(QStringLiteral("&Deletar"), this, &TGraphForm::Deletar2Click);
    Desativar1 = registros->addAction(QStringLiteral("D&esativar"), this, &TGraphForm::Desativar1Click);
    Desativar1->setVisible(false);
    Inserir1 = registros->addAction(QStringLiteral("&Inserir registro"), this, &TGraphForm::Inserir1Click);

    QMenu* campos = MainMenu1->addMenu(QStringLiteral("&Campos"));
    Acrescentar1 = campos->addAction(QStringLiteral("&Acrescentar"), this, &TGraphForm::Acrescentar1Click);
    Deletar3 = campos->addAction(QStringLiteral("&Deletar"), this, &TGraphForm::Deletar3Click);
    Renomear1 = campos->addAction(QStringLiteral("&Renomear"), this, &TGraphForm::Renomear1Click);
}

void TGraphForm::setGridMode(GridMode mode) {
    mode_ = mode;
    const bool editing = mode == GridMode::Edit || mode == GridMode::EditAfterDelete;
    const QModelIndex was = DBGrid1->currentIndex();
    model_->setEditable(editing); // may reset the model, and with it the cursor
    if (!DBGrid1->currentIndex().isValid() && model_->rowCount() > 0 && model_->columnCount() > 0)
        DBGrid1->setCurrentIndex(
            model_->index(was.isValid() ? std::min(was.row(), model_->rowCount() - 1) : 0,
                          was.isValid() ? was.column() : 0));
    switch (mode) {
    case GridMode::Browsing:
        DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
        DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
        DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
        break;
    case GridMode::Delete:
        DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
        DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
        DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
        break;
    case GridMode::Edit:
    case GridMode::EditAfterDelete:
        DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
        DBGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
        // Not on becoming current: opening a table, or moving through it, starts no edit that a
        // stray key would then change.
        DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                 QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
        break;
    }
    // The selection of the mode before (whole rows) must not stay behind for a Ctrl+Del to act on.
    if (const QModelIndex at = DBGrid1->currentIndex(); at.isValid())
        DBGrid1->selectionModel()->select(at,
                                          QItemSelectionModel::ClearAndSelect |
                                              (DBGrid1->selectionBehavior() == QAbstractItemView::SelectRows
                                                   ? QItemSelectionModel::Rows
                                                   : QItemSelectionModel::NoUpdate));
}

void TGraphForm::showTable() {
    model_->setTable(current_.table());
    // The title names the table being edited.
    setWindowTitle(
        current_.isOpen()
            ? QStringLiteral("Arquivos - ") +
                  QString::fromStdString(std::filesystem::path(current_.table()->path()).filename().string())
            : QStringLiteral("Arquivos"));
    if (model_->rowCount() > 0 && model_->columnCount() > 0)
        DBGrid1->setCurrentIndex(model_->index(0, 0));
    DBGrid1->scrollToTop();
}

template <typename F> void TGraphForm::runCommand(F&& command) {
    DBGrid1->postPendingEdit();
    // The model lets go of the table first: a command may close or replace it.
    model_->setTable(nullptr);
    command();
    showTable();
}

void TGraphForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Analyses may have closed or replaced the current table while the window was hidden.
    showTable();
}

void TGraphForm::hideEvent(QHideEvent* event) {
    DBGrid1->postPendingEdit();
    model_->setTable(nullptr);
    QDialog::hideEvent(event);
}

void TGraphForm::Abrir1Click() {
    runCommand([this] {
        current_.close();
        current_.openWithDialog(ui_);
    });
    setGridMode(GridMode::Edit);
}

void TGraphForm::Criar1Click() {
    runCommand([this] { criarTabela(current_, ui_); });
    setGridMode(GridMode::Edit);
}

void TGraphForm::Fechar1Click() {
    runCommand([this] { current_.close(); });
}

void TGraphForm::Deletar1Click() {
    runCommand([this] { deletarArquivo(current_, ui_); });
}

void TGraphForm::Sair1Click() {
    DBGrid1->postPendingEdit();
    accept();
}

void TGraphForm::ImportarTexto1Click() {
    runCommand([this] {
        ImportRun run;
        if (importarTexto(current_, ui_, &run))
            Q_EMIT analysisRan(importFile(ImportFormat::Text, run));
    });
}

void TGraphForm::ImportarCSV1Click() {
    runCommand([this] {
        ImportRun run;
        if (importarCsv(current_, ui_, &run))
            Q_EMIT analysisRan(importFile(ImportFormat::Csv, run));
    });
}

void TGraphForm::ImportarXlsx1Click() {
    runCommand([this] {
        ImportRun run;
        if (importarXlsx(current_, ui_, &run))
            Q_EMIT analysisRan(importFile(ImportFormat::Xlsx, run));
    });
}

void TGraphForm::ExportarTexto1Click() {
    runCommand([this] {
        ExportRun run;
        if (exportarTexto(current_, ui_, &run))
            Q_EMIT analysisRan(exportFile(ExportFormat::Text, run));
    });
}

void TGraphForm::ExportarCSV1Click() {
    runCommand([this] {
        ExportRun run;
        if (exportarCsv(current_, ui_, &run))
            Q_EMIT analysisRan(exportFile(ExportFormat::Csv, run));
    });
}

void TGraphForm::Deletar2Click() {
    if (!current_.isOpen())
        return;
    DBGrid1->postPendingEdit();
    ui_.information(kDeleteModeInfo);
    Deletar2->setVisible(false);
    Desativar1->setVisible(true);
    setGridMode(GridMode::Delete);
}

void TGraphForm::Desativar1Click() {
    if (!current_.isOpen())
        return;
    ui_.information(kEditModeAgain);
    Deletar2->setVisible(true);
    Desativar1->setVisible(false);
    setGridMode(GridMode::EditAfterDelete);
}

void TGraphForm::Inserir1Click() {
    if (!current_.isOpen() || !model_->isEditable() || current_.table()->isReadOnly())
        return;
    DBGrid1->postPendingEdit();
    const QModelIndex at = DBGrid1->currentIndex();
    const int row = at.isValid() ? at.row() : 0;
    model_->insertRecord(row);
    DBGrid1->setCurrentIndex(model_->index(row, at.isValid() ? at.column() : 0));
}

void TGraphForm::Acrescentar1Click() {
    runCommand([this] { acrescentarCampos(current_, ui_); });
}

void TGraphForm::Deletar3Click() {
    runCommand([this] {
        deletarCampo(current_, ui_,
                     [this](const std::vector<std::string>& names) { return Form_campos->choose(names); });
    });
    setGridMode(GridMode::Edit);
}

void TGraphForm::Renomear1Click() {
    if (!current_.isOpen()) {
        ui_.warning(kTableNotActive);
        return;
    }
    runCommand([this] { Form_nomes->exec(); });
}

void TGraphForm::DBGrid1DeleteRecords() {
    if (!current_.isOpen() || mode_ == GridMode::Browsing)
        return;
    std::set<std::int64_t> rows;
    if (mode_ == GridMode::Delete) {
        for (const QModelIndex& i : DBGrid1->selectionModel()->selectedRows())
            rows.insert(i.row());
    } else {
        DBGrid1->postPendingEdit();
        // Whole columns selected (their titles clicked): the columns go, not every record.
        std::vector<int> columns;
        for (const QModelIndex& i : DBGrid1->selectionModel()->selectedColumns())
            columns.push_back(i.column());
        if (!columns.empty()) {
            runCommand([&] { deletarCamposSelecionados(current_, ui_, columns); });
            return;
        }
        // Every record the selection touches, else the current one.
        for (const QModelIndex& i : DBGrid1->selectionModel()->selectedIndexes())
            rows.insert(i.row());
        if (rows.empty() && DBGrid1->currentIndex().isValid())
            rows.insert(DBGrid1->currentIndex().row());
    }
    const std::int64_t records = current_.table()->rowCount();
    for (auto it = rows.begin(); it != rows.end();)
        it = *it >= records ? rows.erase(it) : std::next(it); // the new-record row holds no record
    if (rows.empty())
        return;
    // Every deletion is confirmed: a record deleted by a stray key would be lost.
    const std::string question =
        rows.size() == 1 ? std::string("Deletar o registro selecionado?")
                         : "Deletar os " + std::to_string(rows.size()) + " registros selecionados?";
    if (ui_.question(question, Buttons::YesNo, Answer::No) != Answer::Yes)
        return;
    model_->deleteRecords(std::vector<std::int64_t>(rows.begin(), rows.end()));
}

void TGraphForm::DBGrid1Copy() {
    const QModelIndexList selected = DBGrid1->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    int top = selected.front().row(), bottom = top, left = selected.front().column(), right = left;
    for (const QModelIndex& i : selected) {
        top = std::min(top, i.row());
        bottom = std::max(bottom, i.row());
        left = std::min(left, i.column());
        right = std::max(right, i.column());
    }
    QApplication::clipboard()->setText(model_->copyBlock(top, left, bottom - top + 1, right - left + 1));
}

void TGraphForm::DBGrid1Paste() {
    if (!model_->isEditable() || !current_.isOpen())
        return;
    const QModelIndex at = DBGrid1->currentIndex();
    if (!at.isValid())
        return;
    DBGrid1->postPendingEdit();
    const QString message = model_->pasteBlock(at.row(), at.column(), QApplication::clipboard()->text());
    if (!message.isEmpty())
        ui_.warning(message.toStdString());
    DBGrid1->setCurrentIndex(model_->index(at.row(), at.column()));
}

void TGraphForm::DBGrid1Undo() {
    if (!model_->isEditable())
        return;
    DBGrid1->postPendingEdit();
    const QModelIndex at = DBGrid1->currentIndex();
    model_->undo();
    if (at.isValid())
        DBGrid1->setCurrentIndex(model_->index(std::min(at.row(), model_->rowCount() - 1), at.column()));
}

} // namespace kolpex
