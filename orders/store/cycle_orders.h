#pragma once
#include <QDate>
#include <QList>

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

