/*
 * The main dialog of the descriptive statistics: it opens a table, lists its columns, gathers the
 * options and runs the analysis. The option dialogs are children that live as long as this one, so
 * their choices last between runs and are read only when a request is built. The analysis writes
 * into the startup report, whose text is then moved to a new numbered window. listedTable_
 * remembers which table the list describes, and a list for another table is not analysed.
 */
#include "descriptive/ui/TProcDesc.h"

#include "core/Interaction.h"
#include "data/CurrentTable.h"
#include "descriptive/ui/DescriptiveAnalysisFile.h"
#include "descriptive/ui/DescriptiveOptionDialogs.h"
#include "shell/ui/TFormNotaRich.h"
#include "shell/ui/TKolpex1.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <string>

namespace kolpex {

TProcDesc::TProcDesc(TKolpex1& main, HistogramOpener histogram, QWidget* parent)
    : QDialog(parent), main_(main), histogram_(std::move(histogram)) {
    setWindowTitle(QStringLiteral("Estatísticas descritivas"));
    testMu_ = new TTestMu_Mu0(main.interaction(), this);
    pctOpt_ = new TPct_opt(this);
    distFreq_ = new TDist_Freq(main.interaction(), this);
    escolhaVar_ = new TEscolhaVar(main.currentTable(), this);
    obsSel_ = new TObsSel(main.interaction(), main.currentTable(), this);

    AbrArq = new QPushButton(QStringLiteral("Abrir arquivo"), this);
    LstVarArq = new QListWidget(this);
    LstVarArq->setSelectionMode(QAbstractItemView::ExtendedSelection);
    hint = new QLabel(QStringLiteral("Utilize o CTRL ou Shift para selecionar as variáveis"), this);
    Edit1 = new QLineEdit(QStringLiteral("12"), this);
    EdAlpha = new QLineEdit(QStringLiteral("0.05"), this);

    auto* options = new QGroupBox(QStringLiteral("Opções"), this);
    HistPolig = new QCheckBox(QStringLiteral("Histograma e polígono de freqüências"), options);
    TesteNormal = new QCheckBox(QStringLiteral("Teste de normalidade"), options);
    Percentis = new QCheckBox(QStringLiteral("Percentis"), options);
    TesteMuHo = new QCheckBox(QStringLiteral("Teste de hipótese para média"), options);
    DistFreq = new QCheckBox(QStringLiteral("Distribuição de freqüências"), options);
    auto* optionsLayout = new QVBoxLayout(options);
    for (QCheckBox* box : {HistPolig, TesteNormal, Percentis, TesteMuHo, DistFreq})
        optionsLayout->addWidget(box);

    // Sharing this parent makes the two radio buttons exclusive. Neither is checked at first,
    // which request() takes as no mode chosen.
    auto* modes = new QGroupBox(QStringLiteral("Escolha a opção apropriada (não necessário)"), this);
    ByVariavel = new QRadioButton(QStringLiteral("Marque aqui para escolher variável (por variável)"), modes);
    ObsSelecionadas = new QRadioButton(QStringLiteral("Observações selecionadas"), modes);
    auto* modesLayout = new QVBoxLayout(modes);
    modesLayout->addWidget(ByVariavel);
    modesLayout->addWidget(ObsSelecionadas);

    Analisar = new QPushButton(QStringLiteral("Analisar"), this);
    // Enter in a box must not start an analysis.
    for (QPushButton* b : {AbrArq, Analisar})
        b->setAutoDefault(false);

    connect(AbrArq, &QPushButton::clicked, this, &TProcDesc::AbrArqClick);
    connect(Analisar, &QPushButton::clicked, this, &TProcDesc::AnalisarClick);
    // clicked fires for the user's clicks but not for setChecked(), so checking the box from code
    // opens no dialog. Unchecking passes false and opens none either.
    connect(Percentis, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            pctOpt_->exec();
    });
    connect(TesteMuHo, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            testMu_->exec();
    });
    connect(DistFreq, &QCheckBox::clicked, this, [this] { frequencyOptionClicked(DistFreq, HistPolig); });
    connect(HistPolig, &QCheckBox::clicked, this, [this] { frequencyOptionClicked(HistPolig, DistFreq); });
    // A radio button emits clicked even when it is already checked, so clicking it again reopens
    // its dialog to change the choice.
    connect(ByVariavel, &QRadioButton::clicked, escolhaVar_, &QDialog::exec);
    connect(ObsSelecionadas, &QRadioButton::clicked, obsSel_, &QDialog::exec);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Número de casas decimais do resultado:"), Edit1);
    form->addRow(QStringLiteral("Alpha:"), EdAlpha);
    auto* left = new QVBoxLayout;
    left->addWidget(AbrArq);
    left->addWidget(LstVarArq);
    left->addWidget(hint);
    auto* right = new QVBoxLayout;
    right->addWidget(options);
    right->addWidget(modes);
    right->addLayout(form);
    right->addStretch();
    right->addWidget(Analisar);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right);
}

void TProcDesc::FormActivate() {
    if (!listIsCurrent()) {
        LstVarArq->clear();
        listedTable_ = nullptr;
    }
}

