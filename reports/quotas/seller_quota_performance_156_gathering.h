#pragma once
// The definition and gathering of seller_quota_performance_156.h, apart from its window.
#include "reports/frame/report_definition.h"

namespace reports {
namespace sellerQuota156 {
// The definition without the company field's own handling, which the window file adds.
ReportDefinition definition156();
} // namespace sellerQuota156
// The whole definition, beside the window (its company field's hook reads the field).
const ReportDefinition& sellerQuotaPerformance156();
} // namespace reports
