#pragma once
// The commission reports on the report frame: the seller's statement on settled payments, the
// forecast and the comparison of commission received and paid. Each gathers into its typed
// result and prints, mails and writes its workbook from it.
#include "reports/frame/report_definition.h"

namespace CommissionReports {
const reports::ReportDefinition& statement078();
const reports::ReportDefinition& forecast063();
const reports::ReportDefinition& comparison131();
} // namespace CommissionReports
