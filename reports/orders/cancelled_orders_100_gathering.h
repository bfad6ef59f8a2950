#pragma once
// The definition and gathering of cancelled_orders_100.h, apart from its window.
#include "reports/frame/report_definition.h"

namespace reports {
namespace cancelled {
inline const QString kDateKind = QStringLiteral("TipDat"); // 0 cancellation date, 1 order date
} // namespace cancelled

const ReportDefinition& cancelledOrders100();
} // namespace reports
