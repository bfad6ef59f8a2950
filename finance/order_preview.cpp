#include "finance/order_preview.h"

#include "orders/service/order_print.h"

QString previewPostingOrder(int pedido, int company, int layout)
{
    OrderPrintEntry* entry = orderprint::entry();
    if (!entry)
        return QStringLiteral("IMPRESSÃO DO PEDIDO NÃO DISPONÍVEL");
    const PrintResult r = entry->PrintOrder(0, layout, pedido, company);
    return r.done ? QString() : r.reason;
}
