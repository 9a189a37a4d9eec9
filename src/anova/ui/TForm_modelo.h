#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace kolpex {

class AnalysisState;
class CurrentTable;
class Interaction;
class ReportDocument;

// "TABELA DE ANÁLISE DE VARIÂNCIA": the user opens the table (or keeps the one open) and types the
// sources of variation, one per line, each judged as it is added; "Fim" checks them again and makes
// them the model of the analysis state.
class TForm_modelo : public QDialog {
    Q_OBJECT

public:
    TForm_modelo(Interaction& ui, AnalysisState& state, CurrentTable& table, QWidget* parent = nullptr);

    // What the chain does each time it opens the dialog: the model starts empty, the variable list
    // holds the columns of the table already open (none when no table is), and the flags clear.
    // "Fim" writes the analysed file's name into `report`.
    void activate(ReportDocument& report);

    QPushButton* Bt_Abrir;
    QPushButton* Bt_FecharArq;
    QListWidget* LB_Var;
    QLabel* Lb_Dica;
    QLineEdit* Edit_FV;
    QPushButton* Bt_Vezes;
    QPushButton* Bt_AbreParenteses;
    QPushButton* Bt_FechaParenteses;
    QPushButton* Bt_Erro;
    QPushButton* Bt_Adicionar;
    QPushButton* Bt_Remover;
    QPushButton* Bt_Limpar;
    QListWidget* LB_Anova;
    QPushButton* Bt_Ajuda;
    QPushButton* Bt_fim;

public Q_SLOTS:
    void Bt_AbrirClick();
    void Bt_FecharArqClick();
    void LB_VarClick(QListWidgetItem* item);
    void Bt_VezesClick();
    void Bt_AbreParentesesClick();
    void Bt_FechaParentesesClick();
    void Bt_ErroClick();
    void Bt_AdicionarClick();
    void Bt_RemoverClick();
    void Bt_LimparClick();
    void Bt_AjudaClick();
    void Bt_fimClick();
    void Edit_FVEscape();

    // Closing by the title bar or Esc outside the entry box: the abandon question first.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void appendToEntry(const QString& text);
    void fillVariables();

    Interaction& ui_;
    AnalysisState& state_;
    CurrentTable& table_;
    ReportDocument* report_ = nullptr;
};

} // namespace kolpex
