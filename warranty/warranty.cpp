#include "warranty/warranty.h"

#include "warranty/warranty_entry_067.h"
#include "ui/window_registry.h"

void registerWarrantyWindows(WindowRegistry& reg, DocumentOutputs* outputs, const WarrantyWindowLinks& links)
{
    reg.registerFactory(QStringLiteral("TRepForDet067"), [outputs, links] {
        auto* w = new TRepForDet067(outputs);
        OrderEntryLinks l = OrderEntryLinks::withOutputs(outputs);
        l.calendar = links.calendar;
        w->setLinks(l);
        return static_cast<QWidget*>(w);
    });
}
