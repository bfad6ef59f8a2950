#pragma once
// "Representatividade dos clientes  - 127": the active customers (or customer groups) ranked by
// their share of the value of a period's orders.
#include "reports/frame/report_window.h"

namespace reports {
namespace customerShare {
inline const QString kNoIpi = QStringLiteral("Ipi");
inline const QString kNoZeros = QStringLiteral("Zerados");
inline const QString kByName = QStringLiteral("OrdAlf");
inline const QString kGroups = QStringLiteral("Grupo");
} // namespace customerShare

const ReportDefinition& customerShare127();
} // namespace reports

class TRepForDet127 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet127(QWidget* parent = nullptr);
};
