#pragma once

#include "descriptive/DescriptiveAnalysis.h"
#include "shell/ui/TFormNotaRich.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kolpex {

class TDist_Freq;
class TEscolhaVar;
class TKolpex1;
class TObsSel;
class TPct_opt;
class TTestMu_Mu0;

// Shows the histogram of one sample; may be empty, and then no chart is drawn.
using HistogramOpener = std::function<void(const HistogramRequest&)>;

// "Estatísticas descritivas": the user opens a table, chooses variables and options, and each
// "Analisar" writes its report into a new report window.
class TProcDesc : public QDialog {
    Q_OBJECT
public:
    TProcDesc(TKolpex1& main, HistogramOpener histogram, QWidget* parent = nullptr);

    // Each showing numbers its report windows from 1 again, and forgets a list of columns whose
    // table is no longer the current one.
    void FormActivate();

    // The choices as "Analisar" reads them now.
    DescriptiveSettings settings() const;
    // The report window the last "Analisar" opened.
    TFormNotaRich* lastReport() const { return lastReport_; }

    TTestMu_Mu0* meanTestDialog() const { return testMu_; }
    TPct_opt* percentileDialog() const { return pctOpt_; }
    TDist_Freq* classCountDialog() const { return distFreq_; }
    TEscolhaVar* byVariableDialog() const { return escolhaVar_; }
    TObsSel* rangeDialog() const { return obsSel_; }

    QPushButton* AbrArq;
    QListWidget* LstVarArq;
    QLabel* hint;
    QLineEdit *Edit1, *EdAlpha;
    QCheckBox *HistPolig, *TesteNormal, *Percentis, *TesteMuHo, *DistFreq;
    QRadioButton *ByVariavel, *ObsSelecionadas;
    QPushButton* Analisar;

public Q_SLOTS:
    void AbrArqClick();
    void AnalisarClick();

private:
    bool boxesRefused() const;
    // The histogram and the frequency table share one class-count dialog, asked for once.
    void frequencyOptionClicked(QCheckBox* box, QCheckBox* other);
    DescriptiveRequest request() const;
    // The listed columns belong to the current table (another command may have closed or replaced it).
    bool listIsCurrent() const;

    TKolpex1& main_;
    HistogramOpener histogram_;
    TTestMu_Mu0* testMu_;
    TPct_opt* pctOpt_;
    TDist_Freq* distFreq_;
    TEscolhaVar* escolhaVar_;
    TObsSel* obsSel_;
    const DataTable* listedTable_ = nullptr;
    QPointer<TFormNotaRich> lastReport_;
};

} // namespace kolpex
