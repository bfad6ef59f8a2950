#pragma once
#include <QDate>
#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

// What the order window takes from work done elsewhere: the header's choice lists and field
// handlers, the item entry, the order calculation and the finish page. Each is empty until its
// provider registers it; the window keeps the controls that need it disabled until then.
struct OrderEntryServices {
    // The choice panel of the header fields (payment condition, collection, price table...).
    std::function<void(QWidget* window, int tipCon)> showLookup;
    // The item entry on the items page, for the order shown.
    std::function<void(QWidget* window, int order)> enterItems;
    // The finish page's fields (carrier, freight, commissions...) for the order shown.
    std::function<void(QWidget* window, int order)> loadFinishPage;

    // "Visualiza ped.": the print entry, which prints or previews the order of a company
    // (mode and layout as the print window knows them). Its result says whether it was done,
    // the PDF written and, when not done, why. The entry comes with the printing library.
    struct PrintOutcome {
        bool done = false;
        QString pdfPath;
        QString reason;
    };
    std::function<PrintOutcome(int mode, int layout, int order, int company)> printOrder;
    // The calendar pop-up of a date field (F2 or its button): shows the month of `field`'s
    // date and writes the day picked back into it.
    std::function<void(QWidget* window, QLineEdit* field)> calendarPopup;
};

// The process's services (filled by the libraries that provide them, at start).
OrderEntryServices& orderEntryServices();
