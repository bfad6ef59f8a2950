#pragma once
// The definition and gathering of birthdays_150.h, apart from its window.
#include "reports/frame/report_definition.h"

namespace reports {
const ReportDefinition& birthdays150();
} // namespace reports
