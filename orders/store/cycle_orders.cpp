/*
 * Reads order headers into plain rows: both public functions build just a where clause and its
 * bound values, and cycleRead runs the select and maps the columns by position.
 */
#include "orders/store/cycle_orders.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/model/sales_document_kind.h"

#include <QSqlQuery>

namespace CycleOrders {

namespace {
// The where text is joined to the select as it stands, so it must start with the keyword and name
// its values as placeholders found in p.
QList<CycleOrder> cycleRead(TDMTab& dm, const QString& where, const QVariantMap& p)
{
    QList<CycleOrder> out;
    QSqlQuery q = Sql::exec(dm.db(DbId::Main),
                            QStringLiteral("select PEDIDO, DATAPEDIDO, VALORPEDIDO, VALORENTREGUE, SALDOPEDIDO, LANCADO, "
                                           "CODIGOCLIENTE, CODIGOFORNECEDOR from %1 ").arg(SalesDocumentKind::order().headerTable)
                                + where,
                            p);
    while (q.next())
        out << CycleOrder{q.value(0).toInt(),    q.value(1).toDate(), q.value(2).toDouble(), q.value(3).toDouble(),
                          q.value(4).toDouble(), q.value(5).toInt(),  q.value(6).toInt(),    q.value(7).toInt()};
    return out;
}
} // namespace

// A code of 0 drops its filter, and both end dates count. Customer 0 with company 7 leaves the
// period test plus CODIGOFORNECEDOR = 7; 0 for both lists the whole period.
QList<CycleOrder> list(TDMTab& dm, const QDate& from, const QDate& to, int company, int customer)
{
    QString where = QStringLiteral("where DATAPEDIDO between :Ini and :Fin ");
    QVariantMap p{{QStringLiteral("Ini"), from}, {QStringLiteral("Fin"), to}};
    if (customer != 0) {
        where += QStringLiteral("and CODIGOCLIENTE = :Cli ");
        p.insert(QStringLiteral("Cli"), customer);
    }
    if (company != 0) {
        where += QStringLiteral("and CODIGOFORNECEDOR = :Rep ");
        p.insert(QStringLiteral("Rep"), company);
    }
    return cycleRead(dm, where, p);
}

QList<CycleOrder> byNumber(TDMTab& dm, int pedido)
{
    return cycleRead(dm, QStringLiteral("where PEDIDO = :P"), {{QStringLiteral("P"), pedido}});
}

} // namespace CycleOrders
