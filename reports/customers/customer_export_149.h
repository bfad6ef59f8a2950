#pragma once
// "Cliente (com todos os dados ) de uma representada para o excel - 149": the whole registry
// data of the customers who ordered in a period, with their latest order's date and company.
#include "reports/customers/customer_export_149_gathering.h"
#include "reports/frame/report_window.h"

class QStandardItemModel;
class QTableView;

// The customers the export keeps to (TCliSel): none listed, every customer.
class TRepForDet149 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet149(QWidget* parent = nullptr);

    QPushButton* SelCli = nullptr;       // "Seleciona cliente"
    QPushButton* SpeedButton3 = nullptr; // "Limpa seleção"
    QPushButton* SpeedButton6 = nullptr; // "Deleta poscionado"
    QTableView* DBGrid1 = nullptr;       // CodCli, Nome, NomeFantasia, Cidade

    // The customer left current by the customer look-up joins the list, unless it is there.
    void SelCliClick();
    void SpeedButton3Click();
    void SpeedButton6Click();
    // Adds a customer to the list; false (and the message) when its code is there already.
    bool select(int codCli, const QString& nome, const QString& nomeFantasia, const QString& cidade);
    QList<int> selected() const { return markedRows(); }

protected:
    QList<int> markedRows() const override;

private:
    QStandardItemModel* TCliSel = nullptr;
};
