#pragma once
#include "ui/styled_window.h"

class QPushButton;

// The finance menu: the entry window (without waiting), the entries look-up, the payables
// report and the balance (modally), and the printout of the chart of accounts.
class TRepForDet135 : public StyledWindow {
    Q_OBJECT
public:
    explicit TRepForDet135(QWidget* parent = nullptr);

    QPushButton *SpeedButton2 = nullptr, *SpeedButton3 = nullptr, *SpeedButton6 = nullptr, *SpeedButton5 = nullptr,
                *SpeedButton7 = nullptr, *Image1 = nullptr;

    void SpeedButton5Click(); // the chart of accounts printed

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
