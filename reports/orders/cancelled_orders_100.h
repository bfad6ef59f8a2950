#pragma once
// "Relatório de pedidos cancelados - 100": the cancelled orders of a period of cancellation or
// order dates, by represented company, with who cancelled and why.
#include "reports/frame/report_window.h"

namespace reports {
namespace cancelled {
inline const QString kDateKind = QStringLiteral("TipDat"); // 0 cancellation date, 1 order date
} // namespace cancelled

const ReportDefinition& cancelledOrders100();
} // namespace reports

class TRepForDet100 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet100(QWidget* parent = nullptr);
};
