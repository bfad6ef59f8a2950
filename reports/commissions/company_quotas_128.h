#pragma once
#include "reports/commissions/quota_window.h"

// "Lançamentos de cotas anual - 128": a represented company's monthly quotas of a year.
class TRepForDet128 : public QuotaWindow {
    Q_OBJECT
public:
    explicit TRepForDet128(QWidget* parent = nullptr)
        : QuotaWindow(QuotaYear::Table::Company, QStringLiteral("Lançamentos de cotas anual - 128"), parent)
    {
    }
};
