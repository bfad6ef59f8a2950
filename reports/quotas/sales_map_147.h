#pragma once
// "Relatório mapa de vendas por coleção - 147": for a represented company (and collection,
// customer, seller), the pieces each customer ordered in each class of the company, with the
// pieces and value ordered and invoiced.
#include "reports/frame/report_window.h"

namespace reports {
const ReportDefinition& salesMap147();
}

class TRepForDet147 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet147(QWidget* parent = nullptr);
};
