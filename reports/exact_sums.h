#pragma once
// Money and quantities summed by the engine as the reports' own loops sum them: each row taken
// to four decimals, as Money reads it, and the sum exact. A plain sum over FLOAT or DOUBLE
// columns adds the floating-point noise of every row and drifts from those figures.
#include <QString>

namespace reports {

// One stored value to four decimals: "cast(<expr> as numeric(18,4))".
inline QString exactValue(const QString& expr) { return QStringLiteral("cast(%1 as numeric(18,4))").arg(expr); }
// The exact sum of such values: "sum(cast(<expr> as numeric(18,4)))".
inline QString exactSum(const QString& expr) { return QStringLiteral("sum(%1)").arg(exactValue(expr)); }

} // namespace reports
