#include "orders/calc/order_calculator.h"

using OrderArith::round4;

Money OrderCalcItem::quantity() const
{
    Money q;
    for (const Money& s : sizes)
        q = OrderArith::sum(q, s);
    return q.isZero() ? storedQuantity : q;
}

QString OrderCalculator::outletMessage(const OrderCalcItem& item)
{
    return QStringLiteral(" Item: ") + QString::number(item.item) + QStringLiteral(" COM DESCONTO INDEVIDO ")
        + item.produto;
}

OrderCalcSwitches OrderCalcVariant::effective(OrderCalcSwitches sw) const
{
    if (priceOptionsOnly)
        sw.ipiOff = sw.noIpi = sw.noSt = sw.finalOnTotal = false;
    return sw;
}

OrderCalcResult OrderCalculator::calculate(const OrderCalcData& data)
{
    OrderCalcResult out;
    OrderRunning run;
    const OrderCalcSwitches sw = data.variant.effective(data.sw);
    const bool split = !data.variant.noInvoicedShare;
    for (const OrderCalcItem& it : data.items) {
        ItemStepInput in;
        in.typedPrice = it.typedPrice;
        in.storedQuantity = it.storedQuantity;
        in.sizes = QList<Money>(it.sizes.begin(), it.sizes.end());
        in.itemDiscount = it.itemDiscount;
        in.itemChain = it.chain;
        in.finalChain = data.finalChain;
        if (split) {
            in.invoicedChain = data.invoicedChain;
            in.restChain = data.restChain;
            in.invoicedShare = data.perNfPF;
        }
        in.ipiRate = it.ipiRate;
        in.stRate = it.stRate;
        in.ipiOff = sw.ipiOff;
        in.exempt = sw.exempt;
        in.noIpi = sw.noIpi;
        in.noSt = sw.noSt;
        in.finalOnTotal = sw.finalOnTotal;
        in.outlet = it.outlet && !data.variant.noOutletRule;
        in.onStoredQuantity = data.variant.onStoredQuantity;
        in.shareAmountsOnBase = data.variant.shareAmountsOnBase;
        in.outletAnyRow = data.variant.outletAnyRow;
        in.exactDecimal = data.variant.exactDecimal;
        OrderCalcLine line;
        line.step = calculateItemStep(in, run);
        line.prices = storedPrices(line.step, sw.pricesWithoutTaxes, sw.totalWithTaxes);
        for (int i = 0; i < line.step.outletMessages; ++i)
            out.outletMessages << outletMessage(it);
        out.lines << line;
    }
    for (const Money& p : data.finalChain)
        if (!p.isZero())
            out.desMul += OrderArith::shortText(p) + QStringLiteral("% ");
    out.totPed = round4(run.value);
    if (sw.finalOnTotal)
        applyFinalChainToTotal(data.finalChain, run, data.variant.finalLessWholeDiscount);
    out.value = round4(run.value);
    out.totIpi = round4(run.totIpi);
    out.totSubTri = round4(run.totSubTri);
    out.totDes = run.totDes;
    out.quantity = round4(run.quantity);
    out.outletCount = run.outletCount;
    return out;
}
