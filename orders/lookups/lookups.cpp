#include "orders/lookups/lookups.h"

#include "orders/lookups/order_invoices_103.h"
#include "orders/lookups/order_lookup_059.h"
#include "orders/lookups/order_restore_041.h"
#include "orders/lookups/product_buyers_120.h"
#include "orders/lookups/settlement_detail_083.h"
#include "ui/window_registry.h"

void registerOrderLookupWindows(WindowRegistry& reg)
{
    reg.registerWindow<TRepForDet041>(QStringLiteral("TRepForDet041"));
    reg.registerWindow<TRepForDet059>(QStringLiteral("TRepForDet059"));
    reg.registerWindow<TRepForDet083>(QStringLiteral("TRepForDet083"));
    reg.registerWindow<TRepForDet103>(QStringLiteral("TRepForDet103"));
    reg.registerWindow<TRepForDet120>(QStringLiteral("TRepForDet120"));
}
