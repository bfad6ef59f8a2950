#include "printing/document_printer.h"

#include "orders/model/sales_document_kind.h"
#include "printing/order_printer.h"
#include "printing/quotes/quote_printer.h"

namespace {

// Which print entry serves a sales document kind.
struct KindPrint {
    const SalesDocumentKind& (*kind)();
    PrintResult (*print)(TDMTab* dm, int mode, const OutputRequest& r);
};

const KindPrint kKindPrints[] = {
    {&SalesDocumentKind::order,
     [](TDMTab* dm, int mode, const OutputRequest& r) { return OrderPrinter(dm).PrintOrder(mode, r.layout, r.number, r.company); }},
    {&SalesDocumentKind::quote,
     [](TDMTab* dm, int mode, const OutputRequest& r) { return QuotePrinter(dm).PrintQuote(mode, r.layout, r.number, r.company); }},
};

const KindPrint* printOf(const SalesDocumentKind& kind)
{
    for (const KindPrint& k : kKindPrints)
        if (DocumentOutputsBase::sameKind(kind, k.kind()))
            return &k;
    return nullptr;
}

} // namespace

bool DocumentPrinter::prints(const SalesDocumentKind& kind) const
{
    return printOf(kind) != nullptr;
}

OutputOutcome DocumentPrinter::print(const SalesDocumentKind& kind, int mode, const OutputRequest& r)
{
    const KindPrint* k = printOf(kind);
    if (!k)
        return OutputOutcome{false, QString(), QStringLiteral("este documento não tem impressão")};
    TDMTab* d = dm();
    if (!d)
        return notOpen();
    const PrintResult p = k->print(d, mode, r);
    return OutputOutcome{p.done, p.pdfPath, p.reason};
}
