#pragma once
#include "orders/service/order_items_panel_context.h"

#include <QObject>
#include <functional>

class OrderItemsPage;

// The items page's buttons and hooks tied to the side panels (best sellers, launches, group
// prices, colour list, workbook and invoice imports, the dated rule's warning). Lives as long
// as the page.
class ItemPanelLinks : public QObject {
    Q_OBJECT
public:
    explicit ItemPanelLinks(OrderItemsPage& page);

    // What the panels are told of the order and the line as the page shows them now.
    ItemPanelContext context();

    // The invoice file "IMP. NF XML" imports (empty = none chosen); the file dialog unless
    // replaced.
    std::function<QString(QWidget*)> chooseInvoice;

private:
    void openInvoice();
    OrderItemsPage& page_;
    bool rankingSwipeStop_ = false; // set, the running swipe of the best sellers ends
};

// Ties the panels to `page` (once; later calls return the same links).
ItemPanelLinks* attachItemPanels(OrderItemsPage& page);
