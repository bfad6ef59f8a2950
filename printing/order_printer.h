#pragma once
// The order print entry of the printing library, registered at start through
// registerPrintEntry().
#include "orders/order_print.h"

class TDMTab;

class OrderPrinter final : public OrderPrintEntry {
public:
    // Null: the process's data module (DMTab) at the time of each request.
    explicit OrderPrinter(TDMTab* dm = nullptr) : dm_(dm) {}
    // order and company are the caller's view: the entry prints the current row of QCapPed,
    // whose company and customer it loads.
    PrintResult PrintOrder(int mode, int layout, int order, int company) override;

private:
    TDMTab* dm_;
};

// Installs the order print entry (one per process); null prints through DMTab.
void registerPrintEntry(TDMTab* dm = nullptr);
