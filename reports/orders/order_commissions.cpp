/*
 * Works out order commissions from the amounts passed in, with no database and no state that
 * changes. A rate of 0 on the order gives way to the company's, and taxShare feeds the deduction
 * in onAmount.
 */
#include "reports/orders/order_commissions.h"

#include "finance/posting_numbers.h"

namespace reports::orderCommission {

using PostingNumbers::percentOf;
using PostingNumbers::productQuotient;
using PostingNumbers::quotientOrZero;

namespace {
const Money kHundred = Money::fromInt(100);
Money rateOf(Money own, Money company) { return own.isZero() ? company : own; }
} // namespace

Money taxShare(const Order& order)
{
    const Money taxes = order.totIpi.value_or(Money()) + order.totSubTri.value_or(Money());
    return productQuotient(taxes, kHundred, order.valorPedido).value_or(Money());
}

Money onAmount(Money amount, const Order& order, const Company& company)
{
    const Money rate = rateOf(order.perComRep, company.percentualComissao);
    // With a tax share of 10 and a rate of 4, an amount of 500 gives 500 - 50 = 450, hence 18.
    const Money deduction = company.comIpi == 0 ? Money() : percentOf(amount, taxShare(order));
    return percentOf(amount - deduction, rate);
}

Money atRate(Money value, Money percent)
{
    return PostingNumbers::product(value, quotientOrZero(percent, kHundred));
}

Money balanceDue(Money saldoPedido, Money saldoComissao, Money companyRate, bool closed, bool zeroWhenClosed)
{
    if (closed && zeroWhenClosed)
        return {};
    const Money due = companyRate.isZero() ? saldoComissao : atRate(saldoPedido, companyRate);
    return due < Money() ? Money() : due;
}

Invoice onInvoice(Money valor, Money perComRep, Money perComVen, Money companyRate)
{
    Invoice out;
    out.comRep = percentOf(valor, rateOf(perComRep, companyRate));
    // The seller's percentage applies to the agency's commission: 1000 at 5 gives 50, and 40 of
    // that gives 20.
    out.comVen = percentOf(out.comRep, perComVen);
    return out;
}

} // namespace reports::orderCommission
