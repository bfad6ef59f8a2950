// The quote's calculation rules through the one item step and the calculator, against an
// independent reference in Python decimal: a line alone sums to the document, where the
// order's rule differs, the order's switches ignored (every case's figures:
// test_kind_calc_reference).
#include "orders/calc/order_calculator.h"
#include "orders/tests/quote_calc_reference.h"
#include "testsupport/test_main.h"

#include <QtTest>

namespace {
using quoteref::loadReference;
}

class TestQuoteCalculation : public QObject {
    Q_OBJECT
private slots:
    // A line worked out alone is the document's line, and what it adds to the totals sums to them.
    void lineAloneIsTheDocumentLine()
    {
        const auto cases = loadReference();
        for (const auto& [name, c] : cases) {
            if (c.data.sw.finalOnTotal)
                continue; // the final chain then works on the totals, not on the lines
            const OrderCalcResult r = OrderCalculator::calculate(c.data);
            Money value, discount, ipi, st;
            for (int i = 0; i < c.data.items.size(); ++i) {
                const OrderCalcLine alone = calculateOrderLine(c.data.items.at(i), c.data.document());
                QCOMPARE(alone.step.v, r.lines.at(i).step.v);
                QCOMPARE(alone.prices.total, r.lines.at(i).prices.total);
                QCOMPARE(alone.step.des, r.lines.at(i).step.des);
                value += alone.total;
                discount += alone.discount;
                ipi += alone.ipi;
                st += alone.st;
            }
            QCOMPARE(value, r.value);
            QCOMPARE(discount, r.totDes);
            QCOMPARE(ipi, r.totIpi);
            QCOMPARE(st, r.totSubTri);
        }
    }

    // The rounding mode is the kind's: the order's rule on the double value gives other figures
    // on the same inputs (5 % of 92,169 is 4,6085 there; 83,3635 less 10 % on 3 pieces 25,0091).
    void orderRuleDiffers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("orderV");
        QTest::addColumn<qint64>("orderDiscount");
        QTest::newRow("st on 92,169") << QStringLiteral("worked example") << qint64(967775) << qint64(486300);
        QTest::newRow("discount on 3 pieces") << QStringLiteral("discount total per unit") << qint64(750272) << qint64(250091);
    }
    void orderRuleDiffers()
    {
        QFETCH(QString, name);
        QFETCH(qint64, orderV);
        QFETCH(qint64, orderDiscount);
        for (const auto& [caseName, c] : loadReference()) {
            if (caseName != name)
                continue;
            OrderCalcData asOrder = c.data;
            asOrder.variant = OrderCalcVariant::forKind(SalesDocumentKind::order());
            const OrderCalcLine line = calculateOrderLine(asOrder.items.first(), asOrder.document());
            QCOMPARE(line.step.v.raw(), orderV);
            QCOMPARE(line.discount.raw(), orderDiscount);
            QVERIFY(line.step.v != OrderCalculator::calculate(c.data).lines.first().step.v
                    || line.discount != OrderCalculator::calculate(c.data).totDes);
            return;
        }
        QFAIL("case missing");
    }

    // The order's outlet rule and company IPI switch are not the quote's.
    void orderOnlySwitchesIgnored()
    {
        OrderCalcData d;
        d.variant = OrderCalcVariant::forKind(SalesDocumentKind::quote());
        OrderCalcItem it;
        it.typedPrice = Money::fromInt(100);
        it.storedQuantity = Money::fromInt(1);
        it.itemDiscount = Money::fromInt(10);
        it.ipiRate = Money::fromInt(10);
        it.outlet = true;
        d.items << it;
        d.sw.ipiOff = true;
        const OrderCalcResult r = OrderCalculator::calculate(d);
        QCOMPARE(r.value, Money::fromInt(99));
        QCOMPARE(r.outletCount, 0);
        QVERIFY(r.outletMessages.isEmpty());
    }
};

KQ_REGISTER_TEST(TestQuoteCalculation, "test_quote_calculation");
#include "test_quote_calculation.moc"
