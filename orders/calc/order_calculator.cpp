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

OrderCalcResult OrderCalculator::calculate(const OrderCalcData& data)
{
    OrderCalcResult out;
    OrderRunning run;
    for (const OrderCalcItem& it : data.items) {
        ItemStepInput in;
        in.typedPrice = it.typedPrice;
        in.storedQuantity = it.storedQuantity;
        in.sizes = QList<Money>(it.sizes.begin(), it.sizes.end());
        in.itemDiscount = it.itemDiscount;
        in.itemChain = it.chain;
        in.finalChain = data.finalChain;
        in.invoicedChain = data.invoicedChain;
        in.restChain = data.restChain;
        in.invoicedShare = data.perNfPF;
        in.ipiRate = it.ipiRate;
        in.stRate = it.stRate;
        in.ipiOff = data.sw.ipiOff;
        in.exempt = data.sw.exempt;
        in.noIpi = data.sw.noIpi;
        in.noSt = data.sw.noSt;
        in.finalOnTotal = data.sw.finalOnTotal;
        in.outlet = it.outlet;
        in.onStoredQuantity = data.variant.onStoredQuantity;
        in.shareAmountsOnBase = data.variant.shareAmountsOnBase;
        in.outletAnyRow = data.variant.outletAnyRow;
        OrderCalcLine line;
        line.step = calculateItemStep(in, run);
        line.prices = storedPrices(line.step, data.sw.pricesWithoutTaxes, data.sw.totalWithTaxes);
        for (int i = 0; i < line.step.outletMessages; ++i)
            out.outletMessages << outletMessage(it);
        out.lines << line;
    }
    for (const Money& p : data.finalChain)
        if (!p.isZero())
            out.desMul += OrderArith::shortText(p) + QStringLiteral("% ");
    out.totPed = round4(run.value);
    if (data.sw.finalOnTotal)
        applyFinalChainToTotal(data.finalChain, run, data.variant.finalLessWholeDiscount);
    out.value = round4(run.value);
    out.totIpi = round4(run.totIpi);
    out.totSubTri = round4(run.totSubTri);
    out.totDes = run.totDes;
    out.quantity = round4(run.quantity);
    out.outletCount = run.outletCount;
    return out;
}
