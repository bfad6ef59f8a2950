#pragma once
// "Produtos por cliente - 126": per customer and represented company, the products ordered in a
// period, one line per product and order.
#include "reports/customers/products_per_customer_126_gathering.h"
#include "reports/frame/report_window.h"

class TRepForDet126 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet126(QWidget* parent = nullptr);
};
