#pragma once
// The definition and gathering of programmed_orders_070.h, apart from its window.
#include "reports/frame/report_definition.h"

namespace reports {
const ReportDefinition& programmedOrders070();
} // namespace reports
