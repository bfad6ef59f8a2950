#pragma once
// "Relatório de clientes  - 055": the customer list narrowed by situation, seller, region,
// marked cities, the segment bought and a company ordered from, on four layouts, or into a
// workbook with every address block and a column per segment. The chosen customers are left
// marked in CLIENTE.SELECIONADO.
#include "reports/general/customer_report_055_gathering.h"
#include "reports/frame/report_window.h"

class TRepForDet055 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet055(QWidget* parent = nullptr);
};
