#pragma once
// The definition and gathering of order_invoiced_value_104.h, apart from its window.
#include "reports/frame/report_definition.h"

namespace reports {
namespace invoicedValue {
inline const QString kFreight = QStringLiteral("PercFrete");
inline const QString kFreightCaption = QStringLiteral("Frete para abater do pedido (percentual)");
inline const QString kNoAgency = QStringLiteral("ComRep"); // leave the agency's commission off
inline const QString kNoSeller = QStringLiteral("ComVen"); // leave the seller's commission off
} // namespace invoicedValue

const ReportDefinition& orderInvoicedValue104();
} // namespace reports
