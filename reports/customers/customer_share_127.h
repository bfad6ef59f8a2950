#pragma once
// "Representatividade dos clientes  - 127": the active customers (or customer groups) ranked by
// their share of the value of a period's orders.
#include "reports/customers/customer_share_127_gathering.h"
#include "reports/frame/report_window.h"

class TRepForDet127 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet127(QWidget* parent = nullptr);
};
