#pragma once
#include "reports/frame/report_window.h"

// "Relatório de orçamentos efetivados no período - 167": the quotes of a period by their
// situation, by e-mail or to a workbook. The step that zeroed the commissions of orders
// sharing a quote's number is not offered: the two registers are unrelated.
class TRepForDet167 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet167(QWidget* parent = nullptr);
};
