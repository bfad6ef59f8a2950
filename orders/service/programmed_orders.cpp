/*
 * Carries out the finish page's commands on programmed orders: copying the shown order to a date,
 * dating the order itself, undoing either and listing the results. The commands report through
 * message windows and return an outcome.
 */
#include "orders/service/programmed_orders.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/store/order_deletion.h"
#include "orders/service/shown_document_guard.h"
#include "orders/store/order_finish_store.h"
#include "ui/calendar_dates.h"
#include "ui/messages.h"

#include <QSqlQuery>

// The data module and the kind are kept by reference, so both must outlive this object.
ProgrammedOrders::ProgrammedOrders(TDMTab& dm, DocumentNumbers& numbers, OrderHeaderStore& headers,
                                   const SalesDocumentKind& kind)
    : dm_(dm), kind_(kind), copier_(dm, numbers, headers, kind)
{
}

ProgrammedOrders::Outcome ProgrammedOrders::create(const Input& in, bool withItems)
{
    // Cleared before the checks, so that a refused or failed call does not leave the previous
    // copy's result behind.
    made = {};
    if (const auto refused = refuseUnlessShownAndCalculated<Outcome>(in))
        return *refused;
    const QDate date = CalendarDates::fromField(in.datPro);
    if (!date.isValid()) {
        ShowMessageForm(invalidDateMessage());
        return Outcome::InvalidDate;
    }
    OrderCopier::Request r;
    r.kind = OrderCopier::Kind::Programmed;
    r.source = in.source;
    r.company = in.company.trimmed().toInt();
    r.remark = in.remark;
    r.programmedDate = date;
    r.withItems = withItems;
    try {
        made = copier_.copy(r);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return Outcome::Failed;
    }
    return Outcome::Done;
}

ProgrammedOrders::Outcome ProgrammedOrders::programThis(const QString& pedido, const QString& datPro)
{
    bool ok = false;
    const int order = pedido.trimmed().toInt(&ok);
    try {
        if (ok && OrderFinishStore(dm_, kind_).SetProgrammedDate(order, datPro))
            return Outcome::Done;
    } catch (const DbError& e) {
        // a date that was not stored is no wrong date
        ShowMessageForm(e.logged());
        return Outcome::Failed;
    }
    ShowMessageForm(invalidDateMessage());
    return Outcome::Failed;
}

// A selected row equal to the shown order means it was programmed on itself: its header is reset
// and the order stays. Another number is a separate programmed order, which is deleted. With 10
// shown, selecting 10 updates it and selecting 12 deletes 12.
ProgrammedOrders::Outcome ProgrammedOrders::undo(int shown, int selected)
{
    if (selected == 0)
        return Outcome::Nothing;
    if (selected == shown) {
        try {
            TxGuard tx(dm_.db(kind_.headerDatabase));
            Sql::exec(tx.db(), QStringLiteral("update %1 set PROGRAMADO = 0, DATAPROGRAMACAO = null where PEDIDO = :P").arg(kind_.headerTable),
                      {{QStringLiteral("P"), shown}});
            tx.commit();
        } catch (const DbError& e) {
            ShowMessageForm(e.logged());
            return Outcome::Failed;
        }
        ShowMessageForm(QStringLiteral("Programação foi desfeita"));
        return Outcome::Done;
    }
    OrderDeletion deletion(dm_);
    switch (deletion.DeleteOrder(selected, false, false)) {
    case OrderDeletion::Outcome::Deleted:
        ShowMessageForm(QStringLiteral("Programação foi desfeita"));
        return Outcome::Done;
    // The order is still there, so the success message is not shown.
    case OrderDeletion::Outcome::Kept:
        return Outcome::Nothing;
    default:
        return Outcome::Failed;
    }
}

// Unlike the commands above, this does not catch DbError; the caller has to.
QList<QSqlRecord> ProgrammedOrders::list(int order)
{
    QList<QSqlRecord> out;
    QSqlQuery q = Sql::exec(dm_.db(kind_.headerDatabase), QStringLiteral("select * from %1 where PROGRAMADO = :P order by PROGRAMADO, PEDIDO").arg(kind_.headerTable),
                            {{QStringLiteral("P"), order}});
    while (q.next())
        out << q.record();
    return out;
}
