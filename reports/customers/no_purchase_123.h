#pragma once
// "Clientes que não compraram no perído - 123": the customers who bought before but not in a
// period, each with its last order and that order's represented company.
#include "reports/frame/report_window.h"

namespace reports {
namespace noPurchase {
inline const QString kState = QStringLiteral("Uf");
inline const QString kSummary = QStringLiteral("RelRes");
} // namespace noPurchase

const ReportDefinition& noPurchase123();
} // namespace reports

class TRepForDet123 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet123(QWidget* parent = nullptr);
};
