/*
 * Prefers the page's callback; without one it needs a database and a nonzero order, and calculates
 * silently.
 */
#include "orders/service/order_items_panel_context.h"

#include "orders/service/order_calculate.h"

bool calculateAfterImport(const ItemPanelContext& ctx)
{
    if (ctx.calculate)
        return ctx.calculate();
    if (!ctx.dm || ctx.order == 0)
        return false;
    return RunOrderCalculationShown(*ctx.dm, ctx.order, CalcMode::Silent).has_value();
}
