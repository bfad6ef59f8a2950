#pragma once
#include <functional>

class QWidget;

// What the order window takes from work done elsewhere: the header's choice lists and field
// handlers, the item entry, the order calculation and the finish page. Each is empty until its
// provider registers it; the window keeps the controls that need it disabled until then.
struct OrderEntryServices {
    // The choice panel of the header fields (payment condition, collection, price table...).
    std::function<void(QWidget* window, int tipCon)> showLookup;
    // The item entry on the items page, for the order shown.
    std::function<void(QWidget* window, int order)> enterItems;
    // CalculateOrder: true when the order was calculated.
    std::function<bool(QWidget* window, int order)> calculateOrder;
    // The finish page's fields (carrier, freight, commissions...) for the order shown.
    std::function<void(QWidget* window, int order)> loadFinishPage;
};

// The process's services (filled by the libraries that provide them, at start).
OrderEntryServices& orderEntryServices();
