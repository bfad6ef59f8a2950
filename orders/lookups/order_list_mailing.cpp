/*
 * Mails marked orders through a ListMailBatch, or records them as sent in the database. Marking
 * goes order by order: the situation table is committed first, and for a company the order's
 * header follows in a second transaction. As the two commits are separate, the old situation
 * values are kept in memory to restore them if the header update fails.
 */
#include "orders/lookups/order_list_mailing.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/model/sales_document_kind.h"
#include "ui/messages.h"

#include <QSqlQuery>
#include <optional>

OrderListMailing::OrderListMailing(TDMTab& dm, DocumentOutputs* outputs) : dm_(dm), outputs_(outputs) {}

const ListMailProfile& OrderListMailing::mailProfile() { return ListMailProfile::orders(); }

OrderListMailing::Outcome OrderListMailing::sendByMail(const QList<ListedOrder>& marked)
{
    ListMailBatch batch(dm_, outputs_, mailProfile());
    // An empty function must not replace the batch's default, since calling an empty std::function
    // throws.
    if (openMail)
        batch.openMail = openMail;
    return batch.send(marked);
}

OrderListMailing::Outcome OrderListMailing::markSent(const QList<ListedOrder>& marked, Target target)
{
    if (marked.isEmpty()) {
        ShowMessageForm(nothingMarkedMessage());
        return Outcome::NoneMarked;
    }
    // Column and table names cannot be bound as parameters, so they are put into the SQL text; the
    // order number is bound as P.
    const QString flag = target == Target::Company ? QStringLiteral("SITREP") : QStringLiteral("SITCLI");
    const SalesDocumentKind& k = SalesDocumentKind::order();
    const auto failed = [](int order, const QString& why) {
        ShowMessageForm(QStringLiteral("O PEDIDO %1 NÃO FOI MARCADO COMO ENVIADO - O PROCESSO PAROU NELE\n%2").arg(order).arg(why));
        return Outcome::Failed;
    };
    // Orders commit one by one. If the second of three fails, the first stays marked and the third
    // is not touched.
    for (const ListedOrder& r : marked) {
        const QVariantMap p{{QStringLiteral("P"), r.pedido}};
        // the transfer database's mark first: when the main one then fails it is undone, so
        // the order is marked in both or in neither
        std::optional<std::pair<QVariant, QVariant>> before; // SITCLI, SITREP; none: no row
        try {
            TxGuard trans(dm_.db(k.situationDatabase));
            // The lock holds the row until the transaction ends, so the values saved for the undo
            // are the ones the update replaces.
            QSqlQuery q = Sql::exec(trans.db(), QStringLiteral("select SITCLI, SITREP from %1 where PEDIDO = :P with lock")
                                                    .arg(k.situationTable), p);
            if (Sql::next(q))
                before = std::pair{q.value(0), q.value(1)};
            q.finish();
            // A missing row is created with both flags at 0, so the one update below serves new
            // and existing rows alike.
            if (!before)
                Sql::exec(trans.db(), QStringLiteral("insert into %1 (PEDIDO, SITCLI, SITREP) values (:P, 0, 0)").arg(k.situationTable), p);
            Sql::exec(trans.db(), QStringLiteral("update %1 set %2 = 1 where PEDIDO = :P").arg(k.situationTable, flag), p);
            trans.commit();
        } catch (const DbError& e) {
            // The header has not been touched yet, so there is nothing to undo.
            return failed(r.pedido, e.logged());
        }
        if (target != Target::Company)
            continue;
        try {
            TxGuard main(dm_.db(k.headerDatabase));
            Sql::exec(main.db(), QStringLiteral("update %1 set BORDERO = 2 where PEDIDO = :P").arg(k.headerTable), p);
            main.commit();
        } catch (const DbError& e) {
            // Stays empty when the undo works; otherwise the message carries both errors.
            QString undone;
            try {
                // The first transaction is already committed, so the undo needs its own: it
                // restores the old flags, or deletes the row if this call inserted it.
                TxGuard trans(dm_.db(k.situationDatabase));
                if (before)
                    Sql::exec(trans.db(), QStringLiteral("update %1 set SITCLI = :C, SITREP = :R where PEDIDO = :P").arg(k.situationTable),
                              {{QStringLiteral("P"), r.pedido}, {QStringLiteral("C"), before->first}, {QStringLiteral("R"), before->second}});
                else
                    Sql::exec(trans.db(), QStringLiteral("delete from %1 where PEDIDO = :P").arg(k.situationTable), p);
                trans.commit();
            } catch (const DbError& u) {
                undone = QStringLiteral("\nA MARCA NA BASE DE TRANSFERÊNCIA FICOU: ") + u.logged();
            }
            return failed(r.pedido, e.logged() + undone);
        }
    }
    ShowMessageForm(doneMessage());
    return Outcome::Done;
}
