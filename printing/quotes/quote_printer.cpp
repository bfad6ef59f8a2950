/*
 * Turns a quote number into one print request of the quote kind. Both entries pick the data module
 * and a profile, then meet in quoteRequest, which runs the request on the quote's stored header.
 * PrintQuote takes the layout from its caller, while PrintQuote006 first looks it up through the
 * quote's company.
 */
#include "printing/quotes/quote_printer.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/model/sales_document_kind.h"
#include "printing/order_printer.h"
#include "printing/print_request.h"
#include "printing/quotes/quote_print_kind.h"

namespace {
PrintResult quoteRequest(TDMTab* dm, const PrintProfile& base, int mode, int layout, int quote)
{
    if (!dm)
        return PrintResult{false, QString(), QStringLiteral("os dados não estão abertos")};
    // A copy, because the base profile is shared by every request and the silent policy must apply
    // to this one only. PrintRequest keeps a reference to it, so it must outlive the request.
    PrintProfile profile = base;
    if (QuietPrintFailures::active())
        profile.failure = PrintProfile::FailurePolicy::Silent;
    PrintRequest request(*dm, printkind::quote(), profile);
    return request.run(mode, layout, quote, SalesDocumentKind::quote().headerTable);
}
} // namespace

PrintResult QuotePrinter::PrintQuote(int mode, int layout, int quote, int company)
{
    // the stored quote's own company and customer, whatever the caller shows
    Q_UNUSED(company);
    return quoteRequest(dm_ ? dm_ : DMTab, printkind::quoteProfile(), mode, layout, quote);
}

PrintResult QuotePrinter::PrintQuote006(int mode, int quote)
{
    TDMTab* dm = dm_ ? dm_ : DMTab;
    int layout = 0;
    if (dm) {
        const SalesDocumentKind& k = SalesDocumentKind::quote();
        try {
            const QVariant company = Sql::scalar(dm->db(k.headerDatabase),
                                                 QStringLiteral("select CODIGOFORNECEDOR from %1 where %2 = :N").arg(k.headerTable, k.numberColumn),
                                                 {{QStringLiteral("N"), quote}});
            bool ok = false;
            // The text must be a whole number once trimmed: " 7 " gives layout 7, while an empty
            // or non-numeric value gives 0.
            layout = Sql::scalar(dm->db(DbId::Trans), QStringLiteral("select TIPORELATORIO from REPRES where CODIGO = :C"),
                                 {{QStringLiteral("C"), company}})
                         .toString()
                         .trimmed()
                         .toInt(&ok);
            if (!ok)
                layout = 0;
        } catch (const DbError&) {
            layout = 0; // the request reports what cannot be read
        }
    }
    return quoteRequest(dm, printkind::quoteLookupProfile(), mode, layout, quote);
}
