#include "quotes/quotes.h"

#include "quotes/quote_entry_004.h"
#include "quotes/quote_items_005.h"
#include "quotes/quote_lookup_006.h"
#include "ui/window_registry.h"

void registerQuoteWindows(WindowRegistry& reg, DocumentOutputs* outputs, const QuoteWindowLinks& links)
{
    reg.registerFactory(QStringLiteral("TRepForDet006"), [outputs] {
        auto* w = new TRepForDet006;
        w->setOutputs(outputs);
        return w;
    });
    // the quote entry window: the outputs and F3's look-up handed over
    reg.registerFactory(QStringLiteral("TRepForDet004"), [outputs, links] {
        auto* w = new TRepForDet004(outputs);
        OrderEntryLinks l = OrderEntryLinks::withOutputs(outputs);
        // F3: the look-up 006 as the quote picker unless the opener hands its own
        l.pickDocument = links.pickQuote ? links.pickQuote : std::function<std::optional<int>()>([w] { return chooseQuoteModal(w); });
        w->setLinks(l);
        w->tieItemPanels();
        return static_cast<QWidget*>(w);
    });
    reg.registerWindow<TRepForDet005>(QStringLiteral("TRepForDet005"));
}
