#pragma once
// The definition and gathering of customers_by_place_062.h, apart from its window.
#include "reports/frame/report_definition.h"

namespace reports {
const ReportDefinition& customersByPlace062();
} // namespace reports
