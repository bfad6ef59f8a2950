#pragma once
#include "ui/styled_window.h"

class QLabel;
class QPushButton;

// "Exportação produtos para o excel  - 170": the price list of one company into a workbook
// shown in the spreadsheet program.
class TRepForDet170 : public StyledWindow {
    Q_OBJECT
public:
    explicit TRepForDet170(QWidget* parent = nullptr);

    int CodRepFil = 0;
    QPushButton* SpeedButton22 = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* ParaExcel = nullptr;
    QLabel* FRep = nullptr;

    void SpeedButton22Click();
    void SpeedButton1Click();
    // Returns the workbook written; empty when it could not be.
    QString ParaExcelClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
