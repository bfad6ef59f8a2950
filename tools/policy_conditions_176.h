#pragma once
#include "tools/policy_rules.h"
#include "ui/styled_window.h"

class QLabel;
class PolicyCompanyField;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

// "Política de vendas - aplica condição pagamento - 176": the payment conditions a company
// allows by order value.
class TRepForDet176 : public StyledWindow {
    Q_OBJECT
public:
    explicit TRepForDet176(QWidget* parent = nullptr);

    int ID = 0;
    QString Par;
    QLineEdit *Rep = nullptr, *ValMin = nullptr, *ValMax = nullptr, *ConPag = nullptr;
    QLabel* LR = nullptr;
    QPushButton *Grava = nullptr, *SpeedButton1 = nullptr, *SpeedButton12 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QToolButton* SpeedButton3 = nullptr; // "F2": look-up 023

    void RefreshPaymentRuleList();
    void RepEnter();                      // entering the company field starts over
    bool RepExit();                       // false when the company is not registered
    void PickCompany(bool byKey = false); // F2 or its button: look-up 023
    void GravaClick();
    void LoadSelectedPaymentRule();
    void SpeedButton12Click();
    const QList<PolicyRules::PaymentRule>& shown() const { return rows_; }

private:
    void showRows(const QList<PolicyRules::PaymentRule>& rows);
    PolicyRules rules_;
    PolicyCompanyField* repEntry_ = nullptr;
    QList<PolicyRules::PaymentRule> rows_;
    LoadedRow loaded_; // the rule ID as the fields showed it when loaded: what GRAVA compares with
};
