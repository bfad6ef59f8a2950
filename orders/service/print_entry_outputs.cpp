/*
 * Adapts the registered order print entry to DocumentOutputs. Printing and the mail hand-off both
 * ask prints first, which looks the entry up afresh, so one registered later is found by the next
 * call.
 */
#include "orders/service/print_entry_outputs.h"

#include "data/dm_tab.h"
#include "orders/model/sales_document_kind.h"
#include "orders/service/order_mail_handoff.h"
#include "orders/service/order_print.h"

PrintEntryOutputs& PrintEntryOutputs::instance()
{
    static PrintEntryOutputs outputs;
    return outputs;
}

bool PrintEntryOutputs::prints(const SalesDocumentKind& kind) const
{
    return kind.headerTable == SalesDocumentKind::order().headerTable && orderprint::entry();
}

OutputOutcome PrintEntryOutputs::print(const SalesDocumentKind& kind, int mode, const OutputRequest& r)
{
    if (!prints(kind))
        return {false, QString(), QStringLiteral("impressão indisponível")};
    const PrintResult p = orderprint::entry()->PrintOrder(mode, r.layout, r.number, r.company);
    return {p.done, p.pdfPath, p.reason};
}

bool PrintEntryOutputs::mailHandOff(const SalesDocumentKind& kind, const OutputRequest& r)
{
    // The order of the tests matters: DMTab is dereferenced only once it is known to be set.
    return prints(kind) && DMTab && OrderMailHandOff::send(*DMTab, {r.number, r.company, r.layout});
}

OutputOutcome PrintEntryOutputs::sheet(const SalesDocumentKind&, int, SheetForm, const QString&) { return {}; }
