#pragma once
// "Representatividade dos produtos no período - 074": the pieces and value of each product sold
// in a period, ranked within each represented company, each product's share of the run's
// pieces; optionally the catalogue's unsold products, and for one customer what the others
// bought of each product.
#include "reports/general/product_share_074_gathering.h"
#include "reports/frame/report_window.h"

class QListWidget;

class TRepForDet074 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet074(QWidget* parent = nullptr);

    // The company's classes the class filter is chosen in: "SELECIONA", "CANCELA".
    QWidget* TelaCon = nullptr;
    QListWidget* LBCON = nullptr;
    QPushButton *SelCon = nullptr, *CanCon = nullptr;
    void showClasses();
    void SelConClick();
    void CanConClick();

private:
    void buildPanel();
    QList<int> codes_;
};
