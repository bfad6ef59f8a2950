#pragma once
#include "orders/service/order_items_entry.h"
#include "orders/store/order_items_window_store.h"

#include <QVariantMap>
#include <optional>

class TDMTab;

// SaveOrderLine: storing a line of a document as an items page or the items window types it.
// Each step returns what to say and where the focus goes; nothing here touches a widget. The
// row's write (WriteOrderItem, with InsertOrderItem and UpdateOrderItem) is OrderLineStore's;
// the pending discount rows (StoreTypedDiscountsAsPending, CopyPendingDiscountsToItem) are
// ItemDiscounts'; the sizes (SumSizeQuantities, StoreSizeQuantity) are SizeGrid's.
class SaveOrderLine {
public:
    explicit SaveOrderLine(TDMTab& dm, const SalesDocumentKind& kind = SalesDocumentKind::order());

    // The checks of "GRAVA" before anything is stored: every number as typed (never read as
    // something else), then a zero unit value ("Valor Unitário zerado").
    static std::optional<OrderItemOutcome> refusal(const OrderItemDraft& d);
    // "GRAVA": duplicates, checks, values, the row and its discount chain in one transaction.
    // The draft's blank IPI, ST and discount count as 0, as the page shows them.
    OrderItemOutcome save(OrderItemDraft d);
    // A colour list stored one line per colour itself: the order-wide discount rows typed for
    // the line go. The failure's text, or empty.
    QString afterColourListPosted(int number);
    // The same for a list of one product: only the rows pending under its code and the typed
    // colour go; what waits for another product's line stays (unless the kind's rules take
    // every pending row, as above).
    QString afterColourListPosted(int number, const QString& product, const QString& colour);

    // A line edited in the items window's grid, written back and read again as stored.
    struct WriteBack {
        bool stored = false;
        QString message;                 // the refusal or failure, when not stored
        std::optional<OrderLine> line;   // the row as it is now (also after a refusal)
    };
    static WriteBack writeBack(OrderItemsStore store, int item, const QVariantMap& values);

private:
    TDMTab& dm_;
    const SalesDocumentKind& kind_;
    OrderItemEntry entry_;
};
