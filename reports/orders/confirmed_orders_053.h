#pragma once
#include "reports/frame/report_window.h"

// "Relatório de pedidos efetivados no período - 053": the orders of a period by order date or
// by invoicing forecast, on four layouts, by e-mail or to a workbook.
class TRepForDet053 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet053(QWidget* parent = nullptr);
};
