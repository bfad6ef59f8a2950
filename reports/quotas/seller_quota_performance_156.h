#pragma once
// "Desepenho de acordo com as cotas por vendedor - 156": a seller's quota rows of a year (of
// one company or all) measured against the seller's orders, stored, and printed by seller and
// company for the months ticked; or mailed to the seller as a PDF.
#include "reports/frame/report_window.h"

namespace reports {
const ReportDefinition& sellerQuotaPerformance156();
}

class TRepForDet156 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet156(QWidget* parent = nullptr);
};
