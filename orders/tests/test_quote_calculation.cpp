// The quote's calculation rules through the one item step and the calculator, against an
// independent reference in Python decimal.
#include "orders/calc/order_calculator.h"
#include "orders/tests/quote_calc_reference.h"
#include "testsupport/test_main.h"

#include <QtTest>

namespace {
using quoteref::RefQuote;
using quoteref::loadReference;
using quoteref::text;
qint64 quoteExpected(const QMap<QString, QString>& m, const char* key)
{
    return m.value(QString::fromLatin1(key)).toLongLong();
}
}

class TestQuoteCalculation : public QObject {
    Q_OBJECT
private slots:
    // Each case for a company that keeps four places and for one that keeps two.
    void reference_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("four");
        const auto cases = loadReference();
        QVERIFY2(!cases.isEmpty(), "reference table missing");
        for (int i = 0; i < cases.size(); ++i)
            for (const bool four : {true, false})
                QTest::newRow(qPrintable(cases.at(i).first + (four ? QStringLiteral(", four places") : QStringLiteral(", two places"))))
                    << i << four;
    }
    void reference()
    {
        QFETCH(int, index);
        QFETCH(bool, four);
        static const auto fours = loadReference();
        static const auto twos = loadReference(QStringLiteral("orders/tests/data/quote_calc_reference.txt"), SalesDocumentKind::quote(), false);
        const RefQuote& c = (four ? fours : twos).at(index).second;
        const OrderCalcResult r = OrderCalculator::calculate(c.data);
        QCOMPARE(r.lines.size(), c.lines.size());
        for (int i = 0; i < c.lines.size(); ++i) {
            const auto& e = c.lines.at(i).expect;
            const OrderCalcLine& l = r.lines.at(i);
            QCOMPARE(l.step.q.raw(), quoteExpected(e, "q"));
            QCOMPARE(l.step.u.raw(), quoteExpected(e, "u"));
            QCOMPARE(l.step.v.raw(), quoteExpected(e, "v"));
            QCOMPARE(l.prices.unit.raw(), quoteExpected(e, "unit"));
            QCOMPARE(l.prices.total.raw(), quoteExpected(e, "ptotal"));
            QCOMPARE(l.step.des, text(e["des"]));
        }
        const auto& t = c.totals;
        QCOMPARE(r.value.raw(), quoteExpected(t, "value"));
        QCOMPARE(r.totDes.raw(), quoteExpected(t, "totdes"));
        QCOMPARE(r.totIpi.raw(), quoteExpected(t, "totipi"));
        QCOMPARE(r.totSubTri.raw(), quoteExpected(t, "totsubtri"));
        QCOMPARE(r.quantity.raw(), quoteExpected(t, "quantity"));
        QCOMPARE(r.desMul, text(t["desmul"]));
        QVERIFY(r.outletMessages.isEmpty());
    }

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
