#pragma once
// "Relação pedidos com valor x valor faturado - 104": each order of the period with invoices
// posted against it, its value without taxes and freight, and what each invoice earns the agency
// and the seller, by represented company.
#include "reports/orders/order_invoiced_value_104_gathering.h"
#include "reports/frame/report_window.h"

class TRepForDet104 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet104(QWidget* parent = nullptr);
};
