#pragma once
#include "reports/commissions/rate_registry_window.h"

// "Comissão por representada x vendedor x cliente- 080": a seller's rate for one customer, at one
// represented company or (company 0) at every company.
class TRepForDet080 : public RateRegistryWindow {
    Q_OBJECT
public:
    explicit TRepForDet080(QWidget* parent = nullptr) : RateRegistryWindow(RateRegistries::customer(), parent) {}
};
