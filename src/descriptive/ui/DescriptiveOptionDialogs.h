#pragma once
// The small dialogs the descriptive-statistics dialog opens for its options and modes. Each keeps
// its choices between analyses; the analysis reads them when it starts.

#include "descriptive/DescriptiveSettings.h"

#include <QDialog>

#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kolpex {

class CurrentTable;
class Interaction;

// "Teste de hipótese H0: M = m0": m0, the tests and the alternative.
class TTestMu_Mu0 : public QDialog {
    Q_OBJECT
public:
    explicit TTestMu_Mu0(Interaction& ui, QWidget* parent = nullptr);
    // m0 as read by the last "Finalizar" (0 before any), and as it was typed then. "Finalizar" closes
    // only on a number, and otherwise says so and keeps the text for correcting.
    Extended m0() const { return m0_; }
    const std::string& m0Text() const { return m0Text_; }
    // Copies the tests and the alternative into the settings.
    void readChoices(DescriptiveSettings& o) const;

    QLineEdit* MoEd;
    QCheckBox *Teste_t, *Teste_W, *Teste_Sinal;
    QRadioButton *Bilateral, *unimaior, *unimenor;
    QPushButton* Finalizar;

private:
    void FinalizarClick();

    Interaction& ui_;
    Extended m0_ = 0;
    std::string m0Text_ = "0";
};

// "Opções do método de percentis": one of the five definitions and the step of the grid.
class TPct_opt : public QDialog {
    Q_OBJECT
public:
    explicit TPct_opt(QWidget* parent = nullptr);
    int method() const;
    int steps() const; // grid points: 20, 40 or 100

    QRadioButton *Metodo_1, *Metodo_2, *Metodo_3, *Metodo_4, *Metodo_5;
    QRadioButton *de5, *de25, *de1;
    QPushButton* Finalizar;
};

// "Distibruição freqüências": how many classes, and whether the histogram shows the normal curve.
class TDist_Freq : public QDialog {
    Q_OBJECT
public:
    TDist_Freq(Interaction& ui, QWidget* parent = nullptr);
    void readChoices(DescriptiveSettings& o) const;
    // The class count as typed when it was last accepted.
    const std::string& manualClassesText() const { return manualClassesText_; }
    // Every showing starts from the empirical rule.
    void FormActivate();

    QRadioButton *MEMP, *Scott, *K_manual;
    QCheckBox* Normal;
    QPushButton* Finalizar;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The class count is asked for as soon as the manual rule is chosen.
    void K_manualClick();

    Interaction& ui_;
    Extended manualClasses_ = 0;
    std::string manualClassesText_;
};

// "Escolha a variável para fazer análise pelos seus níveis": the classification column.
class TEscolhaVar : public QDialog {
    Q_OBJECT
public:
    TEscolhaVar(const CurrentTable& table, QWidget* parent = nullptr);
    // The column chosen at the last "Finalizar" (the first column before any).
    int byVariable() const { return byVariable_; }
    // Lists the current table's columns, the first one selected.
    void FormActivate();

    QComboBox* ByVar;
    QPushButton* Finalizar;

protected:
    void showEvent(QShowEvent* event) override;

private:
    const CurrentTable& table_;
    int byVariable_ = 0;
};

// "Selecione as observações inicial e final": the rows analysed.
class TObsSel : public QDialog {
    Q_OBJECT
public:
    TObsSel(Interaction& ui, const CurrentTable& table, QWidget* parent = nullptr);
    // The range set at the last "Finalizar"; none before any.
    const std::optional<RowRange>& range() const { return range_; }
    // Offers the whole table: 1 to its row count.
    void FormActivate();

    QLineEdit *ObsI, *ObsF;
    QPushButton* Finalizar;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::int64_t rowCount() const;

    Interaction& ui_;
    const CurrentTable& table_;
    std::optional<RowRange> range_;
};

} // namespace kolpex
