#pragma once
#include "reports/frame/report_window.h"

// "Relatório de previsão de comissão - 063": the commission to come on the orders of a period.
class TRepForDet063 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet063(QWidget* parent = nullptr);
};
