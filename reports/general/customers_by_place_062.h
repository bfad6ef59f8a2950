#pragma once
// "Relatório de clientes por região/cidade/bairro  - 062": the customers grouped by city and
// district, narrowed by region, seller and marked cities; the marked cities' customers are
// left marked in CLIENTE.SELECIONADO.
#include "reports/frame/report_window.h"

namespace reports {
const ReportDefinition& customersByPlace062();
} // namespace reports

class TRepForDet062 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet062(QWidget* parent = nullptr);
};
