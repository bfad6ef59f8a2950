#pragma once
// The definition and gathering of customer_share_127.h, apart from its window.
#include "reports/frame/report_definition.h"

namespace reports {
namespace customerShare {
inline const QString kNoIpi = QStringLiteral("Ipi");
inline const QString kNoZeros = QStringLiteral("Zerados");
inline const QString kByName = QStringLiteral("OrdAlf");
inline const QString kGroups = QStringLiteral("Grupo");
} // namespace customerShare

const ReportDefinition& customerShare127();
} // namespace reports
