#pragma once
// "Débitos do cliente - 081": the receivable instalments due in a period, in a situation, each
// with its order and the commission it carries, by represented company and customer.
#include "reports/frame/report_window.h"

namespace reports {
namespace debts {
inline const QString kSituation = QStringLiteral("SitCom"); // 0 all, 1 open, 2 paid, 3 lost
} // namespace debts

const ReportDefinition& customerDebts081();
} // namespace reports

class TRepForDet081 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet081(QWidget* parent = nullptr);
};
