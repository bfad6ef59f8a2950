#pragma once
// The definition and gathering of customer_debts_081.h, apart from its window.
#include "reports/frame/report_definition.h"

namespace reports {
namespace debts {
inline const QString kSituation = QStringLiteral("SitCom"); // 0 all, 1 open, 2 paid, 3 lost
} // namespace debts

const ReportDefinition& customerDebts081();
} // namespace reports
