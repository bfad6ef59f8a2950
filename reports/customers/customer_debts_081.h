#pragma once
// "Débitos do cliente - 081": the receivable instalments due in a period, in a situation, each
// with its order and the commission it carries, by represented company and customer.
#include "reports/customers/customer_debts_081_gathering.h"
#include "reports/frame/report_window.h"

class TRepForDet081 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet081(QWidget* parent = nullptr);
};
