#pragma once
// The order print entry of the printing library, registered at start through
// registerPrintEntry().
#include "orders/service/order_print.h"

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

// While one lives, the order print entry shows no message of its own for a failed print: the
// caller (a batch) gathers the reasons of PrintResult and shows them once.
class QuietPrintFailures {
public:
    QuietPrintFailures() { ++depth(); }
    ~QuietPrintFailures() { --depth(); }
    QuietPrintFailures(const QuietPrintFailures&) = delete;
    QuietPrintFailures& operator=(const QuietPrintFailures&) = delete;
    static bool active() { return depth() > 0; }

private:
    static int& depth()
    {
        static int d = 0;
        return d;
    }
};

// Installs the order print entry (one per process); null prints through DMTab.
void registerPrintEntry(TDMTab* dm = nullptr);
