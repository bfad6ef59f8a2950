#pragma once
#include "tools/policy_rules.h"
#include "ui/styled_window.h"

#include <QList>

class QButtonGroup;
class PolicyCompanyField;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

// "Política de vendas - aplica desconto - 174": the discount rules by value range of a company,
// per product or class.
class TRepForDet174 : public StyledWindow {
    Q_OBJECT
public:
    explicit TRepForDet174(QWidget* parent = nullptr);

    int ID = 0; // the rule loaded for change (0: the next save inserts)
    QString Par;

    QLineEdit *Rep = nullptr, *COD_DA_FABRICA = nullptr, *CodCla = nullptr, *ValMin = nullptr, *ValMax = nullptr,
              *PerApl = nullptr;
    QLabel *LR = nullptr, *LP = nullptr, *LC = nullptr;
    QPushButton *Grava = nullptr, *SpeedButton1 = nullptr, *SpeedButton12 = nullptr;
    QToolButton *SpeedButton3 = nullptr, *SpeedButton2 = nullptr, *SpeedButtonCla = nullptr; // the "F2"s
    QButtonGroup* Apresenta = nullptr; // 0 Todos, 1 com produtos, 2 sem produtos
    QTableWidget* DBGrid1 = nullptr;

    void RefreshRuleList();
    void RepEnter();             // entering the company field starts over
    void GravaClick();
    void LoadSelectedRule();     // "SELECIONA", double click, Enter
    void SpeedButton12Click();   // "ELIMINA REGISTRO"
    bool RepExit();              // false when the company is not registered
    bool ProductExit();          // false when the product is not the company's
    bool ClassExit();            // false when the class is not registered
    void PickCompany(bool byKey = false); // F2 or its button: look-up 023
    void PickProduct();          // "F2": look-up 033 of the company
    void PickClass();            // F2: look-up 025 of the company
    const QList<PolicyRules::DiscountRule>& shown() const { return rows_; }

private:
    void showRows(const QList<PolicyRules::DiscountRule>& rows);
    PolicyRules rules_;
    PolicyCompanyField* repEntry_ = nullptr;
    QList<PolicyRules::DiscountRule> rows_;
    LoadedRow loaded_; // the rule ID as the fields showed it when loaded: what GRAVA compares with
};
