/*
 * Works out the commissions of an invoice posting from values alone: the order's, a delivery's, a
 * seller's part and the balance left. Percentages become fractions in fractionOr, taxes come off
 * in proportion to the order value, and the company rules decide whether they come off at all. The
 * preview proposes a commission; the amount typed then goes through typedSplit, whose result feeds
 * sellerPart, and its later part is what splitPart divides by seller. Nothing is kept between
 * calls, so the order of calls matters only where one result is another's argument.
 */
#include "finance/commission_arithmetic.h"

#include "finance/posting_numbers.h"
#include "orders/calc/order_arith.h"

namespace CommissionArithmetic {

using PostingNumbers::percentOf;
using PostingNumbers::product;
using PostingNumbers::productQuotient;
using PostingNumbers::quotient;
using PostingNumbers::quotientOrZero;

namespace {

const Money kHundred = Money::fromInt(100);

// value × (IPI + ST); value × IPI when the sum cannot be formed or gives 0; else 0.
Money taxesOn(Money value, const std::optional<Money>& ipi, const std::optional<Money>& st)
{
    Money t;
    if (ipi && st)
        t = product(value, *ipi + *st);
    if (t.isZero() && ipi)
        t = product(value, *ipi);
    return t;
}

// The percent as a fraction: the given one, else the fallback, each / 100.
Money fractionOr(Money percent, Money fallback)
{
    // The zero test is on the rounded quotient, so 0.004 percent becomes 0.0000 at four decimals
    // and takes the fallback just as 0 does.
    Money c = quotientOrZero(percent, kHundred);
    if (c.isZero())
        c = quotientOrZero(fallback, kHundred);
    return c;
}

} // namespace

ItemTaxes itemTaxes(Money valorDigitado, Money quantity, const std::optional<Money>& ipiPer,
                    const std::optional<Money>& subTri)
{
    // A value of 10 with IPI 10 and ST 5 gives unit taxes of 1 and 5% of 11 = 0.55; for a quantity
    // of 3 that is 3 and 1.65. Rounding comes before the quantity is applied, so changing the
    // order changes the cents.
    const Money unitIpi = percentOf(valorDigitado, ipiPer.value_or(Money()));
    const Money unitSt = percentOf(valorDigitado + unitIpi, subTri.value_or(Money()));
    return {product(unitIpi, quantity), product(unitSt, quantity)};
}

ItemCommission itemCommission(const QList<ItemLine>& lines, int comIpi, Money factor)
{
    ItemCommission out;
    for (const ItemLine& l : lines) {
        if (!l.productPerCom)
            continue;
        // A line without a usable percent is skipped whole: it adds neither commission nor base.
        const Money per = quotientOrZero(*l.productPerCom, kHundred);
        if (per.isZero())
            continue;
        const auto [itemIpi, itemSt] = itemTaxes(l.valorDigitado, l.quantity, l.ipiPer, l.subTri);
        if (comIpi == 0) {
            const Money counted = product(l.precoTotal, factor);
            out.commission += product(counted, per);
            out.baseWithout += counted;
        } else {
            const Money base = l.precoTotal - itemIpi - itemSt;
            out.commission += product(product(base, factor), per);
            out.baseWithout += base;
        }
    }
    return out;
}

Money commissionTotal(const ListedOrder& listed, const QString& comPedText, const CompanyRules& company)
{
    // Four decimals on a hundredth of the value are two decimals after the final × 100: 1234.56 at
    // 3% gives 12.3456, then 0.3704, then 37.04.
    const Money v = quotientOrZero(listed.valorPedido, kHundred);
    Money c = PostingNumbers::fieldValue(comPedText, QStringLiteral("Comissão do pedido"));
    if (c.isZero())
        c = listed.perComRep;
    c = fractionOr(c, company.percentualComissao);
    if (c.isZero())
        return {};
    // With an order of 1000 and taxes of 100 and 50, v is 10, t is 10 × 150 = 1500, and t / 1000
    // takes 1.5 off v. At 5% the 8.5 left gives 0.425, returned as 42.50.
    const Money t = taxesOn(v, listed.totIpi, listed.totSubTri);
    Money k;
    if (company.comIpi == 1) {
        const std::optional<Money> p = quotient(t, listed.valorPedido);
        if (p)
            k = product(v - *p, c);
    } else {
        k = product(v, c);
    }
    return k * 100;
}

Money orderCommission(Money value, const OrderValues& order, const ListedOrder& listed, const CompanyRules& company)
{
    const Money c = fractionOr(listed.perComRep, company.percentualComissao);
    if (c.isZero())
        return {};
    if (company.comIpi != 1)
        return product(value, c);
    const Money t = taxesOn(value, order.totIpi, order.totSubTri);
    const Money p = quotientOrZero(t, order.valorPedido);
    return product(value - p, c);
}

Money deliveredCommission(Money value, const OrderValues& order, const CompanyRules& company)
{
    // An empty order percent counts as 0 and gives no commission; the company's default percent is
    // not consulted here.
    return receivedCommission(value, order.perComRep.value_or(Money()), order, company).commission;
}

ReceivedCommission receivedCommission(Money value, Money rate, const OrderValues& order, const CompanyRules& company)
{
    Money q;
    // The taxes as a percent of the order: 150 on 1000 is 15, so 200 received has a base of 170.
    // Both totals must be present; unlike taxesOn, IPI alone takes nothing off.
    if (order.totIpi && order.totSubTri)
        q = productQuotient(kHundred, *order.totIpi + *order.totSubTri, order.valorPedido).value_or(Money());
    const Money x = company.comIpi == 0 ? Money() : percentOf(value, q);
    return {value - x, percentOf(value - x, rate)};
}

Money previewRate(const PreviewInput& in)
{
    // The typed percent wins, then the list row's, then the company's, the same order as in
    // commissionTotal.
    Money p = PostingNumbers::fieldValue(in.comPedText, QStringLiteral("Comissão do pedido"));
    if (p.isZero())
        p = in.listed.perComRep;
    return fractionOr(p, in.company.percentualComissao);
}

Preview preview(const PreviewInput& in, const QList<ItemLine>& lines)
{
    Preview out;
    const Money v = PostingNumbers::fieldValue(in.valEntText, QStringLiteral("Valor Entregue"));
    const Money vlIpi = taxesOn(v, in.listed.totIpi, in.listed.totSubTri);
    out.calCom = quotientOrZero(vlIpi, in.listed.valorPedido);
    const Money p = previewRate(in);
    if (!p.isZero()) {
        const Money base = in.company.comIpi == 1 ? v - out.calCom : v;
        out.somaComissao = product(base, p);
        out.totPedSemImp = base;
    } else {
        out.byItems = true;
        // the whole order's commission by product, then this delivery's share of it
        const ItemCommission items = itemCommission(lines, in.company.comIpi);
        out.totPedSemImp = items.baseWithout;
        // A delivery of 250 on an order of 1000 is 25%, so an item commission of 40 proposes 10.
        // Without a quotient the proposal is 0.
        const std::optional<Money> s = productQuotient(v, kHundred, in.listed.valorPedido);
        out.somaComissao = s ? percentOf(items.commission, *s) : Money();
    }
    // Only the base loses the invoicing percent; somaComissao stays whole because typedSplit
    // divides the commission itself.
    out.totPedSemImp -= percentOf(out.totPedSemImp, in.company.perComFat.value_or(Money()));
    return out;
}

TypedSplit typedSplit(Money typed, const std::optional<Money>& perComFat, const std::optional<Money>& sellerGeneralRate)
{
    TypedSplit s;
    s.later = perComFat ? typed - percentOf(typed, *perComFat) : typed;
    if (sellerGeneralRate && *sellerGeneralRate == kHundred)
        s.later = Money();
    // A later part of 0 turns into the whole typed amount, so a perComFat of 100 ends with nothing
    // on invoicing.
    if (s.later.isZero())
        s.later = typed;
    // Taken by subtraction, so the two parts add up to the typed amount whatever was rounded: 100
    // with a perComFat of 30 gives 70 and 30.
    s.onInvoicing = typed - s.later;
    return s;
}

SellerPart sellerPart(const SellerInput& in)
{
    SellerPart out;
    out.sellerCommission = product(in.fraction, in.split.later);
    out.onInvoicing = product(in.split.onInvoicing, in.fraction);
    // Must be summed before the test below, which may clear sellerCommission: the order's paid
    // total keeps the amount even when the movement releases none.
    out.calCom2 = in.comissaoPagaVendedor.value_or(Money()) + out.sellerCommission;
    if (in.releaseFlag == 0 && in.company.pagCom == 1 && in.company.perComFat.value_or(Money()).isZero()
        && in.sellerConCom != 1)
        out.sellerCommission = Money();
    out.comissaoVendedor = product(in.fraction, in.typed);
    return out;
}

SplitPart splitPart(Money vlComissaoCal, Money later, Money fraction, const QList<SplitRow>& rows, int pagCom,
                    const std::optional<Money>& comissaoPagaVendedor)
{
    SplitPart out;
    out.comissaoVendedor = product(vlComissaoCal, fraction);
    const Money s = product(later, fraction);
    Money paid = comissaoPagaVendedor.value_or(Money());
    for (const SplitRow& r : rows) {
        // With pagCom 1 each row is still listed, with a share of 0 and the paid total unchanged.
        // Otherwise, for s = 50, rates of 60 and 40 and 10 already paid, the shares are 30 and 20
        // and the running totals 40 and 60.
        const Money rate = pagCom == 1 ? Money() : r.rate.value_or(Money());
        const Money share = rate.isZero() ? Money() : percentOf(s, rate);
        paid += share;
        out.shares.append({r.seller, share, paid});
    }
    return out;
}

Money deliveredFraction(Money delivered, Money valorPedido, Money valorEntregueBefore)
{
    const Money left = valorPedido - valorEntregueBefore;
    // This return also keeps a zero divisor away from the unchecked dereference below. With 500 of
    // 1000 left, a delivery of 250 gives 50 percent, then 0.5.
    if (left <= Money())
        return {};
    const Money pct = *productQuotient(delivered, kHundred, left);
    return quotientOrZero(pct, kHundred);
}

Balance commissionBalance(int pagCom, Money orderSaldoComissao, Money typed, Money comTot, Money fraction)
{
    Balance b{{}, comTot};
    // The order's own balance takes precedence over a computed one. Without it, a comTot of 80 and
    // a fraction of 0.25 leave 60 here, while the other branch scales comTot itself to 20 and uses
    // that as the balance.
    if (pagCom == 0) {
        if (!orderSaldoComissao.isZero())
            b.saldoComissao = orderSaldoComissao - typed;
        else if (!fraction.isZero())
            b.saldoComissao = comTot - product(comTot, fraction);
    } else {
        if (!fraction.isZero())
            b.comTot = product(comTot, fraction);
        b.saldoComissao = orderSaldoComissao.isZero() ? b.comTot : orderSaldoComissao;
    }
    return b;
}

Money orderBalance(Money valorPedido, Money valorEntregueBefore, Money delivered)
{
    return OrderArith::openBalance(valorPedido, valorEntregueBefore + delivered);
}

} // namespace CommissionArithmetic
