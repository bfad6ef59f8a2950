#pragma once
// "Relatório de pedidos programados - 070": the programmed orders whose programmed date lies in
// a period, by programmed date with their totals, or by order number into a workbook.
#include "reports/general/programmed_orders_070_gathering.h"
#include "reports/frame/report_window.h"

class TRepForDet070 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet070(QWidget* parent = nullptr);
};
