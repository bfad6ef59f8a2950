#pragma once
// The order print entry of the printing library, registered at start through
// registerPrintEntry().
#include "orders/order_print.h"

class TDMTab;

class OrderPrinter final : public OrderPrintEntry {
public:
    // Null: the process's data module (DMTab) at the time of each request.
    explicit OrderPrinter(TDMTab* dm = nullptr) : dm_(dm) {}
    // Opens QCapPed on `order` and prints it with its stored company's options, its items and
    // its customer; `company` is the caller's view only.
    PrintResult PrintOrder(int mode, int layout, int order, int company) override;

private:
    TDMTab* dm_;
};

// Installs the order print entry (one per process); null prints through DMTab.
void registerPrintEntry(TDMTab* dm = nullptr);
