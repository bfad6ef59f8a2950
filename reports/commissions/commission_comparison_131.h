#pragma once
#include "reports/frame/report_window.h"

// "Comis. comparativa (recebeu x pagou) - 131": commission received beside commission paid.
class TRepForDet131 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet131(QWidget* parent = nullptr);
};
