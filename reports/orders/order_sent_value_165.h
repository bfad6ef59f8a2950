#pragma once
// "Comparativo  Valor do Pedido x Tabela enviado para empresa - 165": each order's value beside
// its value for the represented company (as sent at the company's table, or less its
// commission) and the difference.
#include "reports/orders/order_sent_value_165_gathering.h"
#include "reports/frame/report_window.h"

class TRepForDet165 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet165(QWidget* parent = nullptr);
};
