#pragma once
// The lists of the represented companies, the sellers and the carriers: each registry read
// whole, in the database's order, and previewed; nothing to choose but "IMPRIMIR".
#include "reports/frame/report_window.h"

namespace reports {
const ReportDefinition& companiesList057();
const ReportDefinition& sellersList056();
const ReportDefinition& carriersList058();
} // namespace reports

class TRepForDet057 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet057(QWidget* parent = nullptr);
};

class TRepForDet056 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet056(QWidget* parent = nullptr);
};

class TRepForDet058 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet058(QWidget* parent = nullptr);
};
