/*
 * Recalculates the context's order, by the context's own callback if it has one, otherwise through
 * CalculateOrder; a database error is shown and gives false.
 */
#include "orders/order_items_panel_context.h"

#include "data/db_error.h"
#include "orders/order_calculator.h"
#include "orders/order_xml_copy.h"
#include "ui/messages.h"

bool calculateAfterImport(const ItemPanelContext& ctx)
{
    if (ctx.calculate)
        return ctx.calculate();
    // With no data module, or with order 0, the answer is false without a message.
    if (!ctx.dm || ctx.order == 0)
        return false;
    CalculateOrderRequest req;
    req.pedido = ctx.order;
    req.company = ctx.company;
    req.incItens = ctx.incItens;
    req.si = ctx.si;
    req.sb = ctx.sb;
    req.semMen = 1;
    try {
        CalculateOrder(*ctx.dm, req);
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
        return false;
    } catch (const OrderXmlCopyError& e) {
        ShowMessageForm(e.message()); // the totals are stored; only the copy failed
    }
    return true;
}
