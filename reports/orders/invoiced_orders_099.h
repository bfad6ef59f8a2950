#pragma once
// "Pedidos Faturados - 099": the invoices posted in a period of invoicing dates, by represented
// company, or by region and then company.
#include "reports/frame/report_window.h"

namespace reports {
namespace invoiced {
inline const QString kByRegion = QStringLiteral("PorReg");
inline const QString kNoRegion = QStringLiteral("S E M   R E G I Ã O");
} // namespace invoiced

const ReportDefinition& invoicedOrders099();
} // namespace reports

class TRepForDet099 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet099(QWidget* parent = nullptr);
};
