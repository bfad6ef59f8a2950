/*
 * Turns a request to print a sales document into one PrintRequest run. The document kind and the
 * caller together pick a table row, and that row's print kind and profile drive the run. Stored
 * orders take the same path once their company and layout have been looked up. Without a matching
 * row or an open data module, the request ends before a PrintRequest is made.
 */
#include "printing/document_printer.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/model/sales_document_kind.h"
#include "printing/bonus/bonus_print_kind.h"
#include "printing/order_copy_kind.h"
#include "printing/print_request.h"
#include "printing/products_sold/products_sold_print.h"
#include "printing/quotes/quote_print_kind.h"
#include "printing/sender/head_office_sender_print.h"
#include "printing/warranty/warranty_print_kind.h"

namespace {

// Which print kind and profile serve a kind's print recipes for a caller.
struct KindPrint {
    SalesDocumentKind::Print print;
    OutputCaller caller;
    // Held as functions, so building the table calls none of them; bonus(), for one, registers its
    // recipes on its first call.
    const DocKind& (*kind)();
    const PrintProfile& (*profile)();
};

const KindPrint kKindPrints[] = {
    {SalesDocumentKind::Print::Order, OutputCaller::Entry, &printkind::order, &printkind::orderProfile},
    {SalesDocumentKind::Print::Quote, OutputCaller::Entry, &printkind::quote, &printkind::quoteProfile},
    {SalesDocumentKind::Print::Quote, OutputCaller::QuoteLookup, &printkind::quote, &printkind::quoteLookupProfile},
    {SalesDocumentKind::Print::Bonus, OutputCaller::Entry, &printkind::bonus, &printkind::bonusProfile},
    {SalesDocumentKind::Print::Warranty, OutputCaller::Entry, &printkind::warranty, &printkind::warrantyProfile},
    {SalesDocumentKind::Print::Order, OutputCaller::ProductsSold, &printkind::orderCopy, &printkind::productsSoldProfile},
    {SalesDocumentKind::Print::Order, OutputCaller::HeadOfficeSender, &printkind::orderCopy, &printkind::headOfficeSenderProfile},
};

// The row of the kind's recipes for the caller; none where the print kind does not read the
// kind's own items (a profile of other tables is not served by it).
const KindPrint* printOf(const SalesDocumentKind& kind, OutputCaller caller)
{
    // The first row matching both print and caller decides, and no later row is tried if its items
    // table differs. An order asked for by ProductsSold passes five rows and matches the sixth; a
    // bonus asked for by ProductsSold matches none.
    for (const KindPrint& k : kKindPrints)
        if (k.print == kind.print && k.caller == caller)
            return k.kind().itemsTable.compare(kind.itemTable, Qt::CaseInsensitive) == 0 ? &k : nullptr;
    return nullptr;
}

} // namespace

bool DocumentPrinter::prints(const SalesDocumentKind& kind) const
{
    // Answers for the Entry caller alone; another caller may still find no row when it prints.
    return printOf(kind, OutputCaller::Entry) != nullptr;
}

OutputOutcome DocumentPrinter::print(const SalesDocumentKind& kind, int mode, const OutputRequest& r)
{
    const PrintResult p = printDocument(kind, mode, r);
    return OutputOutcome{p.done, p.pdfPath, p.reason, p.said};
}

PrintResult DocumentPrinter::printDocument(const SalesDocumentKind& kind, int mode, const OutputRequest& r)
{
    const KindPrint* k = printOf(kind, r.caller);
    if (!k)
        return PrintResult{false, QString(), QStringLiteral("este documento não tem impressão")};
    TDMTab* d = dm();
    if (!d)
        return PrintResult{false, QString(), notOpen().reason};
    // A copy, because the profile function returns a shared object: the silent policy set below
    // must end with this request.
    PrintProfile profile = k->profile();
    if (QuietPrintFailures::active())
        profile.failure = PrintProfile::FailurePolicy::Silent;
    // the header the template reads, opened on the document asked for by the request itself
    PrintRequest request(*d, k->kind(), profile);
    return request.run(mode, r.layout, r.number, kind.headerTable);
}

OutputOutcome DocumentPrinter::PrintOrder095(int order)
{
    return printStoredOrder(order, OutputCaller::ProductsSold);
}

OutputOutcome DocumentPrinter::PrintOrder042(int order)
{
    return printStoredOrder(order, OutputCaller::HeadOfficeSender);
}

OutputOutcome DocumentPrinter::printStoredOrder(int order, OutputCaller caller)
{
    TDMTab* d = dm();
    if (!d)
        return notOpen();
    const SalesDocumentKind& kind = SalesDocumentKind::order();
    OutputRequest r{order, 0, 0, caller};
    try {
        // Read first because the layout query below is keyed by this company; a null code becomes
        // 0.
        r.company = Sql::scalar(d->db(kind.headerDatabase),
                                QStringLiteral("select CODIGOFORNECEDOR from %1 where %2 = :P").arg(kind.headerTable, kind.numberColumn),
                                {{QStringLiteral("P"), order}})
                        .toInt();
        r.layout = Sql::scalar(d->db(DbId::Trans), QStringLiteral("select TIPORELATORIO from REPRES where CODIGO = :C"),
                               {{QStringLiteral("C"), r.company}})
                       .toInt();
    } catch (const DbError&) {
        // A failure in either query lands here, and the print still goes ahead with layout 0.
        r.layout = 0; // the print itself says what cannot be read
    }
    return print(kind, 0, r);
}
