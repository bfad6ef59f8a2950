#include "printing/order_printer.h"

#include "data/dm_tab.h"
#include "orders/model/sales_document_kind.h"
#include "printing/print_request.h"

#include <memory>

PrintResult OrderPrinter::PrintOrder(int mode, int layout, int order, int company)
{
    // the stored order's own company and customer, whatever the caller shows
    Q_UNUSED(company);
    TDMTab* dm = dm_ ? dm_ : DMTab;
    if (!dm)
        return PrintResult{false, QString(), QStringLiteral("os dados não estão abertos")};
    PrintProfile profile = printkind::orderProfile();
    if (QuietPrintFailures::active())
        profile.failure = PrintProfile::FailurePolicy::Silent;
    // the header the template reads, opened on the order asked for by the request itself
    PrintRequest request(*dm, printkind::order(), profile);
    return request.run(mode, layout, order, SalesDocumentKind::order().headerTable);
}
