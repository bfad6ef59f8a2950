/*
 * Deletes a document together with its dependent rows, either in a run of its own or inside
 * transactions the caller holds. DeleteOrder puts the invoice checks, the question and the
 * messages around that and turns database errors into an outcome.
 */
#include "orders/store/order_deletion.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/store/order_finish_store.h"
#include "orders/store/order_cascade.h"
#include "orders/store/order_complement.h"
#include "registries/customers/customer_store.h"
#include "ui/messages.h"

OrderDeletion::OrderDeletion(TDMTab& dm, const SalesDocumentKind& kind) : dm_(dm), kind_(kind) {}

bool OrderDeletion::invoiced(int order)
{
    // a kind without invoice rows is never invoiced
    if (!SalesDocumentKind::has(kind_.invoiceTable))
        return false;
    return Sql::exec(dm_.db(DbId::Trans), QStringLiteral("select first 1 PEDIDO from %1 where PEDIDO = :P").arg(kind_.invoiceTable),
                     {{QStringLiteral("P"), order}})
        .next();
}

void OrderDeletion::deleteRows(int order)
{
    // the kind's own date table is made before the transaction (DDL commits by itself)
    OrderCancellation::ensureDateTable(dm_, kind_);
    DeleteCascade::Run run(dm_);
    // The hook has to be handed over before the cascade starts, or the steps run without it.
    run.beforeStep = beforeStep;
    OrderCascade::deleteSingleOrder(run, kind_, order);
    run.commit();
}

// Each step names its database, which decides the connection used. If one fails, earlier deletes
// stay pending on both connections until the caller rolls back.
void OrderDeletion::deleteRows(QSqlDatabase& main, QSqlDatabase& trans, int order)
{
    for (const CascadeStep& s : OrderCascade::orderSteps(kind_)) {
        if (!s.withOrder)
            continue;
        // Outside the try, so an exception from the hook reaches the caller unchanged.
        if (beforeStep)
            beforeStep(s, order);
        try {
            Sql::exec(s.db == DbId::Main ? main : trans, QStringLiteral("delete from %1 where %2 = :Chave").arg(s.table, s.column),
                      {{QStringLiteral("Chave"), order}});
        } catch (const DbError& e) {
            throw DbError(QStringLiteral("NÃO FOI POSSÍVEL ELIMINAR OS REGISTROS DE %1 (%2)").arg(s.table).arg(order), e.detail());
        }
    }
}

// The invoice checks share the try with the deletion, so a check that cannot be read ends as
// Failed and nothing is deleted. confirm silences only the success message; refusals and errors
// are still shown.
OrderDeletion::Outcome OrderDeletion::DeleteOrder(int order, bool ask, bool confirm)
{
    try {
        if (invoiced(order)) {
            ShowMessageForm(invoicedMessage());
            return Outcome::Invoiced;
        }
        if (ask && Messages::ask(QStringLiteral("Elimina o pedido?"), Messages::Buttons::YesNoCancel) != Messages::Answer::Yes)
            return Outcome::Kept;
        // an invoice may have been posted while the question was on screen
        if (invoiced(order)) {
            ShowMessageForm(invoicedMessage());
            return Outcome::Invoiced;
        }
        deleteRows(order);
    } catch (const CustomerError& e) {
        ShowMessageForm(e.message());
        return Outcome::Failed;
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return Outcome::Failed;
    }
    if (confirm)
        ShowMessageForm(kind_.footer.deletedMessage);
    return Outcome::Deleted;
}

// The table name becomes part of the SQL text, as a name cannot be bound, so pass only names set
// by the program. The table must have a PEDIDO column.
void OrderDeletion::deleteBy(const QString& table, int order)
{
    TxGuard tx(dm_.db(kind_.headerDatabase));
    Sql::exec(tx.db(), QStringLiteral("delete from %1 where PEDIDO = :P").arg(table), {{QStringLiteral("P"), order}});
    tx.commit();
}

void OrderDeletion::DeleteOrderDiscountRows(int order) { deleteBy(kind_.finalDiscountTable, order); }
void OrderDeletion::DeleteOrderCommissionRows(int order) { deleteBy(QStringLiteral("COMVEN"), order); }
void OrderDeletion::DeleteOrderHistory(int order) { OrderFinishStore(dm_, kind_).deleteOrderHistory(order); }
