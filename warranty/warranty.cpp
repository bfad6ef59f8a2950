/*
 * Enters the three warranty windows in the registry under their class names, with the outputs and
 * links each one takes.
 */
#include "warranty/warranty.h"

#include "warranty/warranty_entry_067.h"
#include "warranty/warranty_items_068.h"
#include "warranty/warranty_lookup_069.h"
#include "ui/window_registry.h"

void registerWarrantyWindows(WindowRegistry& reg, DocumentOutputs* outputs, const WarrantyWindowLinks& links)
{
    // links is captured by copy because its default argument ends with this call; outputs is a
    // bare pointer and must outlive the windows made.
    reg.registerFactory(QStringLiteral("TRepForDet067"), [outputs, links] {
        auto* w = new TRepForDet067(outputs);
        OrderEntryLinks l = OrderEntryLinks::withOutputs(outputs);
        l.calendar = links.calendar;
        w->setLinks(l);
        w->tieItemPanels();
        return static_cast<QWidget*>(w);
    });
    reg.registerWindow<TRepForDet068>(QStringLiteral("TRepForDet068"));
    reg.registerFactory(QStringLiteral("TRepForDet069"), [outputs] { return static_cast<QWidget*>(new TRepForDet069(outputs)); });
}
