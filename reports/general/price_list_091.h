#pragma once
// "Lista de preços - 091": a represented company's products in code order with the catalogue
// price and each price table in a column of its own, on the layout that fits the number of
// tables; or to a workbook with IPI, ST, class and the product's colours.
#include "reports/frame/report_window.h"

namespace reports {

namespace priceList {
// More tables than the widest layout holds: printed without table columns.
inline constexpr int kMaxTables = 8;
QString needsCompanyMessage();
// The template for a number of price tables.
QString templateFor(int tables);
} // namespace priceList

const ReportDefinition& priceList091();

} // namespace reports

class TRepForDet091 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet091(QWidget* parent = nullptr);
};
