#pragma once
// The definition and gathering of order_situation_098.h, apart from its window.
#include "reports/frame/report_definition.h"

namespace reports {
namespace situation {
inline const QString kSituation = QStringLiteral("SitPed");   // 0 "Todos" .. 4
inline const QString kListing = QStringLiteral("DatPedFat");  // 0 order date, 1 forecast, 2 invoicing date
inline const QString kQuantity = QStringLiteral("ValQtd");    // 1 pieces instead of value
inline const QString kClosedZero = QStringLiteral("PedAbe");
} // namespace situation

const ReportDefinition& orderSituation098();
} // namespace reports
