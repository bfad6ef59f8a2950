#pragma once
// "Clientes que não compraram no perído - 123": the customers who bought before but not in a
// period, each with its last order and that order's represented company.
#include "reports/customers/no_purchase_123_gathering.h"
#include "reports/frame/report_window.h"

class TRepForDet123 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet123(QWidget* parent = nullptr);
};
