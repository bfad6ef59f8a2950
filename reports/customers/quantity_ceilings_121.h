#pragma once
// "Quantidades que os cliente comprararm - 121": the pieces each customer (or customer group)
// ordered in a period, in bands by seven ceilings the user types, smallest first in each band.
#include "reports/frame/report_window.h"

namespace reports {
namespace ceilings {
inline const QString kGroups = QStringLiteral("Agr");
// The ceiling fields T1 ... T7.
QString ceilingField(int n);
// The band of a quantity: the first ceiling (not 0) that takes it, 8 when none does.
int band(qint64 qtd, const QList<qint64>& ceilings);
} // namespace ceilings

const ReportDefinition& quantityCeilings121();
} // namespace reports

class TRepForDet121 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet121(QWidget* parent = nullptr);
};
