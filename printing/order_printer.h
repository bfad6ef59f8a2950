#pragma once
// The order print of the printing library; the document outputs (DocumentPrinter) call it.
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

