#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kolpex {

class Interaction;

// "Escolha a forma que vai utilizar": a table already saved, or values typed now.
class TEscolhaForma : public QDialog {
    Q_OBJECT
public:
    explicit TEscolhaForma(QWidget* parent = nullptr);
    bool typed() const;

    QRadioButton *ArquivoPronto, *DigitarDados;
    QPushButton *OK, *Cancelar;
};

// "Estatísticas Descritivas": one sample typed value by value.
class TForm_Est_Desc : public QDialog {
    Q_OBJECT
public:
    TForm_Est_Desc(Interaction& ui, QWidget* parent = nullptr);

    // An empty list and box, and a count of 0.
    void reset();
    // The values in the order typed, as typed.
    std::vector<std::string> values() const;

    QListWidget* ListBox_Amost;
    QLineEdit* Edit_elmtos;
    QLabel* Label_n;
    QPushButton *Acrescentar, *Remover, *Finalizar;

public Q_SLOTS:
    void AcrescentarClick();
    void RemoverClick();
    void Edit_elmtosEnter();
    void FinalizarClick();

private:
    void add();
    void showCount();

    Interaction& ui_;
};

inline constexpr const char* kNotAReal = "O valor deve ser um número real!";
inline constexpr const char* kNotARealOrComma =
    "O valor deve ser um número real\r ou as decimais devem ser separadas por ponto!";

} // namespace kolpex
