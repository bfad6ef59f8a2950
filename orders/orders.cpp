#include "orders/orders.h"

#include "orders/order_entry_037.h"
#include "orders/order_entry_037_items.h"
#include "orders/order_items_panel_links.h"
#include "orders/order_items_window_040.h"
#include "orders/order_entry_services.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "orders/order_calculator.h"
#include "orders/order_xml_copy.h"
#include "ui/messages.h"
#include <QCheckBox>
#include <QLineEdit>
#include "ui/window_registry.h"

OrderEntryServices& orderEntryServices()
{
    static OrderEntryServices s;
    return s;
}

void registerOrderWindows(WindowRegistry& reg)
{
    // CalculateOrder for the item page and the other callers: a normal run on the window's boxes
    if (!orderEntryServices().calculateOrder)
        orderEntryServices().calculateOrder = [](QWidget* window, int order) {
            auto* w = qobject_cast<TRepForDet037*>(window);
            if (!w || order == 0)
                return false;
            CalculateOrderRequest req;
            req.pedido = order;
            req.company = w->CodigoFornecedor->text().toInt();
            req.incItens = w->IncItens->isChecked();
            req.si = w->SI->isChecked();
            req.sb = w->SB->isChecked();
            req.note = w->ObsPed->toPlainText();
            try {
                CalculateOrder(*DMTab, req);
            } catch (const DbError& e) {
                ShowMessageForm(e.display());
                return false;
            } catch (const OrderXmlCopyError& e) {
                ShowMessageForm(e.message()); // the totals are stored; only the copy failed
            }
            w->ShowAverageDiscount();
            return true;
        };
    // The order window with its items page's side panels tied on.
    reg.registerFactory(QStringLiteral("TRepForDet037"), [] {
        auto* w = new TRepForDet037;
        attachItemPanels(*w->itemsPage);
        return static_cast<QWidget*>(w);
    });
    reg.registerWindow<TRepForDet040>(QStringLiteral("TRepForDet040"));
}
