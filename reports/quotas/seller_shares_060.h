#pragma once
// "Desempenho  gráfico dos vendedores-060": each seller's share of the order value of a period
// (of one company or all) as a bar per seller.
#include "reports/quotas/chart_window.h"

namespace reports {
const ReportDefinition& sellerShares060();
}

class TRepForDet060 : public reports::quotas::ChartWindow {
    Q_OBJECT
public:
    explicit TRepForDet060(QWidget* parent = nullptr);
    reports::quotas::BarChart* DBChart1 = nullptr;
    QPushButton* SpeedButton1 = nullptr; // print

protected:
    void draw(const reports::ReportRequest& request, const reports::ReportResult& result) override;
};
