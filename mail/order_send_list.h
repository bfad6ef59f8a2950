#pragma once
// The list of orders to send to the represented companies: one read of the period's orders
// with their customers, the companies' names read once. Widget-free; windows show the rows.
#include "orders/lookups/order_list.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class TDMTab;

namespace Mail {

struct SendListFilter {
    QDate from, to;          // DataPedido (or DataProgramacao) within, both ends included
    int company = 0;         // 0 = every company
    int customer = 0;        // 0 = every customer
    bool hideSent = true;    // "Não deve aparecer os já enviados": BORDERO 2 left out
    bool programmedByOrderDate = false; // Par 65 = "S"
};

// A row of the sending list: the order lists' row ("X" set on the orders still to send).
using SendListRow = ::ListedOrder;

class OrderSendList {
public:
    // Rows sorted by company, then order. `progress` gets each order number as it is read.
    // Throws DbError.
    static QList<SendListRow> load(TDMTab& dm, const SendListFilter& f,
                                   const std::function<void(int pedido)>& progress = {});

    // Par position 83 remembers "Não enviar cópia para os clientes"; written to the agency
    // record `codUs`.
    static void rememberNoCopies(TDMTab& dm, int codUs, bool noCopies);
    static constexpr int kNoCopiesPos = 83;
    static constexpr int kProgrammedByOrderDatePos = 65;
};

} // namespace Mail
