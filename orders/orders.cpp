#include "orders/orders.h"

#include "orders/order_entry_037.h"
#include "orders/order_entry_services.h"
#include "ui/window_registry.h"

OrderEntryServices& orderEntryServices()
{
    static OrderEntryServices s;
    return s;
}

void registerOrderWindows(WindowRegistry& reg)
{
    reg.registerWindow<TRepForDet037>(QStringLiteral("TRepForDet037"));
}
