#pragma once
// The lists of the represented companies, the sellers and the carriers: each registry read
// whole, in the database's order, and previewed; nothing to choose but "IMPRIMIR".
#include "reports/general/registry_lists_gathering.h"
#include "reports/frame/report_window.h"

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
