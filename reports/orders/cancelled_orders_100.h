#pragma once
// "Relatório de pedidos cancelados - 100": the cancelled orders of a period of cancellation or
// order dates, by represented company, with who cancelled and why.
#include "reports/orders/cancelled_orders_100_gathering.h"
#include "reports/frame/report_window.h"

class TRepForDet100 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet100(QWidget* parent = nullptr);
};
