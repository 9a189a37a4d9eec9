#pragma once

#include "data/CurrentTable.h"
#include "estimation/HypothesisTest.h"
#include "estimation/KeyboardEstimation.h"
#include "shell/ui/ReportingDialog.h"

#include <QDialog>
#include <QJsonArray>

#include <array>

class QButtonGroup;
class QGroupBox;
class QJsonObject;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kolpex {

// "Estimação de parâmetros": the parameter and where the data come from.
class TForm_Est_Par1 : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Est_Par1(QWidget* parent = nullptr);
    EstimationParameter parameter() const;

    QGroupBox* Gb_Parametro;
    QRadioButton *Rd_Med, *Rd_P, *Rd_var, *Rd_S, *Rd_Cv, *Rd_difmed;
    QRadioButton *Rd_Teclado, *Rd_Arq;
    QPushButton* Bt_Ok;
public Q_SLOTS:
    void Rd_TecladoClick();
    void Rd_ArqClick();
};

// "Estimação": the keyboard boxes of the chosen parameter.
class TForm_est_par2 : public ReportingDialog {
    Q_OBJECT
public:
    TForm_est_par2(Interaction& ui, ReportDocument& startup, QWidget* parent = nullptr);
    EstimationParameter parameter = EstimationParameter::Mean;
    std::array<QLabel*, 7> labels{};
    QLineEdit *Ed_par1, *Ed_par2, *Ed_Par3, *Ed_par4, *Ed_par5, *Ed_par6, *Ed_par7;
    QPushButton *Bt_Cal_rel, *Bt_Ok;
    void FormActivate();
    std::array<QLineEdit*, 7> boxes() const {
        return {Ed_par1, Ed_par2, Ed_Par3, Ed_par4, Ed_par5, Ed_par6, Ed_par7};
    }
    // The "Calcular" clicks since FormActivate that reached the report, as the analysis file lists
    // them: each names every box of the parameter; a refused click wrote nothing and is left out.
    QJsonArray steps;
public Q_SLOTS:
    void Bt_Cal_relClick();
    void Bt_OkClick();
};

// "Estimação de parâmetros" (from a file): the option and the significance level.
class TForm_Est_Par4 : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Est_Par4(Interaction& ui, QWidget* parent = nullptr);
    QRadioButton *Rd_MCVSa3, *Rd_difmed;
    QLineEdit* Ed_Alpha;
    QPushButton* Btn_Ok;
public Q_SLOTS:
    // Closes only on a usable level; otherwise names the box and keeps the text.
    void Btn_OkClick();

private:
    Interaction& ui_;
};

// "Estatísitcas descritivas": the variables to analyse.
class TForm_Est_Desc1 : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Est_Desc1(QWidget* parent = nullptr);
    QListWidget* LstBox_var_name;
    QLabel* Lb_Tamanho;
    QPushButton* Bt_Ok;
};

// "Estimação de diferenças de médias": the two-level classification column.
class TForm_Sel_VarClass : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Sel_VarClass(QWidget* parent = nullptr);
    QListWidget* LstBox_var_name;
    QPushButton* Bt_Ok;
};

// "Decisão estatística": the parameter to test.
class TForm_Teste_Hipo1 : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Teste_Hipo1(QWidget* parent = nullptr);
    HypothesisParameter parameter() const;
    QRadioButton *Rd_Med, *Rd_P, *Rd_var, *Rd_difmed;
    QPushButton* Bt_Sair_H;
public Q_SLOTS:
    void Bt_Sair_HClick() { accept(); }
};

// "Testes de hipóteses": the boxes of the parameter and the hypothesised value.
class TForm_Teste_Hipo2 : public ReportingDialog {
    Q_OBJECT
public:
    TForm_Teste_Hipo2(Interaction& ui, ReportDocument& startup, QWidget* parent = nullptr);
    HypothesisParameter parameter = HypothesisParameter::Mean;
    std::array<QLabel*, 7> labels{};
    QLineEdit *P1, *P2, *P3, *P4, *P5, *P6, *P7;
    QLabel* Lb_Hip;
    QLineEdit* Ed_Hip;
    QPushButton *Bt_Cal_rel, *Bt_OK;
    void FormActivate();
    std::array<QLineEdit*, 7> boxes() const { return {P1, P2, P3, P4, P5, P6, P7}; }
    // As the estimation dialog's, with the hypothesised value.
    QJsonArray steps;
public Q_SLOTS:
    void Bt_Cal_relClick();
    void Bt_OKClick();
};

// The "E&stimação" command after its prologue: the entry dialog, then the keyboard dialog or the
// file path (close the current table, open one with the dialog, choose columns). Returns true when
// text reached the current report window, which the main window then shows; `analysisFile`, when
// given, then receives the analysis file that reruns it.
bool showEstimation(QWidget* parent, Interaction& ui, ReportDocument& startup, ReportDocument& current,
                    CurrentTable& table, QJsonObject* analysisFile = nullptr);

// The "&Testes de hipóteses" command after its prologue. Returns true when "Relatório" moved the
// text into the current report window, which the main window then shows; `analysisFile` as above.
bool showHypothesisTests(QWidget* parent, Interaction& ui, ReportDocument& startup, ReportDocument& current,
                         QJsonObject* analysisFile = nullptr);

} // namespace kolpex
