#pragma once
// "Desepenho de acordo com as cotas por vendedor - 156": a seller's quota rows of a year (of
// one company or all) measured against the seller's orders, stored, and printed by seller and
// company for the months ticked; or mailed to the seller as a PDF.
#include "reports/quotas/seller_quota_performance_156_gathering.h"
#include "reports/frame/report_window.h"

class TRepForDet156 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet156(QWidget* parent = nullptr);
};
