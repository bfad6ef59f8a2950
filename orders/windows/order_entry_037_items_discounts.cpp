// The items page's multiple discounts: the discount panel's list (the line's own chain or the
// typed list for every item) and what its buttons store.
#include "orders/windows/order_entry_037_items.h"
#include "orders/windows/order_entry_037_items_p.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "orders/calc/order_arith.h"
#include "orders/store/order_items_discounts.h"
#include "orders/store/order_items_store.h"
#include "registries/products/typed_discounts.h"
#include "ui/messages.h"

#include <QLineEdit>

// Reads the rows for the mode in DesMulItem: 1 is the chain of the line being typed, any other
// value the typed list in the local database. Callers set the mode first and call this again after
// each change, so the panel shows what was read back.
void OrderItemsPage::fillDiscountGrid()
{
    QList<QPair<int, Money>> rows;
    try {
        if (DesMulItem == 1) {
            // Item 0 stands unless a stored line is being altered (Alterou 1) and is found again
            // by the draft's values.
            int item = 0;
            if (Alterou == 1)
                if (const auto e = entry_.existing(draft()))
                    item = e->item;
            // Kept in the order shown: SpeedButton15Click uses the selected row as an index into
            // it, and Button25Click builds its length check from it.
            chainRows_ = ItemDiscounts(dm_, kind_).chain(order(), c_->COD_DA_FABRICA->text(), c_->CorP->text(), item);
            for (const ItemDiscountRow& r : chainRows_)
                rows << qMakePair(r.seq, r.percent);
        } else {
            for (const TypedDiscount& t : TypedDiscounts(dm_.db(DbId::Local)).list())
                rows << qMakePair(t.seq, Money::fromDouble(t.percent));
        }
    } catch (const DbError& e) {
        // an empty list would say there is no discount
        chainRows_.clear();
        rows.clear();
        sayUnread(QStringLiteral("OS DESCONTOS"), e);
    }
    // Also runs after a failed read, with no rows, so rows from an earlier fill do not remain on
    // screen.
    c_->TelaPerMul->showRows(rows);
}

void OrderItemsPage::ShowItemDiscountPanel(int desMulItem)
{
    // Set before the fill, which chooses its source by it; the panel's buttons go on reading it
    // while the panel is open.
    DesMulItem = desMulItem;
    Sai = 999;
    fillDiscountGrid();
    c_->TelaPerMul->open(QPoint(10, 6));
    if (desMulItem == 1)
        CalculateItemValues(false);
}

void OrderItemsPage::Button25Click()
{
    const QString typed = c_->TelaPerMul->typed();
    if (typed.trimmed().isEmpty()) {
        c_->TelaPerMul->focusTyped();
        return;
    }
    // Refused text stays in the field for correction. An empty refusal is the precondition for
    // dereferencing the parsed value below.
    if (const QString bad = OrderArith::percentRefusal(typed, QStringLiteral("Desconto(%)")); !bad.isEmpty()) {
        ShowMessageForm(bad);
        c_->TelaPerMul->focusTyped();
        return;
    }
    const Money p = *OrderArith::parseTyped(typed);
    try {
        // the line's chain with this row must still fit its discount text
        QList<Money> chain;
        if (DesMulItem == 1)
            for (const ItemDiscountRow& r : chainRows_)
                chain << r.percent;
        else
            for (const TypedDiscount& t : TypedDiscounts(dm_.db(DbId::Local)).list())
                chain << Money::fromDouble(t.percent);
        // The new percentage is appended before measuring: with 10 and 5 listed and 3 typed, the
        // text of all three must fit kDesWidth. Nothing has been stored yet, so a refusal leaves
        // the list unchanged.
        if (ItemDiscounts::text(chain << p).size() > OrderLineStore::kDesWidth) {
            ShowMessageForm(OrderLineStore::chainTooLongMessage());
            c_->TelaPerMul->focusTyped();
            return;
        }
        if (DesMulItem == 1) {
            ItemDiscounts(dm_, kind_).addPending(order(), c_->COD_DA_FABRICA->text(), c_->CorP->text(), p);
            // Marks that the line has pending discounts; SpeedButton15Click resets it once none is
            // left.
            ConPerMul = 1;
        } else {
            TypedDiscounts(dm_.db(DbId::Local)).append(p.toDouble());
        }
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    c_->TelaPerMul->clearTyped();
    fillDiscountGrid();
    if (DesMulItem == 1)
        CalculateItemValues(false);
    c_->TelaPerMul->focusTyped();
}

void OrderItemsPage::SpeedButton15Click()
{
    const int row = c_->TelaPerMul->selectedRow();
    if (row < 0)
        return;
    try {
        if (DesMulItem == 1) {
            // The bound matters because a failed read empties chainRows_. The typed list needs no
            // such index: its rows are removed by their own sequence number.
            if (row < chainRows_.size())
                ItemDiscounts(dm_, kind_).remove(order(), c_->COD_DA_FABRICA->text(), c_->CorP->text(), chainRows_.at(row));
            // Asked after the removal, so with two pending rows the first removal keeps ConPerMul
            // and the second clears it.
            if (!ItemDiscounts(dm_, kind_).hasPending(order(), c_->COD_DA_FABRICA->text(), c_->CorP->text()))
                ConPerMul = 0;
        } else {
            if (const auto seq = c_->TelaPerMul->selectedSeq())
                TypedDiscounts(dm_.db(DbId::Local)).remove(*seq);
        }
    } catch (const DbError& e) {
        ShowMessageForm(QStringLiteral("O DESCONTO NÃO FOI ELIMINADO\n") + e.logged());
    }
    // Read again even after a failed removal, so the list follows the database; the line's values
    // are then recalculated from the remaining chain.
    fillDiscountGrid();
    if (DesMulItem == 1)
        CalculateItemValues(false);
}

void OrderItemsPage::SpeedButton14Click()
{
    c_->TelaPerMul->hide();
    // The focus returns by mode: to the discount field for the line's own chain, otherwise to the
    // code field.
    if (DesMulItem == 1)
        c_->Desconto->setFocus();
    else
        c_->COD_DA_FABRICA->setFocus();
}
