#pragma once
// "Cliente (com todos os dados ) de uma representada para o excel - 149": the whole registry
// data of the customers who ordered in a period, with their latest order's date and company.
#include "reports/frame/report_window.h"

namespace reports {
namespace customerExport {
inline const QString kRecency = QStringLiteral("Edit2"); // days; empty or no number: no limit
} // namespace customerExport

const ReportDefinition& customerExport149();
} // namespace reports

class TRepForDet149 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet149(QWidget* parent = nullptr);
};
