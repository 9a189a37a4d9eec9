#pragma once

#include "core/Interaction.h"

#include <QDialog>
#include <QRect>

#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kolpex {

// "Contrastes ": the coefficients of one contrast among the level means of a source of variation,
// typed one level at a time, each refused unless it is a number (decimal comma or point). "Novo
// contraste" closes it only for a valid contrast; "Finalizar" ends the contrasts of the slot, with
// the list shown when it is a contrast, refusing it (and staying open) when it is not.
class TCont : public QDialog {
    Q_OBJECT

public:
    TCont(Interaction& ui, QWidget* parent = nullptr);

    // Fills the lists for one run of the window, shows it modally and returns what it was closed with.
    ContrastEntry ask(const ContrastPrompt& prompt);

    QLabel* Lb1;
    QLabel* Lb2;
    QLabel* Lb3;
    QListWidget* LB_Niveis;
    QLabel* Lbl_nivel;
    QLineEdit* Ed_coef;
    QListWidget* LB_Coef;
    QPushButton* Bt_ac;
    QPushButton* Bt_rem;
    QPushButton* bt_limp;
    QPushButton* Novo_Cont;
    QPushButton* Finalizar;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Bt_acClick();
    void Bt_remClick();
    void bt_limpClick();
    void Novo_ContClick();
    void FinalizarClick();
    void showLevel(int index);
    // Whether `text` is a number; if not, says so naming `level` and keeps the entry for correction.
    bool acceptsNumber(const QString& text, const QString& level);
    std::vector<std::string> coefficients() const;

    Interaction& ui_;
    bool finished_ = false;
    std::optional<QRect> place_; // where the window was when it last closed (without its frame)
};

} // namespace kolpex
