#include "orders/orders.h"

#include "orders/lookups/lookups.h"
#include "orders/windows/order_entry_037.h"
#include "orders/windows/order_entry_037_items.h"
#include "orders/windows/order_items_panel_links.h"
#include "orders/windows/order_items_window_040.h"
#include "orders/store/order_cascade.h"
#include "ui/window_registry.h"

void registerOrderWindows(WindowRegistry& reg, DocumentOutputs* outputs)
{
    // The order window with its outputs and its items page's side panels tied on
    reg.registerFactory(QStringLiteral("TRepForDet037"), [outputs] {
        auto* w = new TRepForDet037;
        w->setLinks(OrderEntryLinks::withOutputs(outputs));
        w->tieItemPanels();
        return static_cast<QWidget*>(w);
    });
    reg.registerWindow<TRepForDet040>(QStringLiteral("TRepForDet040"));
    registerOrderLookupWindows(reg, outputs);
    OrderCascade::install(); // a customer's deletion takes its orders along
}
