#pragma once
// The definition and gathering of quantity_ceilings_121.h, apart from its window.
#include "reports/frame/report_definition.h"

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
