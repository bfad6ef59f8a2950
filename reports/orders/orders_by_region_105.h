#pragma once
// "Relação pedidos por região - 105": the orders of a period by their customers' region, then
// represented company, each with its pieces and value (less taxes and freight when asked).
#include "reports/frame/report_window.h"

namespace reports {
namespace byRegion {
inline const QString kFreight = QStringLiteral("PercFrete");
inline const QString kNoTaxes = QStringLiteral("SemIpiSt");
} // namespace byRegion

const ReportDefinition& ordersByRegion105();
} // namespace reports

class TRepForDet105 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet105(QWidget* parent = nullptr);
};
