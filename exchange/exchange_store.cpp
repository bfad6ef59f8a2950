/*
 * Reads for the exchange windows through the shared data module: one leaves two named queries open
 * there, the other copies its rows into a list.
 */
#include "exchange/exchange_store.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "ui/text_order.h"

#include <QSqlQuery>

namespace ExchangeStore {

void OpenReceiptQueries(TDMTab& dm)
{
    dm.Q(QStringLiteral("QCli")).open(QStringLiteral("select * from CLIENTE"));
    dm.Q(QStringLiteral("QPerMulFin")).open(QStringLiteral("select * from PERMULFIN"));
}

QList<Seller> ActiveSellers(TDMTab& dm)
{
    QList<Seller> out;
    // A null ATIVADO counts as 0, and 0 is the value that keeps a seller in the list.
    QSqlQuery q = Sql::exec(dm.KalmetQuibTransFB(),
                            QStringLiteral("select CODIGO, NOME from VENDEDOR where coalesce(ATIVADO, 0) = 0 order by ")
                                + TextOrder::statementOrder(QStringLiteral("NOME")));
    while (q.next())
        out << Seller{q.value(0).toInt(), q.value(1).toString()};
    return out;
}

} // namespace ExchangeStore
