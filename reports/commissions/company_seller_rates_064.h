#pragma once
#include "reports/commissions/rate_registry_window.h"

// "Comissão por representada x vendedor - 064": the seller's rate per represented company.
class TRepForDet064 : public RateRegistryWindow {
    Q_OBJECT
public:
    explicit TRepForDet064(QWidget* parent = nullptr) : RateRegistryWindow(RateRegistries::companySeller(), parent) {}
};
