#pragma once
// "Relação de aniversriantes no perído - 150": the contacts whose birthday falls on a day of a
// period, with whom they belong to, in birthday order.
#include "reports/customers/birthdays_150_gathering.h"
#include "reports/frame/report_window.h"

class TRepForDet150 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet150(QWidget* parent = nullptr);
};
