#pragma once
#include "reports/commissions/quota_window.h"

// "Lançamentos de cotas anual por vendedor - 155": a seller's share of a company's quotas.
class TRepForDet155 : public QuotaWindow {
    Q_OBJECT
public:
    explicit TRepForDet155(QWidget* parent = nullptr)
        : QuotaWindow(QuotaYear::Table::Seller, QStringLiteral("Lançamentos de cotas anual por vendedor - 155"), parent)
    {
    }
};
