#pragma once
#include "mail/order_send_list.h"

#include <QDate>
#include <QList>
#include <functional>

class TDMTab;

// The orders the send windows offer for the head office: the period's orders entered on this
// machine (PEDIDOVENDEDOR 0, or empty where the filter says; a received order carries its
// sender's number), optionally of one
// company and one customer, in ascending number, each marked "X" unless already sent
// (BORDERO 2). The rows are those of the send list of the companies' e-mail window.
namespace FtpSendList {

struct Filter {
    QDate from, to;   // DataPedido within, both ends included
    int company = 0;  // 0 = every company
    int customer = 0; // 0 = every customer
    bool emptySenderListed = true; // false: PEDIDOVENDEDOR 0 only, an empty one left out
};

// `progress` gets each order number as it is read. Throws DbError.
QList<Mail::SendListRow> load(TDMTab& dm, const Filter& f, const std::function<void(int pedido)>& progress = {});

// The orders of the rows marked "X", in ascending number.
QList<int> marked(const QList<Mail::SendListRow>& rows);

} // namespace FtpSendList
