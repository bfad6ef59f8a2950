/*
 * Runs the calculation after an import: the context's callback decides when set, otherwise a
 * silent run needs `dm` and a nonzero order.
 */
#include "orders/model/order_items_panel_context.h"

#include "orders/calc/order_calculator.h"

bool calculateAfterImport(const ItemPanelContext& ctx)
{
    if (ctx.calculate)
        return ctx.calculate();
    if (!ctx.dm || ctx.order == 0)
        return false;
    return RunOrderCalculationShown(*ctx.dm, ctx.order, CalcMode::Silent).has_value();
}
