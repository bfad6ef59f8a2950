#pragma once
#include "reports/frame/report_window.h"

// "Comissão por vendedor - Pedidos baixados - 078": a seller's statement on the payments settled in a period.
class TRepForDet078 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet078(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool JaFez = false;
};
