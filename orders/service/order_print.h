#pragma once
// What one print of the printing library answers, and the order's print entry behind the
// document outputs (printing/'s DocumentPrinter, which the windows are handed).
#include <QString>

struct PrintResult {
    bool done = false;   // previewed, or the PDF written
    QString pdfPath;     // mode 9: the PDF file; empty otherwise
    QString reason;      // why it was not done (Portuguese, for the message window)
};

class OrderPrintEntry {
public:
    virtual ~OrderPrintEntry() = default;
    // mode 9: PDF into the e-mail folder without any dialog; any other value: preview.
    // Prints the order numbered `order` as stored now: its header, items and customer are read
    // by the entry itself, priced and laid out by the order's own company; `company` is the
    // caller's view only. Where a shared query stands does not matter.
    virtual PrintResult PrintOrder(int mode, int layout, int order, int company) = 0;
};
