#pragma once
// "Curva ABC dos produtos - 096": the pieces of each product ordered in three periods and its
// share of them all, as a report by share and as a purchase-aid workbook by product code.
#include "reports/orders/abc_curve_096_gathering.h"
#include "reports/frame/report_window.h"

class TRepForDet096 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet096(QWidget* parent = nullptr);
};
