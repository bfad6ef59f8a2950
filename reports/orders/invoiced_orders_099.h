#pragma once
// "Pedidos Faturados - 099": the invoices posted in a period of invoicing dates, by represented
// company, or by region and then company.
#include "reports/orders/invoiced_orders_099_gathering.h"
#include "reports/frame/report_window.h"

class TRepForDet099 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet099(QWidget* parent = nullptr);
};
