#pragma once
// "Relatório da situação dos pedidos  - 098": each order's value, what was delivered, the open
// balance and its commissions, by order date, invoicing forecast or invoicing date.
#include "reports/frame/report_window.h"

namespace reports {
namespace situation {
inline const QString kSituation = QStringLiteral("SitPed");   // 0 "Todos" .. 4
inline const QString kListing = QStringLiteral("DatPedFat");  // 0 order date, 1 forecast, 2 invoicing date
inline const QString kQuantity = QStringLiteral("ValQtd");    // 1 pieces instead of value
inline const QString kClosedZero = QStringLiteral("PedAbe");
} // namespace situation

const ReportDefinition& orderSituation098();
} // namespace reports

class TRepForDet098 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet098(QWidget* parent = nullptr);
};
