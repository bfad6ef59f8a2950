/*
 * Narrows the shared e-mail send list to orders entered here, sorts it by number and settles each
 * row's mark. load can run that list twice: first with sent orders shown, to get the rows, then
 * with them hidden, to learn which are unsent. marked reduces the rows to the numbers still
 * ticked.
 */
#include "exchange/ftp_send_list.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/model/sales_document_kind.h"

#include <QSet>
#include <algorithm>

namespace FtpSendList {

QList<Mail::SendListRow> load(TDMTab& dm, const Filter& f, const std::function<void(int)>& progress)
{
    Mail::SendListFilter all;
    all.from = f.from;
    all.to = f.to;
    all.company = f.company;
    all.customer = f.customer;
    all.hideSent = false;
    all.programmedByOrderDate = true; // this list goes by the order's date alone
    QList<Mail::SendListRow> rows = Mail::OrderSendList::load(dm, all, progress);
    QSet<int> emptySender;
    if (!f.emptySenderListed) {
        // The removal below keeps a row whose pedidoVendedor reads as 0, so orders with a null
        // sender are fetched apart. Company and customer need no test here: the set only removes
        // rows already loaded.
        const SalesDocumentKind& kind = SalesDocumentKind::order();
        QSqlQuery q = Sql::exec(dm.KalmetQuib(),
                                QStringLiteral("select %1 from %2 where PEDIDOVENDEDOR is null and DATAPEDIDO between :A and :B")
                                    .arg(kind.numberColumn, kind.headerTable),
                                {{QStringLiteral("A"), f.from}, {QStringLiteral("B"), f.to}});
        while (q.next())
            emptySender.insert(q.value(0).toInt());
    }
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&](const Mail::SendListRow& r) { return r.pedidoVendedor != 0 || emptySender.contains(r.pedido); }),
               rows.end());
    std::sort(rows.begin(), rows.end(), [](const Mail::SendListRow& a, const Mail::SendListRow& b) { return a.pedido < b.pedido; });

    // The e-mail list leaves an order of no value unmarked; here only the sent mark counts.
    if (std::any_of(rows.begin(), rows.end(), [](const Mail::SendListRow& r) { return !r.sel && r.valorPedido == 0; })) {
        // One unmarked order of value 0 is enough to recompute every mark: it becomes ticked if
        // the second list has it, and stays unticked if not. No progress is passed, so numbers are
        // not reported twice.
        all.hideSent = true;
        QSet<int> unsent;
        for (const Mail::SendListRow& r : Mail::OrderSendList::load(dm, all))
            unsent.insert(r.pedido);
        for (Mail::SendListRow& r : rows)
            r.sel = unsent.contains(r.pedido);
    }
    return rows;
}

QList<int> marked(const QList<Mail::SendListRow>& rows)
{
    QList<int> out;
    for (const Mail::SendListRow& r : rows)
        if (r.sel)
            out << r.pedido;
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace FtpSendList
