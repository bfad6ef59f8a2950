#pragma once
// "Desepenho de acordo com as cotas por representadas - 129": the realised quantity and value
// of a company's quota rows (of a collection) over the orders of each row's period, stored in
// the rows, and the chosen year's rows printed.
#include "reports/frame/report_window.h"

namespace reports {
const ReportDefinition& quotaPerformance129();
}

class TRepForDet129 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet129(QWidget* parent = nullptr);
};
