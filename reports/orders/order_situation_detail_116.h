#pragma once
// "Situação detalhada dos pedidos com quantidades- 116": each order of the period with the pieces
// and value of its items that pass the product filters, and under it the invoices posted
// against it.
#include "reports/orders/order_situation_detail_116_gathering.h"
#include "reports/frame/report_window.h"

class TRepForDet116 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet116(QWidget* parent = nullptr);
};
