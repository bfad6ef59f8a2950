#pragma once
// The claim window as the registry makes it, on screen for customer 5 over embedded files,
// with the quote window's seed (company 1 with the sizes PP, P, M, G; products REF1 and REF2 at
// 100 with IPI 10 %) and lines typed on its items page as a user does.
#include "quotes/tests/quote_window_fixture.h"
#include "warranty/warranty.h"
#include "warranty/warranty_entry_067.h"

namespace warrantywindow {
using quotewindow::Line;
using quotewindow::typeLine;

// The registered claim window.
struct ClaimWindow : quotewindow::EntryWindow<TRepForDet067> {
    explicit ClaimWindow(const QString& parEmp = QString(70, u'0'))
        : EntryWindow(parEmp, [](WindowRegistry& r, DocumentOutputs* o) { registerWarrantyWindows(r, o); },
                      QStringLiteral("TRepForDet067"), QStringLiteral("Garantia: LOJA A"))
    {
    }
    OrderItemsPage& startClaim() { return startDocument(); }
};
} // namespace warrantywindow
