#pragma once
#include "ui/styled_window.h"

#include <QDate>
#include <QList>

class OrderListSearchBar;
class QLineEdit;
class QPushButton;
class QTableWidget;
class DocumentOutputs;
class TDMTab;

// One row of the cycle list: what the invoices did to the order.
struct CycleOrder {
    int pedido = 0;
    QDate dataPedido;
    double valorPedido = 0, valorEntregue = 0, saldoPedido = 0;
    int lancado = 0;
    int codigoCliente = 0, codigoFornecedor = 0;
};

// The cycle list's reads (ListCycleOrders, GoToOrderNumber). Throws DbError.
namespace CycleOrders {
// The period's orders, of the customer (and company) or of the company, as the database returns them.
QList<CycleOrder> list(TDMTab& dm, const QDate& from, const QDate& to, int company, int customer);
QList<CycleOrder> byNumber(TDMTab& dm, int pedido);
}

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
