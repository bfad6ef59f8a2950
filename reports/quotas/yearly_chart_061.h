#pragma once
// "Desempenho gráfico anual - 061": the order value of three years month by month, three bars a
// month, of one company or all, the yearly totals in the title.
#include "reports/quotas/chart_window.h"

namespace reports {
const ReportDefinition& yearlyChart061();
}

class TRepForDet061 : public reports::quotas::ChartWindow {
    Q_OBJECT
public:
    explicit TRepForDet061(QWidget* parent = nullptr);
    reports::quotas::BarChart* DBChart1 = nullptr;
    QPushButton* SpeedButton1 = nullptr; // print

protected:
    void draw(const reports::ReportRequest& request, const reports::ReportResult& result) override;
};
