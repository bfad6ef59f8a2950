// The item step and the order totals against the table order_calc_reference.py prints: an
// independent reference of the same rule in Python floats with round(x, 4).
#include "orders/order_arith.h"
#include "orders/tests/order_calc_reference.h"
#include "testsupport/test_main.h"

#include <QFile>
#include <QtTest>

using namespace orderref;

class TestOrderArith : public QObject {
    Q_OBJECT
private slots:
    void rounding_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<qint64>("raw");
        // Python's round(x, 4) on the same doubles: the binary value, not the decimal text, decides.
        QTest::newRow("0.00015 lies below the half") << 0.00015 << qint64(1);
        QTest::newRow("below half") << 0.00004999 << qint64(0);
        QTest::newRow("3 halves computed lie above") << 0.5 / 10000 * 3 << qint64(2);
        QTest::newRow("2.5 units") << 2.5 / 10000 << qint64(3);
        QTest::newRow("negative") << -2.5 / 10000 << qint64(-3);
        QTest::newRow("large") << 1207685.12345 << qint64(12076851235);
        QTest::newRow("8.33625") << 8.33625 << qint64(83362);
        QTest::newRow("8.33635") << 8.33635 << qint64(83363);
        QTest::newRow("integer") << 42.0 << qint64(420000);
        QTest::newRow("nan") << std::nan("") << qint64(0);
    }
    void rounding()
    {
        QFETCH(double, x);
        QFETCH(qint64, raw);
        QCOMPARE(OrderArith::round4(x).raw(), raw);
    }

    void exactProduct()
    {
        // 2^53 would be passed by a double product; the 128-bit one keeps every digit.
        const Money a = Money::fromRaw(12076850001);
        const Money b = Money::fromRaw(123456789);
        // 1207685.0001 × 12345.6789 = 14909691046.7213...
        const __int128 exact = static_cast<__int128>(a.raw()) * b.raw();
        const qint64 expected = static_cast<qint64>((exact + 5000) / 10000); // no tie here
        QCOMPARE(OrderArith::product(a, b).raw(), expected);
        // An exact half: 0.0001 × 0.5 → 0.00005 → 0.
        QCOMPARE(OrderArith::product(Money::fromRaw(1), Money::fromRaw(5000)).raw(), qint64(0));
        QCOMPARE(OrderArith::product(Money::fromRaw(3), Money::fromRaw(5000)).raw(), qint64(2));
        QCOMPARE(OrderArith::product(Money::fromRaw(-3), Money::fromRaw(5000)).raw(), qint64(-2));
    }

    void shortText()
    {
        QCOMPARE(OrderArith::shortText(Money::fromInt(10)), QStringLiteral("10"));
        QCOMPARE(OrderArith::shortText(Money::fromRaw(75000)), QStringLiteral("7,5"));
        QCOMPARE(OrderArith::shortText(Money::fromRaw(1)), QStringLiteral("0,0001"));
        QCOMPARE(OrderArith::shortText(Money::fromRaw(-25000)), QStringLiteral("-2,5"));
    }

    void reference_data()
    {
        QTest::addColumn<QString>("name");
        const auto cases = loadReference();
        QVERIFY2(cases.size() >= 20, "reference table missing");
        for (auto it = cases.cbegin(); it != cases.cend(); ++it)
            QTest::newRow(it.key().toUtf8().constData()) << it.key();
    }
    void reference()
    {
        QFETCH(QString, name);
        static const auto cases = loadReference();
        const RefCase c = cases.value(name);
        OrderRunning run;
        QList<Money> finalChain = listOf(c.order.value("final"));
        for (const RefItem& ri : c.items) {
            const ItemStepResult r = calculateItemStep(ri.in, run);
            const auto& e = ri.expect;
            QCOMPARE(r.q.raw(), e["q"].toLongLong());
            QCOMPARE(r.u.raw(), e["u"].toLongLong());
            QCOMPARE(r.v.raw(), e["v"].toLongLong());
            QCOMPARE(r.f.raw(), e["f"].toLongLong());
            QCOMPARE(r.sPD.raw(), e["spd"].toLongLong());
            QCOMPARE(r.sPF.raw(), e["spf"].toLongLong());
            QCOMPARE(r.lineTotal().raw(), e["total"].toLongLong());
            QCOMPARE(r.outletMessages, e["msgs"].toInt());
            QCOMPARE(r.outletCount, e["count"].toInt());
            QCOMPARE(r.des, QString(e["des"]).replace(u'_', u' '));
        }
        const auto& t = c.totals;
        QCOMPARE(OrderArith::round4(run.value).raw(), t["totped"].toLongLong());
        if (c.order.value("incitens") == u"1")
            applyFinalChainToTotal(finalChain, run);
        QCOMPARE(OrderArith::round4(run.value).raw(), t["value"].toLongLong());
        QCOMPARE(run.totDes.raw(), t["totdes"].toLongLong());
        QCOMPARE(OrderArith::round4(run.quantity).raw(), t["quantity"].toLongLong());
        QCOMPARE(OrderArith::round4(run.totIpi).raw(), t["totipi"].toLongLong());
        QCOMPARE(OrderArith::round4(run.totSubTri).raw(), t["totsubtri"].toLongLong());
        QCOMPARE(run.outletCount, t["outlet"].toInt());
    }

    // The figures the order rules quote, read back from the reference table.
    void knownFigures()
    {
        const auto cases = loadReference();
        QCOMPARE(cases["chain 10 then 5, quantity 2"].items[0].expect["u"], QStringLiteral("769500"));
        QCOMPARE(cases["final 10 in the prices"].totals["totdes"], QStringLiteral("614900"));
        QCOMPARE(cases["final 10 on the total"].totals["value"], QStringLiteral("1385100"));
        QCOMPARE(cases["split 60 with IPI 10"].items[0].expect["v"], QStringLiteral("1060000"));
        QCOMPARE(cases["typed line with IPI 10"].items[0].expect["total"], QStringLiteral("2765070"));
        QCOMPARE(cases["worked example with IPI and ST"].totals["value"], QStringLiteral("11554032"));
        QCOMPARE(cases["imported: final 10 on the total"].totals["value"], QStringLiteral("1800000"));
    }

    void storedPricesByOptions()
    {
        ItemStepResult r;
        r.q = Money::fromInt(2);
        r.u = Money::fromInt(100);
        r.v = Money::fromInt(110);
        QCOMPARE(storedPrices(r, true, false).unit, Money::fromInt(100));
        QCOMPARE(storedPrices(r, true, true).total, Money::fromInt(200));
        QCOMPARE(storedPrices(r, false, true).unit, Money::fromInt(100));
        QCOMPARE(storedPrices(r, false, true).total, Money::fromInt(220));
        QCOMPARE(storedPrices(r, false, false).unit, Money::fromInt(110));
    }
};

KQ_REGISTER_TEST(TestOrderArith, "test_order_arith");
#include "test_order_arith.moc"
