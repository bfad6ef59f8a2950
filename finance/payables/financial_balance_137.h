#pragma once
#include "finance/payables/financial_balance.h"
#include "ui/styled_window.h"

class PeriodFields;
class QPushButton;
class RadioGroup;

// The financial balance, "Balancete financeiro - 137": the movement type and the period, and
// "IMPRIMIR" with the preview of the balance.
class TRepForDet137 : public StyledWindow {
    Q_OBJECT
public:
    explicit TRepForDet137(QWidget* parent = nullptr);

    RadioGroup* TipFin = nullptr;
    PeriodFields* Period = nullptr;
    QPushButton* Executa = nullptr;
    int JaFez = 0;

    void ExecutaClick();

protected:
    void showEvent(QShowEvent* e) override;
};
