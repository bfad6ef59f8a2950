#pragma once
// The definition and gathering of no_purchase_123.h, apart from its window.
#include "reports/frame/report_definition.h"

namespace reports {
namespace noPurchase {
inline const QString kState = QStringLiteral("Uf");
inline const QString kSummary = QStringLiteral("RelRes");
} // namespace noPurchase

const ReportDefinition& noPurchase123();
} // namespace reports
