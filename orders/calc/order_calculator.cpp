/*
 * Runs the item step for a whole document or a single line and gathers what has to be stored or
 * shown. calculate sends the items, in their given order, through one shared OrderRunning, then
 * applies the final chain to the totals if it was kept out of the prices, and last reads the
 * totals. OrderCalcVariant first masks the switches, so the same arithmetic serves the different
 * document kinds.
 */
#include "orders/calc/order_calculator.h"

#include <QLocale>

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

QString OrderCalculator::averageDiscountText(Money totDes, Money typedValue)
{
    // Without a typed value there is no base to divide by, so the average shows as 0,00.
    const double avg = typedValue.isZero() ? 0.0 : totDes.toDouble() / typedValue.toDouble() * 100.0;
    return QStringLiteral("(Dsc.m.p.: ") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(avg, 'f', 2)
        + QStringLiteral(" %)");
}

// Works on its own copy and only ever clears switches, so applying it twice changes nothing.
// Clearing finalOnTotal puts the final chain back into the item price.
OrderCalcSwitches OrderCalcVariant::effective(OrderCalcSwitches sw) const
{
    if (priceOptionsOnly)
        sw.ipiOff = sw.noIpi = sw.noSt = sw.finalOnTotal = false;
    if (noCompanyIpiSwitch)
        sw.ipiOff = false;
    if (noExemption)
        sw.exempt = false;
    if (noPricesWithoutTaxes)
        sw.pricesWithoutTaxes = false;
    if (noTotalWithTaxes)
        sw.totalWithTaxes = false;
    return sw;
}

OrderCalcVariant OrderCalcVariant::forKind(const SalesDocumentKind& kind)
{
    const SalesDocumentKind::Calculation& c = kind.calculation;
    OrderCalcVariant v;
    v.exactDecimal = c.exactDecimal;
    // One setting of the kind drives both flags here, but they are separate: forPhoneOrder takes
    // exact steps while its totals stay on the doubles.
    v.fixedTotals = c.exactDecimal;
    v.discountPerUnit = c.discountPerUnit;
    v.zeroRowsInDes = c.zeroRowsInDes;
    v.noOutletRule = !c.outletRule;
    v.noCompanyIpiSwitch = !c.companyIpiSwitch;
    v.finalChainPerUnit = c.documentChainPerUnit;
    v.noExemption = !c.customerExemption;
    v.noPricesWithoutTaxes = !c.readsPricesWithoutTaxes;
    v.noTotalWithTaxes = !c.readsTotalWithTaxes;
    v.noInvoicedShare = false; // the split applies to every kind; its chains only where the kind has them
    return v;
}

OrderCalcLine calculateOrderLine(const OrderCalcItem& it, const OrderCalcDocument& doc)
{
    OrderRunning run;
    // The fresh totals can make a discount differ slightly from the same line inside a document,
    // because the sum is what gets rounded. In exact mode 0.00015 on a total of 0 adds 0.0002, but
    // on 0.0001 it adds only 0.0001.
    return calculateOrderLine(it, doc, run);
}

OrderCalcLine calculateOrderLine(const OrderCalcItem& it, const OrderCalcDocument& doc, OrderRunning& run)
{
    const OrderCalcVariant& var = doc.variant;
    // The masking happens here, so callers pass the document's switches as they are.
    const OrderCalcSwitches sw = var.effective(doc.sw);
    ItemStepInput in;
    in.typedPrice = it.typedPrice;
    in.storedQuantity = it.storedQuantity;
    in.sizes = QList<Money>(it.sizes.begin(), it.sizes.end());
    in.itemDiscount = it.itemDiscount;
    in.itemChain = it.chain;
    in.finalChain = doc.finalChain;
    // Left out, the share stays zero and the item step takes its unsplit tax branch.
    if (!var.noInvoicedShare) {
        in.invoicedChain = doc.invoicedChain;
        in.restChain = doc.restChain;
        in.invoicedShare = doc.perNfPF;
    }
    in.ipiRate = it.ipiRate;
    in.stRate = it.stRate;
    in.ipiOff = sw.ipiOff;
    in.exempt = sw.exempt;
    in.noIpi = sw.noIpi;
    in.noSt = sw.noSt;
    in.finalOnTotal = sw.finalOnTotal;
    in.outlet = it.outlet && !var.noOutletRule;
    in.onStoredQuantity = var.onStoredQuantity;
    in.shareAmountsOnBase = var.shareAmountsOnBase;
    in.outletAnyRow = var.outletAnyRow;
    in.exactDecimal = var.exactDecimal;
    in.discountPerUnit = var.discountPerUnit;
    in.zeroRowsInDes = var.zeroRowsInDes;
    in.finalPerUnit = var.finalChainPerUnit;

    // run may already hold earlier lines, so this line's part is the difference from these copies.
    const Money desBefore = run.totDes, ipiBefore = run.ipiSum, stBefore = run.stSum;
    OrderCalcLine line;
    line.step = calculateItemStep(in, run);
    line.prices = storedPrices(line.step, sw.pricesWithoutTaxes, sw.totalWithTaxes);
    line.total = line.step.lineTotal();
    line.discount = run.totDes - desBefore;
    line.ipi = run.ipiSum - ipiBefore;
    line.st = run.stSum - stBefore;
    for (int i = 0; i < line.step.outletMessages; ++i)
        line.outletMessages << OrderCalculator::outletMessage(it);
    return line;
}

OrderCalcResult OrderCalculator::calculate(const OrderCalcData& data)
{
    OrderCalcResult out;
    OrderRunning run;
    const OrderCalcDocument doc = data.document();
    const OrderCalcSwitches sw = data.variant.effective(data.sw);
    for (const OrderCalcItem& it : data.items) {
        OrderCalcLine line = calculateOrderLine(it, doc, run);
        out.typedValue = OrderArith::sum(out.typedValue, OrderArith::product(it.typedPrice, line.step.q));
        out.outletMessages += line.outletMessages;
        out.lines << line;
    }
    // The text lists the final chain wherever it was applied, in the prices or on the total.
    for (const Money& p : data.finalChain)
        if (!p.isZero())
            out.desMul += OrderArith::shortText(p) + QStringLiteral("% ");
    if (data.variant.fixedTotals) {
        // Read before the chain below lowers valueSum in place; the double branch keeps the same
        // order.
        out.totPed = run.valueSum;
        // With finalChainPerUnit the item step has already taken the chain off each unit, and
        // applying it here would discount twice.
        if (sw.finalOnTotal && !data.variant.finalChainPerUnit)
            applyFinalChainToFixedTotal(data.finalChain, run);
        out.value = run.valueSum;
        out.totIpi = run.ipiSum;
        out.totSubTri = run.stSum;
        out.quantity = run.quantitySum;
    } else {
        out.totPed = round4(run.value);
        if (sw.finalOnTotal && !data.variant.finalChainPerUnit)
            applyFinalChainToTotal(data.finalChain, run, data.variant.finalLessWholeDiscount);
        out.value = round4(run.value);
        out.totIpi = round4(run.totIpi);
        out.totSubTri = round4(run.totSubTri);
        out.quantity = round4(run.quantity);
    }
    // Read last, since a final chain on the total adds its own discounts to totDes.
    out.totDes = run.totDes;
    out.outletCount = run.outletCount;
    return out;
}
