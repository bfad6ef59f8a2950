#pragma once
// "Relatório da situação dos pedidos  - 098": each order's value, what was delivered, the open
// balance and its commissions, by order date, invoicing forecast or invoicing date.
#include "reports/orders/order_situation_098_gathering.h"
#include "reports/frame/report_window.h"

class TRepForDet098 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet098(QWidget* parent = nullptr);
};
