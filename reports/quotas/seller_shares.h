#pragma once
// The seller share windows' common part: the company filter, the run over one or four periods
// and the bars of one period.
#include "reports/frame/report_definition.h"
#include "reports/quotas/bar_chart.h"
#include "reports/quotas/share_chart.h"

namespace reports::quotas {

// The definition of a seller share window over periods moved back by `daysBack` days.
ReportDefinition sellerShareDefinition(const QString& window, const QString& title, const QString& filterCaption,
                                       const QList<int>& daysBack);
const SellerPeriods* sellerPeriodsOf(const ReportResult& r);
// A period's bars on the chart, the value axis 0 to 100.
void drawSellerShares(BarChart& chart, const SellerPeriods::Period& p);

} // namespace reports::quotas
