#pragma once
#include "tools/telemarketing_log.h"
#include "ui/styled_window.h"

class PeriodFields;
class QPushButton;

// The telemarketing return list (141): the customers to call back in a period, and the log of
// the current customer ("Telemarketing").
class TRepForDet141 : public StyledWindow {
    Q_OBJECT
    Q_PROPERTY(QString CODCLI MEMBER CODCLI)
public:
    explicit TRepForDet141(QWidget* parent = nullptr);

    QString CODCLI; // the customer's code, as text, set by the main window
    PeriodFields* period = nullptr; // DatIni, DatFin
    QPushButton* SpeedButton9 = nullptr; // "Visualiza/Imprime"
    QPushButton* SpeedButton2 = nullptr; // "Telemarketing"

    void SpeedButton9Click();
    void SpeedButton2Click();

private:
    TelemarketingLog log_;
};
