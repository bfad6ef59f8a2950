#pragma once
// The definition and gathering of invoiced_orders_099.h, apart from its window.
#include "reports/frame/report_definition.h"

namespace reports {
namespace invoiced {
inline const QString kByRegion = QStringLiteral("PorReg");
inline const QString kNoRegion = QStringLiteral("S E M   R E G I Ã O");
} // namespace invoiced

const ReportDefinition& invoicedOrders099();
} // namespace reports
