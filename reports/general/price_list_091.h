#pragma once
// "Lista de preços - 091": a represented company's products in code order with the catalogue
// price and each price table in a column of its own, on the layout that fits the number of
// tables; or to a workbook with IPI, ST, class and the product's colours.
#include "reports/general/price_list_091_gathering.h"
#include "reports/frame/report_window.h"

class TRepForDet091 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet091(QWidget* parent = nullptr);
};
