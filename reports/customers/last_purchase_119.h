#pragma once
// "Com a data da última compra - 119": the customers who bought in a period with the date of
// their last purchase that counts and its company; its second workbook is the matrix of every
// customer's last purchase per active represented company.
#include "reports/customers/last_purchase_119_gathering.h"
#include "reports/frame/report_window.h"

class QPushButton;

class TRepForDet119 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet119(QWidget* parent = nullptr);
    QPushButton* SpeedButton3 = nullptr; // "Excel c/todas as empresas"
    void SpeedButton3Click();

private:
    TRepForDet119(std::shared_ptr<bool> matrix, QWidget* parent);
    std::shared_ptr<bool> matrix_;
};
