#pragma once
// The definition and gathering of abc_curve_096.h, apart from its window.
#include "reports/frame/report_definition.h"

namespace reports {
namespace abc {
// The six period fields, start and end of A, B and C.
inline const QStringList kDateFields = {QStringLiteral("DatPedIniA"), QStringLiteral("DatPedFinA"),
                                        QStringLiteral("DatPedIniB"), QStringLiteral("DatPedFinB"),
                                        QStringLiteral("DatPedIniC"), QStringLiteral("DatPedFinC")};
inline const QString kProduct = QStringLiteral("CodProFil");
// The companies' column headings of the workbook, gathered with the rows.
inline const QString kCompanyHeadings = QStringLiteral("Empresas");
} // namespace abc

const ReportDefinition& abcCurve096();
} // namespace reports
