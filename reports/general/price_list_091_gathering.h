#pragma once
// The definition and gathering of price_list_091.h, apart from its window.
#include "reports/frame/report_definition.h"

namespace reports {

namespace priceList {
// More tables than the widest layout holds: printed without table columns.
inline constexpr int kMaxTables = 8;
QString needsCompanyMessage();
// The template for a number of price tables.
QString templateFor(int tables);
} // namespace priceList

const ReportDefinition& priceList091();

} // namespace reports
