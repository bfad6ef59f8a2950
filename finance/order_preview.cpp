/*
 * Sends an order to the document print and returns a text for the user, a fixed one when no
 * outputs exist or they cannot print orders.
 */
#include "finance/order_preview.h"

#include "orders/model/sales_document_kind.h"
#include "orders/service/document_outputs.h"

QString previewPostingOrder(DocumentOutputs* outputs, int pedido, int company, int layout)
{
    const SalesDocumentKind& kind = SalesDocumentKind::order();
    if (!outputs || !outputs->prints(kind))
        return QStringLiteral("IMPRESSÃO DO PEDIDO NÃO DISPONÍVEL");
    const OutputOutcome r = outputs->print(kind, 0, {pedido, company, layout});
    return r.done ? QString() : r.reason;
}
