#pragma once
#include "reports/commissions/rate_registry_window.h"

// "Lançamento de impostos para a comissão- 125": the tax deducted from a seller's commission per
// represented company.
class TRepForDet125 : public RateRegistryWindow {
    Q_OBJECT
public:
    explicit TRepForDet125(QWidget* parent = nullptr) : RateRegistryWindow(RateRegistries::taxes(), parent) {}
};
