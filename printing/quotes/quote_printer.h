#pragma once
// The quote print entry: one print request of the quote kind.
#include "orders/service/order_print.h"

class TDMTab;

class QuotePrinter {
public:
    // Null: the process's data module (DMTab) at the time of each request.
    explicit QuotePrinter(TDMTab* dm = nullptr) : dm_(dm) {}
    // mode 9: the PDF into the e-mail folder without any dialog and its name in the hand-off
    // file; any other value: the preview. Prints the quote numbered `quote` as stored now, with
    // its own company's options, items and customer; `company` is the caller's view only. A
    // failure is shown once with the quote's number and why (inside QuietPrintFailures the
    // caller gathers the reasons instead).
    PrintResult PrintQuote(int mode, int layout, int quote, int company);
    // The look-up's entry for other windows: the quote on its company's layout (TipoRelatorio,
    // 0 when unreadable) through the look-up's profile; mode 9 writes "Orc" + number + stamp
    // into the user's e-mail folder, any other value previews.
    PrintResult PrintQuote006(int mode, int quote);

private:
    TDMTab* dm_;
};
