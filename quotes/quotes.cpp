#include "quotes/quotes.h"

#include "quotes/quote_items_005.h"
#include "quotes/quote_lookup_006.h"
#include "ui/window_registry.h"

void registerQuoteWindows(WindowRegistry& reg, DocumentOutputs* outputs)
{
    reg.registerFactory(QStringLiteral("TRepForDet006"), [outputs] {
        auto* w = new TRepForDet006;
        w->setOutputs(outputs);
        return w;
    });
    reg.registerWindow<TRepForDet005>(QStringLiteral("TRepForDet005"));
}
