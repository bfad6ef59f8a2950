#include "printing/quotes/quote_printer.h"

#include "data/dm_tab.h"
#include "orders/model/sales_document_kind.h"
#include "printing/order_printer.h"
#include "printing/print_request.h"
#include "printing/quotes/quote_print_kind.h"

PrintResult QuotePrinter::PrintQuote(int mode, int layout, int quote, int company)
{
    // the stored quote's own company and customer, whatever the caller shows
    Q_UNUSED(company);
    TDMTab* dm = dm_ ? dm_ : DMTab;
    if (!dm)
        return PrintResult{false, QString(), QStringLiteral("os dados não estão abertos")};
    PrintProfile profile = printkind::quoteProfile();
    if (QuietPrintFailures::active())
        profile.failure = PrintProfile::FailurePolicy::Silent;
    PrintRequest request(*dm, printkind::quote(), profile);
    return request.run(mode, layout, quote, SalesDocumentKind::quote().headerTable);
}
