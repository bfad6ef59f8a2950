#pragma once
// The gatherings of the yearly follow-ups: a few set-based reads per run (the year's orders
// grouped by month and key, the customers and registries once into maps), folded into the
// rows of YearlyFollowUp. Each fills ReportResult::rows with the ranked rows, `problems` with
// the orders left out, and totals["Memo1"] with the list of selected orders.
#include "reports/frame/report_definition.h"

namespace reports {
class ReportRun;
}

namespace reports::yearly {

// The key of the header follow-ups.
enum class HeaderKey {
    Region,     // the customer's region (REGIAO)
    Collection, // the order's collection (LINHA by description)
    Seller,     // the order's seller (VENDEDOR)
    Company,    // the order's represented company (REPRES)
};

ReportResult gatherByHeader(ReportRun& run, HeaderKey key);
// Customers, or their groups ("Agr"); a class counts its items' pieces.
ReportResult gatherByCustomer(ReportRun& run);
// The items' products.
ReportResult gatherByProduct(ReportRun& run);
// The invoices of the year by invoice date, under their order's company.
ReportResult gatherByInvoice(ReportRun& run);

// The Memo1 lines of a run.
QStringList selectedOrders(const ReportResult& r);

// "1500,5": no thousands, at most four decimals, no trailing zeros.
QString plainMoney(const Money& m);

} // namespace reports::yearly
