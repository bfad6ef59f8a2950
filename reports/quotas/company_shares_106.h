#pragma once
// "Desempenho  gráfico das representadas-106": each represented company's share of the order
// value of a period, as a bar per company, or as a table with each company's order total.
#include "reports/quotas/chart_window.h"

class QTableWidget;

namespace reports {
const ReportDefinition& companyShares106();
}

class TRepForDet106 : public reports::quotas::ChartWindow {
    Q_OBJECT
public:
    explicit TRepForDet106(QWidget* parent = nullptr);

    reports::quotas::BarChart* DBChart1 = nullptr;
    QTableWidget* Totais = nullptr;    // "DBGrid1"
    QPushButton* VerTotais = nullptr;  // "SpeedButton2": "Ver os totais das empresas"
    QPushButton* SpeedButton1 = nullptr; // print
    void VerTotaisClick();

protected:
    void draw(const reports::ReportRequest& request, const reports::ReportResult& result) override;
};
