#pragma once
#include "orders/store/order_items_window_store.h"

#include <QStringList>
#include <functional>
#include <optional>

class TDMTab;

// What a command of the items window leaves: whether it ran, and what to say, in order.
struct ItemsOutcome {
    bool done = false;
    QStringList messages;
};

// The items window's commands over one order: the store's commands with their refusals and
// failures turned into messages (and the items a recalculation left at quantity 0), the typed
// percentages checked, and the typed multiple-discount list the window offers to every item.
class OrderItemsWindowActions {
public:
    OrderItemsWindowActions(TDMTab& dm, int pedido, int company,
                            const SalesDocumentKind& kind = SalesDocumentKind::order());
    const OrderItemsStore& store() const { return store_; }

    ItemsOutcome run(const std::function<void(OrderItemsStore&)>& command);
    ItemsOutcome recalc(const std::function<ItemsRecalc(OrderItemsStore&)>& command);

    // A percentage typed for a chain: the value, or nullopt with the refusal to say; nothing
    // usable typed is refused with `noNumber` (empty: the field just takes the focus again).
    struct Typed {
        std::optional<Money> value;
        QString refusal;
    };
    static Typed typedPercent(const QString& text, const QString& noNumber = {});
    static QString typedListNoNumber() { return QStringLiteral("Percentual inocorreto"); }
    // A rate typed for every item, refused as it would be stored (empty when it may be).
    // `caption`: the field's, naming a text that does not read.
    static QString rateRefusal(OrderItemsStore::RateColumn column, const QString& text, const QString& caption);
    // "Grava" of the item's chain: a percentage for the item, the item recalculated.
    ItemsOutcome addDiscount(int item, Money percent);
    // The typed list: emptied when the window opens it, a percentage added ("Percentual
    // inocorreto" when nothing usable is typed), a row removed, and its rows as they stand.
    ItemsOutcome clearTypedList();
    ItemsOutcome addTypedDiscount(Money percent);
    ItemsOutcome removeTypedDiscount(int seq);
    QList<Money> typedList(QString* failure = nullptr) const;
    // "Aplica": the typed list to the listed items, all of them (1) or those without rows (2).
    ItemsOutcome applyTypedList(int tipDes, const QList<int>& items);
    // "Apl. a todos": a rate typed for every item (the simple discount only for class `cls`,
    // 0 = all).
    ItemsOutcome applyRate(OrderItemsStore::RateColumn column, const QString& text, const QString& caption, int cls);

private:
    TDMTab& dm_;
    OrderItemsStore store_;
};
