#pragma once
#include "orders/store/cycle_orders.h"
#include "ui/styled_window.h"

#include <QDate>
#include <QList>

class OrderListSearchBar;
class QLineEdit;
class QPushButton;
class QTableWidget;
class DocumentOutputs;
class TDMTab;

// "Manutenção do ciclo do pedido - 082": the orders of a period with their delivered value,
// balance and posting state; the settlement detail of the chosen one. The shared header,
// customer and company queries follow the grid's cursor.
class TRepForDet082 : public StyledWindow {
    Q_OBJECT
public:
    explicit TRepForDet082(QWidget* parent = nullptr);

    OrderListSearchBar* bar = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QLineEdit* NomRep = nullptr;
    QLineEdit* NomCli = nullptr;
    QPushButton* VerPed = nullptr;
    QPushButton* AceDet = nullptr; // "Ciclo de pedido"
    int JaFez = 0;

    void setOutputs(DocumentOutputs* outputs);
    const QList<CycleOrder>& rows() const { return rows_; }
    const CycleOrder* current() const;

    void ListCycleOrders();
    void ShowOrderNames();
    void GoToOrderNumber();
    void AceDetClick();
    void VerPedClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showRows(QList<CycleOrder> rows);
    QList<CycleOrder> rows_;
    DocumentOutputs* outputs_ = nullptr;
};
