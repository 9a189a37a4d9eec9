#pragma once

#include <QDialog>
#include <QJsonObject>

class QAction;
class QMenu;
class QMenuBar;

namespace kolpex {

class CurrentTable;
class DataGrid;
class DataTableModel;
class Interaction;
class TForm_campos;
class TForm_nomes;

// "Arquivos", the data-file manager: opens, creates, edits, imports, exports and deletes data tables
// and changes their columns. It owns the program's current table, which stays open after the window
// closes so that analyses can use it. An import or export done says so with the analysis file that
// repeats it.
class TGraphForm : public QDialog {
    Q_OBJECT

public:
    enum class GridMode { Browsing, Edit, Delete, EditAfterDelete };

    TGraphForm(CurrentTable& current, Interaction& ui, QWidget* parent = nullptr);
    ~TGraphForm() override;

    GridMode gridMode() const { return mode_; }
    DataGrid* grid() const { return DBGrid1; }
    DataTableModel* model() const { return model_; }
    TForm_nomes* renameDialog() const { return Form_nomes; }
    TForm_campos* deleteFieldDialog() const { return Form_campos; }

    QMenuBar* MainMenu1;
    QAction* Abrir1;
    QAction* Criar1;
    QAction* Fechar1;
    QAction* Deletar1;
    QAction* Sair1;
    QAction* ImportarTexto1;
    QAction* ImportarCSV1;
    QAction* ImportarXlsx1;
    QAction* ExportarTexto1;
    QAction* ExportarCSV1;
    QAction* Deletar2;   // "&Registros" > "&Deletar"
    QAction* Desativar1; // "&Registros" > "D&esativar"
    QAction* Inserir1;   // "&Registros" > "&Inserir registro"
    QAction* Acrescentar1;
    QAction* Deletar3; // "&Campos" > "&Deletar"
    QAction* Renomear1;

public Q_SLOTS:
    void Abrir1Click();
    void Criar1Click();
    void Fechar1Click();
    void Deletar1Click();
    void Sair1Click();
    void ImportarTexto1Click();
    void ImportarCSV1Click();
    void ImportarXlsx1Click();
    void ExportarTexto1Click();
    void ExportarCSV1Click();
    void Deletar2Click();
    void Desativar1Click();
    void Inserir1Click();
    void Acrescentar1Click();
    void Deletar3Click();
    void Renomear1Click();

    // The grid's keys.
    void DBGrid1DeleteRecords();
    void DBGrid1Copy();
    void DBGrid1Paste();
    void DBGrid1Undo();

Q_SIGNALS:
    void analysisRan(const QJsonObject& file);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildMenus();
    void setGridMode(GridMode mode);
    // Shows the current table afresh from its first record (after a command changed or replaced it).
    void showTable();
    // Posts the cell being edited and runs a command, then shows the table afresh.
    template <typename F> void runCommand(F&& command);

    CurrentTable& current_;
    Interaction& ui_;
    DataGrid* DBGrid1;
    DataTableModel* model_;
    TForm_nomes* Form_nomes;
    TForm_campos* Form_campos;
    GridMode mode_ = GridMode::Browsing;
};

} // namespace kolpex
