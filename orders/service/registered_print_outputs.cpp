/*
 * Prints documents of the order kind through the registered print entry. The print call asks
 * prints first, so a null entry is answered with a reason instead of being dereferenced.
 */
#include "orders/service/registered_print_outputs.h"

#include "orders/model/sales_document_kind.h"
#include "orders/service/order_print.h"

bool RegisteredPrintOutputs::prints(const SalesDocumentKind& kind) const
{
    return orderprint::entry() && sameKind(kind, SalesDocumentKind::order());
}

OutputOutcome RegisteredPrintOutputs::print(const SalesDocumentKind& kind, int mode, const OutputRequest& r)
{
    if (!prints(kind))
        return OutputOutcome{false, QString(), QStringLiteral("impressão indisponível")};
    const PrintResult p = orderprint::entry()->PrintOrder(mode, r.layout, r.number, r.company);
    return OutputOutcome{p.done, p.pdfPath, p.reason};
}

DocumentOutputs& registeredPrintOutputs()
{
    // Built on the first call and shared by all callers.
    static RegisteredPrintOutputs outputs;
    return outputs;
}
