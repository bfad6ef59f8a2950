/*
 * Enters the order look-up windows in the window registry, each under a name equal to its class
 * name, so that other windows can open them by that string. List windows get a factory that builds
 * the window and hands it `outputs` before returning it; TRepForDet041 is registered by its type
 * alone.
 */
#include "orders/lookups/lookups.h"

#include "orders/lookups/customer_orders_108.h"
#include "orders/lookups/order_cycle_082.h"
#include "orders/lookups/order_invoices_103.h"
#include "orders/lookups/order_lookup_003.h"
#include "orders/lookups/order_lookup_059.h"
#include "orders/lookups/order_restore_041.h"
#include "orders/lookups/price_comparison_172.h"
#include "orders/lookups/product_buyers_120.h"
#include "orders/lookups/selected_orders_166.h"
#include "orders/lookups/settlement_detail_083.h"
#include "ui/window_registry.h"

namespace {
template <class W>
void registerListWindow(WindowRegistry& reg, const QString& name, DocumentOutputs* outputs)
{
    // The factory keeps a copy of the pointer, so the object behind a non-null `outputs` must live
    // as long as windows can be built here.
    reg.registerFactory(name, [outputs] {
        auto* w = new W;
        w->setOutputs(outputs);
        return w;
    });
}
} // namespace

void registerOrderLookupWindows(WindowRegistry& reg, DocumentOutputs* outputs)
{
    registerListWindow<TRepForDet003>(reg, QStringLiteral("TRepForDet003"), outputs);
    reg.registerWindow<TRepForDet041>(QStringLiteral("TRepForDet041"));
    registerListWindow<TRepForDet082>(reg, QStringLiteral("TRepForDet082"), outputs);
    registerListWindow<TRepForDet059>(reg, QStringLiteral("TRepForDet059"), outputs);
    registerListWindow<TRepForDet083>(reg, QStringLiteral("TRepForDet083"), outputs);
    registerListWindow<TRepForDet103>(reg, QStringLiteral("TRepForDet103"), outputs);
    registerListWindow<TRepForDet108>(reg, QStringLiteral("TRepForDet108"), outputs);
    registerListWindow<TRepForDet120>(reg, QStringLiteral("TRepForDet120"), outputs);
    registerListWindow<TRepForDet172>(reg, QStringLiteral("TRepForDet172"), outputs);
    registerListWindow<TRepForDet166>(reg, QStringLiteral("TRepForDet166"), outputs);
}
