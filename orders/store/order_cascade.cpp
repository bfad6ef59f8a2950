/*
 * Turns one document into an ordered list of table deletions and hands that list to a cascade run,
 * either whole or without the steps marked as staying. A customer's deletion first gathers the
 * order numbers and then runs the whole list for each one. The count and the delete reach the
 * customer deletion as a pair of functions through install. The deletes go through the run the
 * caller passes in, and no commit is made here.
 */
#include "orders/store/order_cascade.h"

#include "data/shared_query.h"

#include <QSqlQuery>

namespace OrderCascade {

QList<CascadeStep> orderSteps(const SalesDocumentKind& kind)
{
    const QString number = kind.numberColumn;
    const DbId main = kind.headerDatabase;
    QList<CascadeStep> s{
        {main, kind.itemTable, number},
        {main, kind.discountTable, number},
        {main, kind.finalDiscountTable, number},
    };
    if (kind.accounts) {
        // The false is the withOrder mark: deleteSingleOrder skips this step, while deleteOrder
        // still runs it.
        s.append({DbId::Trans, QStringLiteral("DEBCLI"), QStringLiteral("NRPEDIDO"), false});
        s.append({DbId::Main, QStringLiteral("COMVEN"), number});
    }
    // left behind, a number brought back would take over their discounts and commission split
    s.append({main, kind.invoiceDiscountTable, number});
    if (kind.accounts)
        s.append({DbId::Main, QStringLiteral("RATCOM"), number});
    s.append({main, kind.complementTable, number});
    // a date left behind would show as the cancellation of the next document of that number
    s.append({main, kind.footer.cancellationTable, number});
    if (kind.accounts)
        s.append({DbId::Main, QStringLiteral("HISCLI"), number});
    // The situation row can lie in another database than the header, so the step carries its own
    // database id.
    if (!kind.footer.deletionKeepsSituation)
        s.append({kind.situationDatabase, kind.situationTable, number});
    s.append({main, kind.headerTable, number});
    // Steps are listed without asking whether the kind has the table; an empty name is dropped
    // here, before it could reach run.step.
    s.removeIf([](const CascadeStep& c) { return c.table.isEmpty(); });
    // the messages name the tables as the database does
    for (CascadeStep& c : s)
        c.table = c.table.toUpper();
    return s;
}

void deleteOrder(DeleteCascade::Run& run, const SalesDocumentKind& kind, int number)
{
    for (const CascadeStep& s : orderSteps(kind))
        run.step(s, number);
}

void deleteSingleOrder(DeleteCascade::Run& run, const SalesDocumentKind& kind, int number)
{
    for (const CascadeStep& s : orderSteps(kind))
        if (s.withOrder)
            run.step(s, number);
}

void deleteCustomerOrders(DeleteCascade::Run& run, int customer)
{
    const SalesDocumentKind& kind = SalesDocumentKind::order();
    // The numbers are collected and the query goes out of scope before the first delete, so no
    // cursor stays open on the header rows being removed.
    QList<int> orders;
    {
        QSqlQuery q = Sql::exec(run.db(kind.headerDatabase),
                                QStringLiteral("select %1 from %2 where CODIGOCLIENTE = :C").arg(kind.numberColumn, kind.headerTable),
                                {{QStringLiteral("C"), customer}});
        while (q.next())
            orders.append(q.value(0).toInt());
    }
    for (int p : orders)
        deleteOrder(run, kind, p);
}

int customerOrderCount(TDMTab& dm, int customer)
{
    // Uses the same table and condition as deleteCustomerOrders; change both together, or the
    // count no longer matches what is deleted.
    const SalesDocumentKind& kind = SalesDocumentKind::order();
    return Sql::scalar(dm.db(kind.headerDatabase),
                       QStringLiteral("select count(*) from %1 where CODIGOCLIENTE = :C").arg(kind.headerTable),
                       {{QStringLiteral("C"), customer}})
        .toInt();
}

void install() { DeleteCascade::setCustomerDocuments({customerOrderCount, deleteCustomerOrders}); }

} // namespace OrderCascade
