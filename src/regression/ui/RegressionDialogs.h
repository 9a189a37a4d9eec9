#pragma once

#include "regression/LinearRegression.h"
#include "regression/ModelSelection.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace kolpex {

class CurrentTable;
class Interaction;

// "Modelo": the table, the model terms as typed and the responses. Shared by the regression and the
// model selection; the user opens the table each time the dialog is shown.
class TRL1 : public QDialog {
    Q_OBJECT

public:
    TRL1(Interaction& ui, CurrentTable& table, QWidget* parent = nullptr);

    // Empties the lists and the counter, as each showing does; after keepModel() the model list and
    // the term editor are kept for that showing (the table is opened again either way).
    void FormActivate();
    // The next showing keeps the model: the run it was asked for was refused or cancelled, and what
    // was typed must not be lost.
    void keepModel() { keepModel_ = true; }

    // Set when the dialog was closed without a model to fit; the caller then runs nothing.
    bool cancelled() const { return cancelled_; }
    std::vector<std::string> modelTerms() const;
    // Table columns of the chosen responses, in table order.
    std::vector<int> responses() const;
    int termCount() const { return termCount_; }
    // The model list as a selection leaves it: its final model, with the counter.
    void showModel(const std::vector<std::string>& terms);

    QPushButton* Bt_arq;
    QLabel* Lb_colunas;
    QListWidget* LsB_V_A;
    QLabel* Lb_termo;
    QLineEdit* Ed_Termo;
    QLabel* Lb_modelo;
    QListWidget* LB_modelo;
    QLabel* Lb_contador;
    QLabel* Lb_V_A;
    QListWidget* LB_V_A;
    QPushButton* Remover;
    QPushButton* Limpar;
    QPushButton* Ajustar;
    QPushButton* bt_help;

public Q_SLOTS:
    void Bt_arqClick();
    void LsB_V_AClick(QListWidgetItem* item);
    void Ed_TermoEnter();
    void RemoverClick();
    void LimparClick();
    void AjustarClick();
    void bt_helpClick();
    void reject() override;

private:
    void setTermCount(int count);
    // The message refusing the model or its responses, shown; false when "Ajustar" may close.
    bool refusesToFit();

    Interaction& ui_;
    CurrentTable& table_;
    int termCount_ = 0;
    bool cancelled_ = false;
    bool keepModel_ = false;
};

// "Opções": the optional blocks of the regression report. The boxes keep their state between uses.
class TRL3 : public QDialog {
    Q_OBJECT

public:
    explicit TRL3(QWidget* parent = nullptr);
    RegressionOptions options() const;

    QCheckBox *SqpI, *sqpII, *R2par, *xx, *xxi, *PR, *best;
    QPushButton* Continuar;
};

// "Opção de seleção": the method and its significance levels, as typed.
class TRL5 : public QDialog {
    Q_OBJECT

public:
    explicit TRL5(Interaction& ui, QWidget* parent = nullptr);

    // Backward again, with the levels it uses.
    void FormActivate();
    SelectionMethod method() const;
    // The levels as typed, quoted so in the decision lines.
    std::string entryLevel() const;
    std::string stayLevel() const;

    QRadioButton *rd_back, *rd_forw, *Rd_sw;
    QLabel *Lb_alfa_p, *Lb_alfa_e;
    QLineEdit *Ed_alfa_p, *Ed_alfa_e;
    QPushButton* Ok;

public Q_SLOTS:
    void rd_backClick();
    void rd_forwClick();
    void Rd_swClick();
    // Closes only when the levels the method uses are numbers from 0 to 1; otherwise names the box
    // and keeps what was typed.
    void OkClick();

private:
    void showLevels(bool stay, bool entry);

    Interaction& ui_;
};

} // namespace kolpex
