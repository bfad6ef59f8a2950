#pragma once
// The definition and gathering of registry_lists.h, apart from its window.
#include "reports/frame/report_definition.h"

namespace reports {
const ReportDefinition& companiesList057();
const ReportDefinition& sellersList056();
const ReportDefinition& carriersList058();
} // namespace reports
