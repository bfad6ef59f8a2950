#pragma once
// "Por região/cidade - com último pedido  - 065": the active customers narrowed by region,
// customer, seller, segment and marked cities, each with one line per represented company
// holding its last order; previewed by city (and district), or sent as a PDF to a seller.
#include "reports/general/last_orders_065_gathering.h"
#include "reports/frame/report_window.h"

class TRepForDet065 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet065(QWidget* parent = nullptr);
};
