#pragma once
// "Quantidades que os cliente comprararm - 121": the pieces each customer (or customer group)
// ordered in a period, in bands by seven ceilings the user types, smallest first in each band.
#include "reports/customers/quantity_ceilings_121_gathering.h"
#include "reports/frame/report_window.h"

class TRepForDet121 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet121(QWidget* parent = nullptr);
};
