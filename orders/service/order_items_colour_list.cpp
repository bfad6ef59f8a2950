/*
 * Holds the quantities typed per colour and works out the discount a product's dated rule gives.
 * load starts a fresh list, setQuantity changes its rows and total adds them up; the dated step is
 * separate and shares no state with the list.
 */
#include "orders/service/order_items_colour_list.h"

#include "orders/store/order_items_product.h"

void ColourList::load(const ProductPick& pick, const ProductRow& product, bool alphabetical)
{
    rows_.clear();
    lanPorRef_ = product.lanPorRef;
    const QStringList names = pick.colours(product.key, alphabetical);
    // item counts from 1, while setQuantity takes the 0-based index and ignores one outside the
    // list.
    for (int i = 0; i < names.size(); ++i)
        rows_.append({i + 1, names.at(i), 0, product.key});
}

void ColourList::clear()
{
    rows_.clear();
    lanPorRef_ = 0;
}

void ColourList::setQuantity(int index, int qtd)
{
    if (index >= 0 && index < rows_.size())
        rows_[index].qtd = qtd;
}

int ColourList::total() const
{
    int sum = 0;
    for (const ColourListRow& r : rows_)
        sum += r.qtd;
    return sum;
}

DatedDiscountStep DatedDiscountStep::of(TDMTab& dm, int company, const QString& code, const QDate& today, bool ends)
{
    DatedDiscountStep s;
    s.rule = DatedProductRule::find(dm, company, code);
    if (!s.rule)
        return s;
    // With ends set, a limit equal to today has already ended. An invalid limit or 1 January 1900
    // never ends the offer. The rule is still returned, with an empty discount.
    if (ends && s.rule->limit.isValid() && s.rule->limit != QDate(1900, 1, 1) && s.rule->limit <= today)
        return s;
    s.desconto = s.rule->discountText();
    s.warn = s.rule->warns(today);
    s.limit = s.rule->limit;
    return s;
}
