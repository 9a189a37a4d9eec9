#pragma once

#include "data/CurrentTable.h"
#include "plans/PlanEntries.h"

#include <QDialog>
#include <QJsonObject>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kolpex {

class Interaction;
class ReportDocument;

// "Planos experimentais": which kind of plan.
class TForm_Plan_Exp : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Plan_Exp(QWidget* parent = nullptr);
    QRadioButton *Rd_DIC, *Rd_Dbc, *Rd_Lat;
    QPushButton* Bt_Ok;
};

// What the plan dialogs share: the person, the current table (closed before a plan is written),
// the start-up report window that receives the field sheet and, when given, where the analysis file
// of each plan written goes.
struct PlanContext {
    Interaction& ui;
    CurrentTable& table;
    ReportDocument& startup;
    QJsonObject* written = nullptr;
};

// Names and levels of the factors, one at a time; "Ok" on the last factor makes the plan.
class TForm_DIC_Var : public QDialog {
    Q_OBJECT
public:
    TForm_DIC_Var(PlanContext context, QWidget* parent = nullptr);
    // Sets what the design dialog validated, and how it was typed; called before each showing.
    void prepare(PlanDesign design, const DesignCounts& counts, const DesignEntry& typed = {});
    int currentFactor() const { return current_; } // 1-based

    QLabel* Lb_Fati;
    QLineEdit *Ed_Nome, *Ed_Niveis;
    QPushButton *Bt_Prox_Ok, *Bt_Anter, *Bt_Ok;
public Q_SLOTS:
    void Bt_Prox_OkClick();
    void Bt_AnterClick();
    void Bt_OkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // A factor as typed, kept whichever way the user moves; `levels` is set once it is acceptable.
    struct Slot {
        std::string nameText, levelsText;
        std::int32_t levels = 0;
        bool defined = false;
    };
    void showFactor();
    void fillFromSlot();
    // Keeps the boxes' texts in the current factor's slot; true when they make an acceptable factor.
    bool storeCurrent();
    void makePlan();

    PlanContext context_;
    PlanDesign design_ = PlanDesign::Dbc;
    DesignCounts counts_;
    DesignEntry typed_;
    std::array<Slot, 7> slots_{};
    int current_ = 1;
};

// The design dialog of a DIC or DBC plan.
class TForm_Dic : public QDialog {
    Q_OBJECT
public:
    TForm_Dic(PlanContext context, QWidget* parent = nullptr);
    void setDesign(PlanDesign design);
    bool abandoned = false; // the plan was cancelled
    TForm_DIC_Var* factors() const { return factors_; }

    QLineEdit *Ed_nr, *Ed_NFP, *Ed_NFS, *Ed_Pn;
    QPushButton *Bt_Ok, *Bt_cancel;
public Q_SLOTS:
    void Bt_OkClick();
    void Bt_cancelClick();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    PlanContext context_;
    PlanDesign design_ = PlanDesign::Dbc;
    bool okPressed_ = false;
    TForm_DIC_Var* factors_;
};

// "Delineamento em látices".
class TForm_LAT : public QDialog {
    Q_OBJECT
public:
    TForm_LAT(PlanContext context, QWidget* parent = nullptr);
    bool abandoned = false;

    QLineEdit *Ed_nr, *Ed_K, *Ed_V, *Ed_Pn;
    QPushButton* Bt_Ok;
public Q_SLOTS:
    void Bt_OkClick();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    PlanContext context_;
    bool okPressed_ = false;
};

} // namespace kolpex