// Only the addresses are compared; listedTable_ is not dereferenced, since its table may already
// be gone.
bool TProcDesc::listIsCurrent() const {
    return listedTable_ && main_.currentTable().table() == listedTable_;
}

// Checking DistFreq first opens the class-count dialog; checking HistPolig after that does not, as
// DistFreq is already on. Once both are off, the next one checked asks again.
void TProcDesc::frequencyOptionClicked(QCheckBox* box, QCheckBox* other) {
    if (box->isChecked() && !other->isChecked())
        distFreq_->exec();
}

// The list and listedTable_ are reset before the file dialog opens, because the old table is
// closed by then. If openWithDialog returns false, the list stays empty and Analisar runs no
// analysis.
void TProcDesc::AbrArqClick() {
    main_.startupReport()->document().clear();
    LstVarArq->clear();
    CurrentTable& table = main_.currentTable();
    table.close();
    listedTable_ = nullptr;
    if (!table.openWithDialog(main_.interaction()))
        return;
    const DataTable& t = *table.table();
    listedTable_ = &t;
    // Items are added in column order, so a list row is also a column index; request() depends on
    // this, and sorting the list would break it.
    for (int c = 0; c < t.columnCount(); ++c)
        LstVarArq->addItem(QString::fromStdString(t.column(c).name));
}

DescriptiveSettings TProcDesc::settings() const {
    DescriptiveSettings o;
    o.decimals = reportDecimalsFromText(Edit1->text().toStdString());
    o.alpha = alphaFromText(EdAlpha->text().toStdString());
    o.percentiles = Percentis->isChecked();
    o.normality = TesteNormal->isChecked();
    o.meanTests = TesteMuHo->isChecked();
    o.frequencyTable = DistFreq->isChecked();
    o.histogram = HistPolig->isChecked();
    o.percentileMethod = pctOpt_->method();
    o.percentileSteps = pctOpt_->steps();
    testMu_->readChoices(o);
    distFreq_->readChoices(o);
    return o;
}

// Needs an open current table, as the pointer is dereferenced unchecked; AnalisarClick calls this
// only after listIsCurrent().
DescriptiveRequest TProcDesc::request() const {
    const DataTable& t = *main_.currentTable().table();
    DescriptiveRequest r;
    r.settings = settings();
    for (int row = 0; row < LstVarArq->count() && row < t.columnCount(); ++row)
        if (LstVarArq->item(row)->isSelected())
            r.variables.push_back(row);
    if (ByVariavel->isChecked()) {
        // A column chosen for another table falls back to the first one.
        const int by = escolhaVar_->byVariable();
        // With 4 columns, a remembered index of 5 becomes 0, while 3 is kept.
        r.byVariable = by < t.columnCount() ? by : 0;
    } else if (ObsSelecionadas->isChecked() && obsSel_->range()) {
        // Checked against this table again, which may have fewer rows than the one the range was
        // chosen for.
        const RowRange& chosen = *obsSel_->range();
        // The numbers go back through text so that rowRangeFromText can apply its check against
        // this row count. If no range was ever set, this branch is skipped and r.rows keeps its
        // default.
        r.rows = rowRangeFromText(std::to_string(chosen.first), std::to_string(chosen.last), t.rowCount());
    }
    return r;
}

// The boxes are checked before anything is cleared: a refused one is named and keeps its text.
bool TProcDesc::boxesRefused() const {
    // Both problems are worked out before the loop starts, but only the first is shown, decimals
    // before alpha.
    for (const auto& problem :
         {decimalsProblem(Edit1->text().toStdString()), alphaProblem(EdAlpha->text().toStdString())})
        if (problem) {
            main_.interaction().error(*problem);
            return true;
        }
    return false;
}

void TProcDesc::AnalisarClick() {
    if (boxesRefused())
        return;
    ReportDocument& startup = main_.startupReport()->document();
    startup.clear();
    // With a stale list or no selected variable the analysis is skipped, yet a report window still
    // opens below, with an empty text.
    if (listIsCurrent() && !LstVarArq->selectedItems().isEmpty()) {
        const DescriptiveRequest r = request();
        const DataTable& table = *main_.currentTable().table();
        // The analysis file is replaced only when runDescriptive returns true. It also gets the
        // boxes as typed, along with the m0 and class-count texts, since the request holds only
        // the values read from them.
        if (runDescriptive(table, r, startup, histogram_))
            main_.setLastAnalysisFile(
                descriptiveAnalysisFile(table, r,
                                        {Edit1->text().toStdString(), EdAlpha->text().toStdString(),
                                         testMu_->m0Text(), distFreq_->manualClassesText()}));
        else
            main_.interaction().warning(kTooManyColumns);
    }
    TFormNotaRich* report = main_.newNumberedReport();
    // The text must be copied before startup is cleared, or the new window would be empty.
    report->document().setText(startup.text());
    startup.clear();
    report->show();
    // lastReport_ is a QPointer, so it turns null by itself when the report window is destroyed.
    lastReport_ = report;
}

} // namespace kolpex
