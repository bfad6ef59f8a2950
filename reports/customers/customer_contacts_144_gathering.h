#pragma once
// The definition and gathering of customer_contacts_144.h, apart from its window.
#include "reports/frame/report_definition.h"

namespace reports {
const ReportDefinition& customerContacts144();
} // namespace reports
