#pragma once
// "Curva ABC dos produtos - 096": the pieces of each product ordered in three periods and its
// share of them all, as a report by share and as a purchase-aid workbook by product code.
#include "reports/frame/report_window.h"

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

class TRepForDet096 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet096(QWidget* parent = nullptr);
};
