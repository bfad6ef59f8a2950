// The item step and the order totals against the table order_calc_reference.py prints: an
// independent reference of the same rule in Python floats with round(x, 4).
#include "orders/calc/order_arith.h"
#include "orders/tests/order_calc_reference.h"
#include "testsupport/test_main.h"

#include <QFile>
#include <QtTest>

using namespace orderref;

// Money counts ten-thousandths, and the raw numbers here are that count: raw 10000 is 1,0000 and a
// percentage of 50 is raw 500000. Most checks compare raw values, so a difference of a single
// ten-thousandth fails.
class TestOrderArith : public QObject {
    Q_OBJECT
private slots:
    void rounding_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<qint64>("raw");
        // Python's round(x, 4) on the same doubles: the binary value, not the decimal text, decides.
        QTest::newRow("0.00015 lies below the half") << 0.00015 << qint64(1);
        // This is 0.4999 of a unit, which rounds down to 0.
        QTest::newRow("below half") << 0.00004999 << qint64(0);
        QTest::newRow("3 halves computed lie above") << 0.5 / 10000 * 3 << qint64(2);
        // A true tie would go to the even 2. The double nearest to 0.00025 lies slightly above it,
        // so the result is 3, and the negative row mirrors this.
        QTest::newRow("2.5 units") << 2.5 / 10000 << qint64(3);
        QTest::newRow("negative") << -2.5 / 10000 << qint64(-3);
        // The text ends in exactly half a unit, yet the result is the odd ...235, because the
        // stored double lies above the half.
        QTest::newRow("large") << 1207685.12345 << qint64(12076851235);
        QTest::newRow("8.33625") << 8.33625 << qint64(83362);
        // A tie at 83363.5 would go to the even 83364; the double lies below it, which gives
        // 83363.
        QTest::newRow("8.33635") << 8.33635 << qint64(83363);
        QTest::newRow("integer") << 42.0 << qint64(420000);
        // Not-a-number becomes zero, while a number too large for the count throws, as
        // overflowDetected shows.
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
        // The raw factors multiply to about 1.49 × 10^18, far above 2^53 (about 9 × 10^15), where
        // a double starts to lose whole units.
        const Money b = Money::fromRaw(123456789);
        // 1207685.0001 × 12345.6789 = 14909691046.7213...
        const __int128 exact = static_cast<__int128>(a.raw()) * b.raw();
        // Adding 5000 before the division rounds a positive value to the nearest unit. It agrees
        // with half-to-even as long as the value is not a tie.
        const qint64 expected = static_cast<qint64>((exact + 5000) / 10000); // no tie here
        QCOMPARE(OrderArith::product(a, b).raw(), expected);
        // An exact half: 0.0001 × 0.5 → 0.00005 → 0.
        QCOMPARE(OrderArith::product(Money::fromRaw(1), Money::fromRaw(5000)).raw(), qint64(0));
        // 3 × 5000 / 10000 = 1.5 goes to the even 2, just as 0.5 went to the even 0 above. The
        // negative case gives the same digits with the sign turned.
        QCOMPARE(OrderArith::product(Money::fromRaw(3), Money::fromRaw(5000)).raw(), qint64(2));
        QCOMPARE(OrderArith::product(Money::fromRaw(-3), Money::fromRaw(5000)).raw(), qint64(-2));
    }

    // The decimal steps judge the exact decimal value where the double steps judge its double.
    void decimalSteps_data()
    {
        QTest::addColumn<QString>("step");
        // b is the amount the percentage p is applied to, both as raw counts; a p of 100000 is 10
        // %.
        QTest::addColumn<qint64>("b");
        QTest::addColumn<qint64>("p");
        QTest::addColumn<qint64>("q"); // plusDiscount: the quantity, total 0
        QTest::addColumn<qint64>("onDouble");
        QTest::addColumn<qint64>("onDecimal");
        // 0,0003 less 50 %: 0,00015 is a tie in decimals, just below it as a double
        QTest::newRow("less, tie the double misses") << "less" << qint64(3) << qint64(500000) << qint64(0) << qint64(1) << qint64(2);
        // Half of raw 5 is 2.5. The double lies above the tie and gives 3, while the decimal step
        // sees the tie and keeps the even 2.
        QTest::newRow("less, tie the double passes") << "less" << qint64(5) << qint64(500000) << qint64(0) << qint64(3) << qint64(2);
        QTest::newRow("less, no tie") << "less" << qint64(1000000) << qint64(100000) << qint64(0) << qint64(900000) << qint64(900000);
        // Half of raw -3 is -1.5: nearer to zero as a double, a tie in decimals that goes to the
        // even -2.
        QTest::newRow("less, negative tie") << "less" << qint64(-3) << qint64(500000) << qint64(0) << qint64(-1) << qint64(-2);
        // 0,0003 × 50 %: the tax step
        QTest::newRow("percent, tie the double misses") << "percent" << qint64(3) << qint64(500000) << qint64(0) << qint64(1) << qint64(2);
        QTest::newRow("percent, 8,379 of 83,79 at 10") << "percent" << qint64(837900) << qint64(100000) << qint64(0) << qint64(83790) << qint64(83790);
        // 50 % of 0,0003 × 1 added to the discount total
        QTest::newRow("discount, tie the double misses") << "discount" << qint64(3) << qint64(500000) << qint64(10000) << qint64(1) << qint64(2);
        // 5 % of 100 is 5, times 3 is 15: with no tie, the two ways agree.
        QTest::newRow("discount, quantity 3") << "discount" << qint64(1000000) << qint64(50000) << qint64(30000) << qint64(150000) << qint64(150000);
    }
    void decimalSteps()
    {
        QFETCH(QString, step);
        QFETCH(qint64, b);
        QFETCH(qint64, p);
        QFETCH(qint64, q);
        QFETCH(qint64, onDouble);
        QFETCH(qint64, onDecimal);
        const Money B = Money::fromRaw(b), P = Money::fromRaw(p), Q = Money::fromRaw(q);
        Money dbl, dec;
        if (step == u"less") {
            dbl = OrderArith::less(B, P);
            dec = OrderArith::Decimal::less(B, P);
        } else if (step == u"percent") {
            // On the double side percentOf returns an unrounded double, so round4 has to follow
            // it. The decimal step rounds within the call.
            dbl = OrderArith::round4(OrderArith::percentOf(P, B));
            dec = OrderArith::Decimal::percentOf(P, B);
        } else {
            // The quantity is multiplied in before the one rounding. Rounding the unit discount
            // first could give a different last digit.
            dbl = OrderArith::round4(OrderArith::percentOf(P, B) * Q.toDouble());
            dec = OrderArith::Decimal::plusDiscount(Money(), P, B, Q);
        }
        QCOMPARE(dbl.raw(), onDouble);
        QCOMPARE(dec.raw(), onDecimal);
    }

    // The whole line on the decimal steps: 0,0003 less 50 % gives 0,0002 where the order's own
    // step keeps 0,0001.
    void decimalItemStep()
    {
        ItemStepInput in;
        in.typedPrice = Money::fromRaw(3);
        in.storedQuantity = Money::fromInt(1);
        in.itemDiscount = Money::fromInt(50);
        // Two running totals, because the step adds to the one it is given and the second call
        // would otherwise start from the first one's discount.
        OrderRunning onDouble, onDecimal;
        QCOMPARE(calculateItemStep(in, onDouble).v.raw(), qint64(1));
        QCOMPARE(onDouble.totDes.raw(), qint64(1));
        // The input is otherwise unchanged, so the flag alone accounts for the different result.
        in.exactDecimal = true;
        QCOMPARE(calculateItemStep(in, onDecimal).v.raw(), qint64(2));
        QCOMPARE(onDecimal.totDes.raw(), qint64(2));
    }

    // The short form drops trailing zeros, and the comma with them when nothing follows: raw 75000
    // is "7,5" and raw 100000 is "10". The smallest unit keeps all four decimals.
    void shortText()
    {
        QCOMPARE(OrderArith::shortText(Money::fromInt(10)), QStringLiteral("10"));
        QCOMPARE(OrderArith::shortText(Money::fromRaw(75000)), QStringLiteral("7,5"));
        QCOMPARE(OrderArith::shortText(Money::fromRaw(1)), QStringLiteral("0,0001"));
        QCOMPARE(OrderArith::shortText(Money::fromRaw(-25000)), QStringLiteral("-2,5"));
    }

    void reference_data() { referenceRows(); }
    void reference()
    {
        QFETCH(QString, name);
        // Static, so the reference table is loaded once and shared by all the rows.
        static const auto cases = loadReference();
        const RefCase c = cases.value(name);
        // One running total per case, carried from item to item. The items must be stepped in the
        // table's order, since the outlet count is compared after each of them.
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
            // The table writes blanks in this text as underscores, so they are turned back before
            // comparing.
            QCOMPARE(r.des, QString(e["des"]).replace(u'_', u' '));
        }
        const auto& t = c.totals;
        // The total is compared twice, here before the final discounts and again after them.
        QCOMPARE(OrderArith::round4(run.value).raw(), t["totped"].toLongLong());
        // The final chain is applied to the total only when the case sets incitens to 1. Otherwise
        // the running value stays as the items left it.
        if (c.order.value("incitens") == u"1")
            applyFinalChainToTotal(finalChain, run);
        QCOMPARE(OrderArith::round4(run.value).raw(), t["value"].toLongLong());
        // The discount total is kept as Money, already rounded at each step, and is compared as it
        // stands. The value, quantity and tax totals are rounded only here.
        QCOMPARE(run.totDes.raw(), t["totdes"].toLongLong());
        QCOMPARE(OrderArith::round4(run.quantity).raw(), t["quantity"].toLongLong());
        QCOMPARE(OrderArith::round4(run.totIpi).raw(), t["totipi"].toLongLong());
        QCOMPARE(OrderArith::round4(run.totSubTri).raw(), t["totsubtri"].toLongLong());
        QCOMPARE(run.outletCount, t["outlet"].toInt());
    }

    // The figures the order rules quote, read back from the reference table.
    void knownFigures()
    {
        // No calculation runs here: the figures are checked in the loaded table itself, so that a
        // regenerated table cannot drift from them unnoticed. They are texts of raw counts,
        // "769500" being 76,95.
        const auto cases = loadReference();
        QCOMPARE(cases["chain 10 then 5, quantity 2"].items[0].expect["u"], QStringLiteral("769500"));
        QCOMPARE(cases["final 10 in the prices"].totals["totdes"], QStringLiteral("614900"));
        QCOMPARE(cases["final 10 on the total"].totals["value"], QStringLiteral("1385100"));
        QCOMPARE(cases["split 60 with IPI 10"].items[0].expect["v"], QStringLiteral("1060000"));
        QCOMPARE(cases["typed line with IPI 10"].items[0].expect["total"], QStringLiteral("2765070"));
        QCOMPARE(cases["worked example with IPI and ST"].totals["value"], QStringLiteral("11554032"));
        QCOMPARE(cases["imported: final 10 on the total"].totals["value"], QStringLiteral("1800000"));
        // 2,85 × 50,5 = 143,925; a hundredth of it is a tie, kept on the even 1,4392
        QCOMPARE(cases["share tie 2,85 x 10 at 50,5 with PD 10"].totals["totdes"], QStringLiteral("14392"));
    }

    void shareDividesExactly_data()
    {
        QTest::addColumn<qint64>("v");
        QTest::addColumn<qint64>("p");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("tie to the even 2") << qint64(28500) << qint64(505000) << qint64(14392);
        // 2,87 at 50,5 % is 1,44935, or 14493.5 units, and the tie goes up to the even 14494. In
        // the row above, 14392.5 goes down to 14392. Together they tell half-to-even from always
        // rounding one way.
        QTest::newRow("tie to the even 4") << qint64(28700) << qint64(505000) << qint64(14494);
        QTest::newRow("no tie") << qint64(1000000) << qint64(600000) << qint64(600000);
        QTest::newRow("negative tie") << qint64(-28500) << qint64(505000) << qint64(-14392);
    }
    void shareDividesExactly()
    {
        QFETCH(qint64, v);
        QFETCH(qint64, p);
        QFETCH(qint64, expected);
        QCOMPARE(OrderArith::share(Money::fromRaw(v), Money::fromRaw(p)).raw(), expected);
    }

    void typedNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("raw");
        // An empty field is accepted and counts as zero.
        QTest::newRow("empty") << "" << true << qint64(0);
        QTest::newRow("integer") << "150" << true << qint64(1500000);
        QTest::newRow("comma") << "7,5" << true << qint64(75000);
        // Dots are accepted as thousands separators in their proper places, and the comma starts
        // the decimals.
        QTest::newRow("thousands") << "1.234.567,89" << true << qint64(12345678900);
        QTest::newRow("negative") << "-5" << true << qint64(-50000);
        QTest::newRow("comma first") << ",5" << true << qint64(5000);
        QTest::newRow("dots out of place") << "1.2.3" << false << qint64(0);
        QTest::newRow("two commas") << "1,,5" << false << qint64(0);
        QTest::newRow("exponent") << "1e20" << false << qint64(0);
        // The dot never marks decimals, so this is refused and not read as 1,5 or 15.
        QTest::newRow("dot decimals") << "1.5" << false << qint64(0);
        QTest::newRow("letters") << "abc" << false << qint64(0);
        // Its count of ten-thousandths, about 1.2 × 10^18, would still fit in 64 bits, so this
        // refusal comes from the number of digits and not from an overflow.
        QTest::newRow("too many digits") << "123456789012345" << false << qint64(0);
        QTest::newRow("lone sign") << "-" << false << qint64(0);
    }
    void typedNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, raw);
        const auto m = OrderArith::parseTyped(text);
        QCOMPARE(m.has_value(), ok);
        // A refused text has no value, so the 0 in those rows is not compared.
        if (ok)
            QCOMPARE(m->raw(), raw);
    }

    void typedRefusals_data()
    {
        QTest::addColumn<QString>("text");
        // An empty text in these two columns means that the input is accepted.
        QTest::addColumn<QString>("percent"); // the refusal as a discount
        QTest::addColumn<QString>("amount");  // the refusal as a price or quantity
        const QString badPct = OrderArith::badPercentMessage();
        const QString neg = OrderArith::negativeMessage();
        QTest::newRow("empty") << "" << "" << "";
        QTest::newRow("100") << "100" << "" << "";
        // The upper limit of 100 belongs to percentages, with 100 itself still allowed. As a price
        // or quantity, 100,01 passes.
        QTest::newRow("a hundredth above") << "100,01" << badPct << "";
        QTest::newRow("150") << "150" << badPct << "";
        // A negative number is refused both ways, but with different messages: out of range as a
        // percentage, negative as an amount.
        QTest::newRow("-5") << "-5" << badPct << neg;
        // Text that cannot be read as a number gets the same message in both, naming the field and
        // quoting what was typed.
        QTest::newRow("1.2.3") << "1.2.3" << "NÚMERO INVÁLIDO EM \"Desc.\": 1.2.3" << "NÚMERO INVÁLIDO EM \"Desc.\": 1.2.3";
        QTest::newRow("1,,5") << "1,,5" << "NÚMERO INVÁLIDO EM \"Desc.\": 1,,5" << "NÚMERO INVÁLIDO EM \"Desc.\": 1,,5";
        QTest::newRow("1e20") << "1e20" << "NÚMERO INVÁLIDO EM \"Desc.\": 1e20" << "NÚMERO INVÁLIDO EM \"Desc.\": 1e20";
    }
    void typedRefusals()
    {
        QFETCH(QString, text);
        QFETCH(QString, percent);
        QFETCH(QString, amount);
        QCOMPARE(OrderArith::percentRefusal(text, QStringLiteral("Desc.")), percent);
        QCOMPARE(OrderArith::amountRefusal(text, QStringLiteral("Desc.")), amount);
    }

    // Beyond the 64-bit count of ten-thousandths a step stops; it never wraps round.
    void overflowDetected()
    {
        // This is 9 × 10^17 ten-thousandths, within the 64-bit limit of about 9.22 × 10^18. The
        // value itself is valid, and the overflows come from what is done with it.
        const Money big = Money::parse(QStringLiteral("90000000000000"));
        QVERIFY_THROWS_EXCEPTION(OrderArith::Overflow, OrderArith::product(big, Money::fromInt(1000)));
        QVERIFY_THROWS_EXCEPTION(OrderArith::Overflow, OrderArith::round4(1e20));
        // Just past the limit: 10^15 is 10^19 ten-thousandths.
        QVERIFY_THROWS_EXCEPTION(OrderArith::Overflow, OrderArith::round4(-1e15));
        QVERIFY_THROWS_EXCEPTION(OrderArith::Overflow, OrderArith::sum(Money::fromRaw(INT64_MAX), Money::fromRaw(1)));
        // Multiplying by 1 gives the same large value back, so size alone does not set off the
        // exception.
        QCOMPARE(OrderArith::product(big, Money::fromInt(1)), big);
        QVERIFY_THROWS_EXCEPTION(OrderArith::Overflow, OrderArith::Decimal::percentOf(Money::fromInt(1000000), big));
        // Taking off a negative percentage adds to the amount; here it multiplies it by about ten
        // thousand.
        QVERIFY_THROWS_EXCEPTION(OrderArith::Overflow, OrderArith::Decimal::less(big, Money::fromInt(-1000000)));
        // The three raw factors multiply to about 7 × 10^54, more than even a 128-bit integer
        // holds, so the check has to come before the full product is formed.
        QVERIFY_THROWS_EXCEPTION(OrderArith::Overflow,
                                 OrderArith::Decimal::plusDiscount(Money(), Money::fromRaw(INT64_MAX), big, big));
        // The discount to add is just 1, but the total is already at the maximum, so it is the
        // addition that must be caught.
        QVERIFY_THROWS_EXCEPTION(OrderArith::Overflow,
                                 OrderArith::Decimal::plusDiscount(Money::fromRaw(INT64_MAX), Money::fromInt(100), Money::fromInt(1), Money::fromInt(1)));
        ItemStepInput in;
        in.typedPrice = big;
        in.storedQuantity = Money::fromInt(1000);
        OrderRunning run;
        // The exception passes out of the whole item step, so a caller has to be ready for it.
        QVERIFY_THROWS_EXCEPTION(OrderArith::Overflow, calculateItemStep(in, run));
    }

    void storedPricesByOptions()
    {
        ItemStepResult r;
        r.q = Money::fromInt(2);
        r.u = Money::fromInt(100);
        r.v = Money::fromInt(110);
        // With the first option on, both stored figures come from u: unit 100 and total 2 × 100 =
        // 200.
        QCOMPARE(storedPrices(r, true, false).unit, Money::fromInt(100));
        QCOMPARE(storedPrices(r, true, true).total, Money::fromInt(200));
        // With the first option off, the total comes from v, 2 × 110 = 220, while the second
        // option keeps the unit price at u.
        QCOMPARE(storedPrices(r, false, true).unit, Money::fromInt(100));
        QCOMPARE(storedPrices(r, false, true).total, Money::fromInt(220));
        // With both options off, the unit price comes from v as well.
        QCOMPARE(storedPrices(r, false, false).unit, Money::fromInt(110));
    }
};

KQ_REGISTER_TEST(TestOrderArith, "test_order_arith");
#include "test_order_arith.moc"
