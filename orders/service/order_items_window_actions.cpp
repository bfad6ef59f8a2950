/*
 * Runs the items window's commands against one order's store and turns what they throw into
 * messages. The order's commands pass through run, or through recalc, which adds a message for
 * every item left at quantity zero. The typed discount list lives in the local database, apart
 * from the store, and reaches the order when applyTypedList hands it over as one list. Typed texts
 * are checked before a command starts, so a refusal leaves the store untouched.
 */
#include "orders/service/order_items_window_actions.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "orders/calc/order_arith.h"
#include "registries/products/typed_discounts.h"

namespace {
// A field as typed (thousands with full stops, decimal comma); nothing when empty or no number.
std::optional<Money> typedNumber(const QString& text)
{
    // The parser reads an empty text as 0, so a blank field is sorted out first and stays "nothing
    // typed".
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return OrderArith::parseTyped(text);
}
} // namespace

OrderItemsWindowActions::OrderItemsWindowActions(TDMTab& dm, int pedido, int company, const SalesDocumentKind& kind)
    : dm_(dm), store_(dm, pedido, company, kind)
{
}

ItemsOutcome OrderItemsWindowActions::run(const std::function<void(OrderItemsStore&)>& command)
{
    ItemsOutcome o;
    try {
        command(store_);
        // Reached when the command returned normally; a refusal or database error leaves done
        // false with its one message. Other exception types pass through to the caller.
        o.done = true;
    } catch (const OrderItemsRefused& e) {
        o.messages << e.why();
    } catch (const OrderLineRefused& e) {
        o.messages << e.why();
    } catch (const DbError& e) {
        o.messages << e.logged();
    }
    return o;
}

ItemsOutcome OrderItemsWindowActions::recalc(const std::function<ItemsRecalc(OrderItemsStore&)>& command)
{
    // Filled when the command returns; if it throws, the refusal is the message and no item is
    // listed from here.
    ItemsRecalc r;
    ItemsOutcome o = run([&](OrderItemsStore& s) { r = command(s); });
    for (int item : r.zeroQuantity)
        o.messages << OrderItemsStore::zeroQuantityMessage(item);
    return o;
}

OrderItemsWindowActions::Typed OrderItemsWindowActions::typedPercent(const QString& text, const QString& noNumber)
{
    Typed t;
    t.value = typedNumber(text);
    // With an empty noNumber the refusal is empty too, so callers must test value, not refusal, to
    // know whether a percentage was read.
    if (!t.value) {
        t.refusal = noNumber;
        return t;
    }
    if (!OrderArith::validPercent(*t.value)) {
        t.refusal = OrderArith::badPercentMessage();
        t.value.reset();
    }
    return t;
}

ItemsOutcome OrderItemsWindowActions::addDiscount(int item, Money percent)
{
    return recalc([&](OrderItemsStore& s) { return s.addDiscount(item, percent); });
}

ItemsOutcome OrderItemsWindowActions::clearTypedList()
{
    // The store goes unused here; run serves to turn a DbError into a message.
    return run([&](OrderItemsStore&) { TypedDiscounts(dm_.db(DbId::Local)).clear(); });
}

ItemsOutcome OrderItemsWindowActions::addTypedDiscount(Money percent)
{
    return run([&](OrderItemsStore&) { TypedDiscounts(dm_.db(DbId::Local)).append(percent.toDouble()); });
}

ItemsOutcome OrderItemsWindowActions::removeTypedDiscount(int seq)
{
    return run([&](OrderItemsStore&) { TypedDiscounts(dm_.db(DbId::Local)).remove(seq); });
}

QList<Money> OrderItemsWindowActions::typedList(QString* failure) const
{
    QList<Money> list;
    try {
        for (const TypedDiscount& d : TypedDiscounts(dm_.db(DbId::Local)).list())
            list << Money::fromDouble(d.percent);
    } catch (const DbError& e) {
        // Without a failure pointer a read error looks the same as an empty list.
        if (failure)
            *failure = e.logged();
    }
    return list;
}

ItemsOutcome OrderItemsWindowActions::applyTypedList(int tipDes, const QList<int>& items)
{
    if (tipDes != 1 && tipDes != 2)
        return {};
    QString failure;
    const QList<Money> list = typedList(&failure);
    // Stops here because an unread list would otherwise be applied as an empty one.
    if (!failure.isEmpty())
        return {false, {failure}};
    const auto target = tipDes == 1 ? OrderItemsStore::TypedTarget::All : OrderItemsStore::TypedTarget::WithoutDiscounts;
    return recalc([&](OrderItemsStore& s) { return s.applyTypedList(target, list, items); });
}

QString OrderItemsWindowActions::rateRefusal(OrderItemsStore::RateColumn column, const QString& text, const QString& caption)
{
    return column == OrderItemsStore::RateColumn::PercDes ? OrderArith::percentRefusal(text, caption)
                                                          : OrderArith::amountRefusal(text, caption);
}

ItemsOutcome OrderItemsWindowActions::applyRate(OrderItemsStore::RateColumn column, const QString& text,
                                                const QString& caption, int cls)
{
    const bool percent = column == OrderItemsStore::RateColumn::PercDes;
    if (const QString bad = rateRefusal(column, text, caption); !bad.isEmpty())
        return {false, {bad}};
    const Money value = *OrderArith::parseTyped(text); // it reads (an empty text is 0): refused above otherwise
    // The class counts for PercDes alone: cls 3 with another column is passed as 0, which means
    // every class.
    ItemsOutcome o = run([&](OrderItemsStore& s) { s.applyRate(column, value, percent ? cls : 0); });
    if (o.done)
        o.messages << QStringLiteral("Processo efetivado!!!!!");
    return o;
}
