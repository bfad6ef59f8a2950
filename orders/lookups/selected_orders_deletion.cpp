/*
 * Deletes a batch of orders one by one, each across two databases. run() checks the selection,
 * asks, then calls DeleteOrderWithDependants per order and turns the first DbError into a message
 * that ends the batch.
 */
#include "orders/lookups/selected_orders_deletion.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/model/sales_document_kind.h"
#include "orders/store/order_deletion.h"
#include "ui/messages.h"

SelectedOrdersDeletion::SelectedOrdersDeletion(TDMTab& dm) : dm_(dm) {}

void SelectedOrdersDeletion::DeleteOrderWithDependants(int order)
{
    TxGuard trans(dm_.db(DbId::Trans));
    TxGuard main(dm_.db(DbId::Main));
    const QString& invoices = SalesDocumentKind::order().invoiceTable;
    try {
        Sql::exec(trans.db(), QStringLiteral("delete from %1 where PEDIDO = :P").arg(invoices), {{QStringLiteral("P"), order}});
    } catch (const DbError& e) {
        throw DbError(QStringLiteral("NÃO FOI POSSÍVEL ELIMINAR OS REGISTROS DE %1 (%2)").arg(invoices.toUpper()).arg(order),
                      e.detail());
    }
    OrderDeletion deletion(dm_);
    deletion.beforeStep = beforeStep;
    deletion.deleteRows(main.db(), trans.db(), order);
    // The two commits cannot be made one. If this one throws, the main database is not yet
    // committed either; if the second throws, the invoices are already gone, which is why that
    // case has its own message.
    trans.commit();
    try {
        main.commit();
    } catch (const DbError& e) {
        throw DbError(QStringLiteral("AS NOTAS FISCAIS DO PEDIDO %1 FORAM ELIMINADAS, MAS NÃO O PEDIDO").arg(order), e.detail());
    }
}

SelectedOrdersDeletion::Outcome SelectedOrdersDeletion::run(const QList<int>& marked)
{
    if (marked.isEmpty()) {
        ShowMessageForm(noneMarkedMessage());
        return Outcome::NoneMarked;
    }
    // closing the question counts as Cancel: only No goes on
    if (Messages::ask(question(), Messages::Buttons::YesNoCancel) != Messages::Answer::No)
        return Outcome::Aborted;
    // Orders deleted before a failure stay deleted: with 10, 11 and 12 marked and 11 failing, 10
    // is gone while 11 and 12 remain.
    for (int order : marked) {
        try {
            DeleteOrderWithDependants(order);
        } catch (const DbError& e) {
            ShowMessageForm(QStringLiteral("O PEDIDO %1 NÃO FOI ELIMINADO - O PROCESSO PAROU NELE\n%2").arg(order).arg(e.logged()));
            return Outcome::Failed;
        }
        if (onDeleted)
            onDeleted(order);
    }
    ShowMessageForm(doneMessage());
    return Outcome::Done;
}
