#pragma once
// "Relação pedidos por região - 105": the orders of a period by their customers' region, then
// represented company, each with its pieces and value (less taxes and freight when asked).
#include "reports/orders/orders_by_region_105_gathering.h"
#include "reports/frame/report_window.h"

class TRepForDet105 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet105(QWidget* parent = nullptr);
};
