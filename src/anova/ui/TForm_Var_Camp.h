#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kolpex {

struct ComplexVariance;
class Interaction;

// "Variâncias complexas": the orders of two error strata and the b and k of
// VC = [QMEa + b*QMEb] / k, for the comparisons of one option slot.
class TForm_Var_Camp : public QDialog {
    Q_OBJECT

public:
    explicit TForm_Var_Camp(Interaction& ui, QWidget* parent = nullptr);

    // The record "Ok" fills and the number of error strata the orders may name.
    void activate(ComplexVariance& record, int errorCount);

    QLabel* Lb_Titulo;
    QLabel* Lb_Formula;
    QLineEdit* Edit_b;
    QLineEdit* Edit_k;
    QLineEdit* Edit_QMEa;
    QLineEdit* Edit_QMEb;
    QLabel* Lb_NumErros;
    QPushButton* Bt_Ok;

public Q_SLOTS:
    void Bt_OkClick();

private:
    Interaction& ui_;
    ComplexVariance* record_ = nullptr;
    int errorCount_ = 1;
};

} // namespace kolpex
