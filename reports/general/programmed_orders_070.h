#pragma once
// "Relatório de pedidos programados - 070": the programmed orders whose programmed date lies in
// a period, by programmed date with their totals, or by order number into a workbook.
#include "reports/frame/report_window.h"

namespace reports {
const ReportDefinition& programmedOrders070();
} // namespace reports

class TRepForDet070 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet070(QWidget* parent = nullptr);
};
