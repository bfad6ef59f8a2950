#pragma once
// "Relatório de clientes por região/cidade/bairro  - 062": the customers grouped by city and
// district, narrowed by region, seller and marked cities; the marked cities' customers are
// left marked in CLIENTE.SELECIONADO.
#include "reports/general/customers_by_place_062_gathering.h"
#include "reports/frame/report_window.h"

class TRepForDet062 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet062(QWidget* parent = nullptr);
};
