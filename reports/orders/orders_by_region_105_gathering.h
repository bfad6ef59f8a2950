#pragma once
// The definition and gathering of orders_by_region_105.h, apart from its window.
#include "reports/frame/report_definition.h"

namespace reports {
namespace byRegion {
inline const QString kFreight = QStringLiteral("PercFrete");
inline const QString kFreightCaption = QStringLiteral("Frete para abater do pedido (percentual)");
inline const QString kNoTaxes = QStringLiteral("SemIpiSt");
} // namespace byRegion

const ReportDefinition& ordersByRegion105();
} // namespace reports
