#pragma once
// "Relação pedidos com valor x valor faturado - 104": each order of the period with invoices
// posted against it, its value without taxes and freight, and what each invoice earns the agency
// and the seller, by represented company.
#include "reports/frame/report_window.h"

namespace reports {
namespace invoicedValue {
inline const QString kFreight = QStringLiteral("PercFrete");
inline const QString kNoAgency = QStringLiteral("ComRep"); // leave the agency's commission off
inline const QString kNoSeller = QStringLiteral("ComVen"); // leave the seller's commission off
} // namespace invoicedValue

const ReportDefinition& orderInvoicedValue104();
} // namespace reports

class TRepForDet104 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet104(QWidget* parent = nullptr);
};
