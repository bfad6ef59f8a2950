#pragma once
// "Relatório movimento do cliente por coleção - EXCEL - 146": per customer (or customer group),
// the pieces ordered in up to four collections of one represented company, as a workbook.
#include "reports/customers/collection_movement_146_gathering.h"
#include "reports/frame/report_window.h"

class TRepForDet146 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet146(QWidget* parent = nullptr);
};
