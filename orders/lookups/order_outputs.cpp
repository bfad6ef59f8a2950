/*
 * Prints a stored document, or opens its settlement window, for the order lists. The company is
 * read from the document and the layout from that company, and both go to DocumentOutputs with the
 * number. printOnStoredLayout prints even when those reads fail, while showOrder stops and tells
 * the user.
 */
#include "orders/lookups/order_outputs.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/model/sales_document_kind.h"
#include "orders/store/order_entry_store.h"
#include "ui/messages.h"
#include "ui/window_registry.h"

#include <QSqlQuery>

namespace OrderLookups {

QString noPrintMessage()
{
    return QStringLiteral("A IMPRESSÃO DE PEDIDOS NÃO ESTÁ DISPONÍVEL");
}

OutputOutcome previewImportedInvoice(DocumentOutputs& outputs, int order, int company)
{
    return outputs.print(SalesDocumentKind::order(), 0, {order, company, 200});
}

OutputOutcome printOnStoredLayout(TDMTab& dm, DocumentOutputs& outputs, const SalesDocumentKind& kind, int number, int mode,
                                  OutputCaller caller)
{
    int company = 0;
    int layout = 0;
    try {
        // A document that is not found leaves company and layout at 0, and print is still called
        // with them.
        if (const DocumentParties p = readDocumentParties(dm, kind, number); p.found) {
            company = p.company;
            layout = OrderEntryStore(dm).companyLayout(company);
        }
    } catch (const DbError&) {
        // When only the layout read fails, company keeps the value already read.
        layout = 0; // the print reports what cannot be read
    }
    return outputs.print(kind, mode, {number, company, layout, caller});
}

OutputOutcome showOrder(TDMTab& dm, DocumentOutputs* outputs, const SalesDocumentKind& kind, int number, OutputCaller caller)
{
    OutputOutcome none;
    // The null test comes first because prints() is called through the pointer.
    if (!outputs || !outputs->prints(kind)) {
        none.reason = noPrintMessage();
        ShowMessageForm(none.reason);
        return none;
    }
    try {
        const DocumentParties p = readDocumentParties(dm, kind, number);
        if (!p.found) {
            none.reason = kind.notFound.arg(number);
            ShowMessageForm(none.reason);
            return none;
        }
        // Stays inside the try so that a DbError from the layout read ends in a message and a
        // reason.
        return outputs->print(kind, 0, {number, p.company, OrderEntryStore(dm).companyLayout(p.company), caller});
    } catch (const DbError& e) {
        none.reason = e.logged();
        ShowMessageForm(none.reason);
        return none;
    }
}

void showSettlementDetail(int order)
{
    // The order is captured by value, so the callback holds its own copy.
    windowRegistry().showModal(QStringLiteral("TRepForDet083"), [order](QWidget* w) { w->setProperty("Pedido", order); });
}

} // namespace OrderLookups
