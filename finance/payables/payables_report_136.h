#pragma once
#include "finance/payables/entry_list_window.h"

class QTableView;
class SharedQueryModel;

// The payables and receivables report, "Contas a pagar/receber - 136": the look-up's
// selection with the supplier and account filters, printed with its sums.
class TRepForDet136 : public EntryListWindow {
    Q_OBJECT
public:
    explicit TRepForDet136(QWidget* parent = nullptr);

    QPushButton *SpeedButton2 = nullptr, *SpeedButton3 = nullptr;   // supplier filter
    QPushButton *SpeedButton13 = nullptr, *SpeedButton14 = nullptr; // account filter
    QLabel *FRepCR = nullptr, *FPla = nullptr;
    int CodRepCRFil = 0, CodPlaFil = 0;

    QWidget* TelaCon = nullptr;
    QTableView* DBGrid2 = nullptr;
    QPushButton *SpeedButton9 = nullptr, *SpeedButton12 = nullptr; // "Seleciona", "Retorna"

    void OpenChartPanel();
    void TakeChartAccount();
    void Executa2Click();

private:
    SharedQueryModel* chartModel_ = nullptr;
};
