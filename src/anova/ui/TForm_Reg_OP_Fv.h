#pragma once

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace kolpex {

class Interaction;

// "Modelos de Regressão": the regressors (1 to 10 of 24) of one regression option.
class TForm_Reg_OP_Fv : public QDialog {
    Q_OBJECT

public:
    explicit TForm_Reg_OP_Fv(Interaction& ui, QWidget* parent = nullptr);

    // Shows the source of variation and the option number (1-based) with every box cleared; "Ok"
    // writes the checked codes, in increasing order, into `terms`.
    void activate(const std::string& lineText, int optionNumber, std::vector<int>& terms);

    QLabel* Lb_NomeFV;
    QLabel* Lb_NumOpcao;
    QGroupBox* GB_Modelo;
    std::array<QCheckBox*, 24> CB_Regressor; // by code: CB_Regressor[code - 1]
    QPushButton* Bt_Ok;

public Q_SLOTS:
    void Bt_OkClick();

    // The regression needs a model: closing the dialog is the same as "Ok".
    void reject() override;

private:
    Interaction& ui_;
    std::vector<int>* terms_ = nullptr;
};

} // namespace kolpex
