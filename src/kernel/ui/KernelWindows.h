#pragma once

#include "kernel/KernelAnalysis.h"
#include "shell/ui/ChartWindow.h"

#include <QDialog>
#include <QJsonObject>

#include <cstdint>
#include <optional>
#include <string>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QLineSeries;
class QPushButton;
class QRadioButton;

namespace kolpex {

class CurrentTable;
class Interaction;
class Trelat;

// The choice of kernel and bandwidth rule.
class TH_K_F : public QDialog {
    Q_OBJECT

public:
    TH_K_F(KernelSettings& settings, QWidget* parent = nullptr);

    QRadioButton* RB_Kernel[5];
    QRadioButton* RB_H[4];
    QPushButton* Bt_Ok;

public Q_SLOTS:
    void Bt_OkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    KernelSettings& settings_;
};

class TKern_form1;

// The chart of the estimate, with the commands that change it.
class TKern_densit : public ChartWindow {
    Q_OBJECT

public:
    TKern_densit(TKern_form1& owner, QWidget* parent = nullptr);

    // Draws the current estimate and shows the h used.
    void showEstimate();

    // The curve drawn; every redraw makes a new one.
    QLineSeries* Series() const;
    QLineEdit* hesc;
    QLineEdit* n_pont;
    QPushButton* Bt_EscolhaHK;
    QComboBox* Variaveis;
    QPushButton* Bt_Variavel;
    QPushButton* Bt_IncrementoY;
    QPushButton* Bt_Rotacionar;
    QPushButton* Bt_Copiar;
    QPushButton* Bt_Legenda;
    QPushButton* Bt_Titulo;
    QPushButton* Bt_Salvar;

public Q_SLOTS:
    void hescKeyPress();
    void n_pontKeyPress();
    void Bt_EscolhaHKClick();
    void Bt_VariavelClick();
    void Bt_IncrementoYClick();
    void Bt_RotacionarClick();
    void Bt_CopiarClick();
    void Bt_LegendaClick();
    void Bt_TituloClick();
    void Bt_SalvarClick();

private:
    TKern_form1& owner_;
    double yTick_ = 0;
};

// The entry dialog of the kernel density estimator.
class TKern_form1 : public QDialog {
    Q_OBJECT

public:
    TKern_form1(Interaction& ui, CurrentTable& table, Trelat& trelat, QWidget* parent = nullptr);

    QLabel* LB_Dica;
    QPushButton* Bt_Abrir;
    QComboBox* VarArq;
    QLabel* LB_Tipo;
    QPushButton* Bt_Analisar;
    QPushButton* Bt_Finalizar;

    TH_K_F* choice() { return choice_; }
    TKern_densit* chart() { return chart_; }
    KernelSettings& settings() { return settings_; }
    const Matrizes& estimate() const { return estimate_; }
    Interaction& interaction() { return ui_; }

    // Reads the data vector of the chosen column; false (after its message) when it cannot be estimated.
    bool readData(int column);
    // Computes the estimate with the current settings; false (after its message) when it failed.
    bool recompute();
    // The texts of the chart window's boxes when they were taken, for the analysis file.
    void takeTypedH(const QString& text) { hText_ = text.toStdString(); }
    void takeTypedPoints(const QString& text) { pointsText_ = text.toStdString(); }

Q_SIGNALS:
    // An analysis ended with its estimate: the analysis file that repeats it, and what the file cannot
    // repeat of the report (empty when nothing).
    void analysisRan(const QJsonObject& analysisFile, const QString& warning);

public Q_SLOTS:
    void Bt_AbrirClick();
    void Bt_AnalisarClick();
    void Bt_FinalizarClick();
    void VarArqChange();

protected:
    void done(int result) override;

private:
    void emitAnalysisFile(bool printed);

    Interaction& ui_;
    CurrentTable& table_;
    Trelat& trelat_;
    KernelSettings settings_;
    Matrizes data_;
    Matrizes estimate_;
    // What the analysis file needs of the data vector in use: its column and its left-out cells; and
    // the left-out notes written since the title.
    int dataColumn_ = -1;
    std::int64_t leftOut_ = 0;
    int notesWritten_ = 0;
    std::string hText_;
    std::string pointsText_ = std::to_string(kernel_text::kPontosAposAbrir);
    // What the estimate in use was computed with, restored when a new one fails.
    struct Shown {
        KernelSettings settings;
        std::string hText;
        std::string pointsText = std::to_string(kernel_text::kPontosAposAbrir);
        Matrizes data;
        int column = -1;
        std::int64_t leftOut = 0;
    } shown_;
    TH_K_F* choice_;
    TKern_densit* chart_;
};

} // namespace kolpex
