#pragma once
// The definition and gathering of order_sent_value_165.h, apart from its window.
#include "reports/frame/report_definition.h"

namespace reports {
const ReportDefinition& orderSentValue165();
} // namespace reports
