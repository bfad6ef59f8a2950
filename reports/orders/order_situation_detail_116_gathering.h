#pragma once
// The definition and gathering of order_situation_detail_116.h, apart from its window.
#include "reports/frame/report_definition.h"

namespace reports {
const ReportDefinition& orderSituationDetail116();
} // namespace reports
