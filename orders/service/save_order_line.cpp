/*
 * Checks and stores a typed order line, clears the discounts left after a colour list, and writes
 * back grid edits. Failures caught here come back as text for the caller to show.
 */
#include "orders/service/save_order_line.h"

#include "data/db_error.h"
#include "orders/store/order_discount_rules.h"
#include "ui/user_action.h"

SaveOrderLine::SaveOrderLine(TDMTab& dm, const SalesDocumentKind& kind) : dm_(dm), kind_(kind), entry_(dm, kind) {}

std::optional<OrderItemOutcome> SaveOrderLine::refusal(const OrderItemDraft& d)
{
    if (auto bad = OrderItemEntry::numbersRefusal(d))
        return bad;
    if (SizeGrid::amount(d.valDig) == Money()) { // it reads: numbersRefusal passed
        OrderItemOutcome o;
        o.message = QStringLiteral("Valor Unitário zerado");
        o.focus = OrderItemOutcome::Focus::ValDig;
        return o;
    }
    return std::nullopt;
}

OrderItemOutcome SaveOrderLine::save(OrderItemDraft d)
{
    // Must precede the refusal check, which then sees "0" instead of a blank. The draft is a copy,
    // so the caller's keeps its blanks.
    for (QString* rate : {&d.percIpi, &d.subTri, &d.desconto})
        if (rate->trimmed().isEmpty())
            *rate = QStringLiteral("0");
    if (auto bad = refusal(d))
        return *bad;
    return entry_.save(d);
}

QString SaveOrderLine::afterColourListPosted(int number)
{
    try {
        DeleteOrderWideDiscounts(dm_, number, kind_);
    } catch (const DbError& e) {
        return e.logged();
    }
    return {};
}

QString SaveOrderLine::afterColourListPosted(int number, const QString& product, const QString& colour)
{
    // Depending on the kind's rules, either the whole order's discounts go or just the pending
    // ones of this product and colour.
    if (kind_.itemRules().colourListClearsPending)
        return afterColourListPosted(number);
    try {
        ItemDiscounts(dm_, kind_).removePending(number, product, colour);
    } catch (const DbError& e) {
        return e.logged();
    }
    return {};
}

SaveOrderLine::WriteBack SaveOrderLine::writeBack(OrderItemsStore store, int item, const QVariantMap& values)
{
    WriteBack out;
    try {
        store.writeBack(item, values);
        // Reached only if the write did not throw, so each refusal below leaves it false.
        out.stored = true;
    } catch (const OrderItemsRefused& e) {
        out.message = e.why();
    } catch (const OrderLineRefused& e) {
        out.message = e.why();
    } catch (const DbError& e) {
        out.message = e.logged();
    }
    // Placed after the handlers so that the row is read again after a refusal too.
    runUserAction([&] {
        out.line = store.line(item);
    });
    return out;
}
