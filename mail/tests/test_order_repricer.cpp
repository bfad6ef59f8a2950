/*
 * Checks the repricing of an order at its send prices, first on values in memory and then against
 * a test database. The table-driven cases build one item, run OrderRepricer and compare the item
 * and the order totals with literal amounts. A seeded random comparison feeds the same lines to
 * OrderCalculator and demands equal Money values, so a change to the arithmetic of one calculation
 * has to be matched in the other. The stored-order case works inside a transaction it does not
 * commit: results are read through that transaction, and the old values are checked once the guard
 * has gone out of scope.
 */
#include "data/db_error.h"
#include "data/shared_query.h"
#include "mail/order_repricer.h"
#include "orders/calc/order_calculator.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QRandomGenerator>
#include <QtTest>

using Mail::OrderRepricer;
using Mail::RepriceInput;
using Mail::RepriceItemIn;
using Mail::RepriceResult;

namespace {
// Positions are one-based, as in the row names: {41, u'S'} writes index 40. They must lie between
// 1 and 70, and a position given twice keeps its last character.
QString optionsWith(const QList<QPair<int, QChar>>& sets)
{
    QString s(70, u'0');
    for (const auto& [pos, c] : sets)
        s[pos - 1] = c;
    return s;
}
} // namespace

class TestOrderRepricer : public QObject {
    Q_OBJECT
private slots:
    // A row gives fourteen inputs and then nine expected values, strictly in column order. Qt Test
    // checks the type of each value against its column, so amounts are written 0.0 and not 0, and
    // a new column needs a value at the same place in every row.
    void reprice_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<double>("share");
        QTest::addColumn<int>("sitipi");
        QTest::addColumn<QList<double>>("finals");
        // Percentages for the invoiced part of the order; nf2 holds those for the remaining part.
        // They matter in proportion to the share column.
        QTest::addColumn<QList<double>>("nf1");
        QTest::addColumn<QList<double>>("nf2");
        QTest::addColumn<int>("status");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("sizes"); // into T1
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("percdes");
        QTest::addColumn<QList<double>>("multi");
        QTest::addColumn<double>("ipi");
        QTest::addColumn<double>("st");
        // expected
        QTest::addColumn<double>("unit");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("qty");
        // Text of the item's own multiple discounts, each followed by a percent sign and a space.
        // The final discounts of the order have their text in desMul.
        QTest::addColumn<QString>("des");
        QTest::addColumn<double>("valor");
        QTest::addColumn<double>("totIpi");
        QTest::addColumn<double>("totDes");
        QTest::addColumn<QString>("desMul");
        QTest::addColumn<int>("messages");

        const QString off = optionsWith({});
        const QList<double> none;
        // IPI is charged on the invoiced share only: 10 % of 30 % of 100 is 3, so the unit price
        // is 103. A share of 0, as in the rows with IPI below, charges the full rate.
        QTest::newRow("invoiced share 30, IPI 10")
            << off << 30.0 << 0 << none << none << none << 0 << 100.0 << 1.0 << 1.0 << 0.0 << none << 10.0 << 0.0
            << 103.0 << 103.0 << 1.0 << "" << 103.0 << 3.0 << 0.0 << "" << 0;
        // The discounts are chained and not added: 100 becomes 90 and then 81, where a single 20 %
        // would give 80. Two pieces make 162, and the total discount is 200 - 162 = 38.
        QTest::newRow("two multiple discounts of 10")
            << off << 0.0 << 0 << none << none << none << 0 << 100.0 << 2.0 << 2.0 << 0.0 << QList<double>{10, 10} << 0.0 << 0.0
            << 81.0 << 162.0 << 2.0 << "10% 10% " << 162.0 << 0.0 << 38.0 << "" << 0;
        // With sitipi 1 both rates of the item are ignored, so the price stays at 100 and no IPI
        // is summed.
        QTest::newRow("customer without IPI and ST")
            << off << 0.0 << 1 << none << none << none << 0 << 100.0 << 1.0 << 1.0 << 0.0 << none << 10.0 << 5.0
            << 100.0 << 100.0 << 1.0 << "" << 100.0 << 0.0 << 0.0 << "" << 0;
        // ST is taken on the price that already contains IPI: 100 + 10 = 110, and 5 % of that is
        // 5,5, hence 115,5. On the bare price it would give 115. The IPI total covers both pieces,
        // 2 x 10 = 20.
        QTest::newRow("IPI then ST on the price with IPI")
            << off << 0.0 << 0 << none << none << none << 0 << 100.0 << 2.0 << 2.0 << 0.0 << none << 10.0 << 5.0
            << 115.5 << 231.0 << 2.0 << "" << 231.0 << 20.0 << 0.0 << "" << 0;
        // Status 3 blocks every discount but reports each one. The item discount, the multiple
        // discounts, the final discounts, nf1 and nf2 are five stages, and the two multiple
        // discounts share one message. The price stays at 100 and the item text is empty, yet
        // desMul still shows the final discount because it describes the order.
        QTest::newRow("product without discounts: five stages, five messages")
            << off << 50.0 << 0 << QList<double>{10} << QList<double>{5} << QList<double>{5} << 3 << 100.0 << 1.0 << 1.0
            << 5.0 << QList<double>{10, 10} << 0.0 << 0.0
            << 100.0 << 100.0 << 1.0 << "" << 100.0 << 0.0 << 0.0 << "10% " << 5;
        // By default the final discounts go into the price of each item, so unit, total and order
        // value all drop to 90.
        QTest::newRow("final discounts on the items")
            << off << 0.0 << 0 << QList<double>{10} << none << none << 0 << 100.0 << 1.0 << 1.0 << 0.0 << none << 0.0 << 0.0
            << 90.0 << 90.0 << 1.0 << "" << 90.0 << 0.0 << 10.0 << "10% " << 0;
        // With the discount on the total, the item keeps its taxed price of 110 and only the order
        // figures fall: 110 less 10 % is 99, the IPI goes from 10 to 9, and the discount is 11
        // because it also covers the tax.
        QTest::newRow("final discounts on the total (own switch 41)")
            << optionsWith({{41, u'S'}}) << 0.0 << 0 << QList<double>{10} << none << none << 0 << 100.0 << 1.0 << 1.0 << 0.0
            << none << 10.0 << 0.0
            << 110.0 << 110.0 << 1.0 << "" << 99.0 << 9.0 << 11.0 << "10% " << 0;
        QTest::newRow("final discounts on the total (legacy S at 15)")
            << optionsWith({{15, u'S'}}) << 0.0 << 0 << QList<double>{10} << none << none << 0 << 100.0 << 1.0 << 1.0 << 0.0
            << none << 0.0 << 0.0
            << 100.0 << 100.0 << 1.0 << "" << 90.0 << 0.0 << 10.0 << "10% " << 0;
        // The switch changes what the item shows and not what the order is worth: unit and total
        // stay at 100 while the order value still includes the IPI of 10.
        QTest::newRow("1 at 15: unit and total net")
            << optionsWith({{15, u'1'}}) << 0.0 << 0 << none << none << none << 0 << 100.0 << 1.0 << 1.0 << 0.0 << none << 10.0 << 0.0
            << 100.0 << 100.0 << 1.0 << "" << 110.0 << 10.0 << 0.0 << "" << 0;
        // Unlike a 1 at 15, this one leaves the taxes in the item's total, so a quantity of one
        // shows a unit of 100 beside a total of 110.
        QTest::newRow("1 at 37: unit net, total with taxes")
            << optionsWith({{37, u'1'}}) << 0.0 << 0 << none << none << none << 0 << 100.0 << 1.0 << 1.0 << 0.0 << none << 10.0 << 0.0
            << 100.0 << 110.0 << 1.0 << "" << 110.0 << 10.0 << 0.0 << "" << 0;
        // The quantity normally comes from the sizes. When they sum to zero the stored quantity of
        // 3 takes over, so the item totals 30 and not 0.
        QTest::newRow("sizes summing 0 take the stored quantity")
            << off << 0.0 << 0 << none << none << none << 0 << 10.0 << 0.0 << 3.0 << 0.0 << none << 0.0 << 0.0
            << 10.0 << 30.0 << 3.0 << "" << 30.0 << 0.0 << 0.0 << "" << 0;
        // A price of zero is not an error: the amounts are zero and no message appears, but the
        // discount text is still written, with a decimal comma.
        QTest::newRow("no send price")
            << off << 0.0 << 0 << none << none << none << 0 << 0.0 << 1.0 << 1.0 << 0.0 << QList<double>{2.5} << 10.0 << 0.0
            << 0.0 << 0.0 << 1.0 << "2,5% " << 0.0 << 0.0 << 0.0 << "" << 0;
        // 2,0625 x 50 % = 1,03125 exactly: half-even gives 1,0312, half-up 1,0313.
        QTest::newRow("a tie goes to the even neighbour")
            << off << 0.0 << 0 << none << none << none << 0 << 2.0625 << 1.0 << 1.0 << 50.0 << none << 0.0 << 0.0
            << 1.0312 << 1.0312 << 1.0 << "" << 1.0312 << 0.0 << 1.0312 << "" << 0;
        // 40 % of 100 at 10 % gives 4, and the other 60 % at 5 % gives 3, hence a total discount
        // of 7. Unit price and order value stay at 100.
        QTest::newRow("share discounts change the total discount only")
            << off << 40.0 << 0 << none << QList<double>{10} << QList<double>{5} << 0 << 100.0 << 1.0 << 1.0 << 0.0 << none << 0.0 << 0.0
            << 100.0 << 100.0 << 1.0 << "" << 100.0 << 0.0 << 7.0 << "" << 0;
    }
    // Turns one data row into an order with a single item. The item number and product code are
    // fixed because the expected message text contains both.
    void reprice()
    {
        auto m = [](double v) { return Money::fromDouble(v); };
        auto ms = [&](const QList<double>& l) {
            QList<Money> out;
            for (double v : l)
                out << m(v);
            return out;
        };
        QFETCH(QString, options);
        RepriceInput in;
        in.options = CompanyOptions(options);
        QFETCH(double, share);
        in.invoicedShare = m(share);
        QFETCH(int, sitipi);
        in.customerTaxFree = sitipi;
        QFETCH(QList<double>, finals);
        in.finalDiscounts = ms(finals);
        QFETCH(QList<double>, nf1);
        in.invoicedDiscounts = ms(nf1);
        QFETCH(QList<double>, nf2);
        in.restDiscounts = ms(nf2);
        RepriceItemIn it;
        it.item = "1";
        it.product = "00123";
        QFETCH(int, status);
        it.productStatus = status;
        QFETCH(double, price);
        it.sendPrice = m(price);
        QFETCH(double, sizes);
        // Index 0 is T1; the other sizes keep their defaults, so this value alone decides whether
        // the stored quantity is needed.
        it.sizes[0] = m(sizes);
        QFETCH(double, stored);
        it.storedQty = m(stored);
        QFETCH(double, percdes);
        it.itemDiscount = m(percdes);
        QFETCH(QList<double>, multi);
        it.multiDiscounts = ms(multi);
        QFETCH(double, ipi);
        it.ipi = m(ipi);
        QFETCH(double, st);
        it.st = m(st);
        in.items << it;

        const auto r = OrderRepricer::reprice(in);
        QCOMPARE(r.items.size(), 1);
        const auto& o = r.items.first();
        QTEST(o.unitPrice.toDouble(), "unit");
        QTEST(o.totalPrice.toDouble(), "total");
        QTEST(o.qty.toDouble(), "qty");
        QTEST(o.discountText, "des");
        // The typed value must remain the send price as given, before discounts and taxes, in
        // every row.
        QCOMPARE(o.valorDigitado.toDouble(), price);
        QTEST(r.valorPedido.toDouble(), "valor");
        QTEST(r.totIpi.toDouble(), "totIpi");
        QTEST(r.totDes.toDouble(), "totDes");
        QTEST(r.desMul, "desMul");
        // The cast matches the int column: QTEST needs the actual value to have exactly the
        // column's type, and size() returns qsizetype.
        QTEST(int(r.messages.size()), "messages");
        // The order's quantity is compared with the stored one; the sizes give the same number in
        // every row but the one where they sum to zero.
        QCOMPARE(r.qtdTotal.toDouble(), stored);
        if (!r.messages.isEmpty())
            QCOMPARE(r.messages.first(), QString(" Item: 1 COM DESCONTO INDEVIDO 00123"));
    }

    // One arithmetic: on the same lines, where the repricing's own steps do not say otherwise
    // (stored quantity equal to the sizes, no share discounts, final discounts on the items),
    // the repriced values are the order calculation's to the last ten-thousandth, ties at the
    // fourth decimal included.
    void matchesTheOrderCalculation_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {7u, 11u, 2024u, 31337u})
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }
    // Each seed replays the same 40 orders. All draws come from one generator, so adding, removing
    // or moving a draw changes every order generated after it.
    void matchesTheOrderCalculation()
    {
        QFETCH(quint32, seed);
        QRandomGenerator g(seed);
        // Raw values count ten-thousandths, and bounded() leaves out its upper limit: money(300,
        // 125) yields 0 to 299 x 125 = 37375, that is 0 to 3,7375 %.
        auto money = [&](int maxSteps, int step) { return Money::fromRaw(qint64(g.bounded(maxSteps)) * step); };
        for (int order = 0; order < 40; ++order) {
            RepriceInput rin;
            OrderCalcData calc;
            // About one order in three gets an invoiced share, from 1 to 99; the others keep the
            // zero share.
            const bool split = g.bounded(3) == 0;
            calc.perNfPF = rin.invoicedShare = split ? Money::fromInt(g.bounded(1, 100)) : Money();
            const bool exempt = g.bounded(5) == 0;
            rin.customerTaxFree = exempt ? 1 : 0;
            calc.sw.exempt = exempt;
            // Indexes 14 and 36 are positions 15 and 37. Only a 1 is ever written there, never an
            // S, which keeps the final discounts on the items as the comparison requires.
            QString opts(70, u'0');
            if (g.bounded(4) == 0)
                opts[14] = u'1';
            if (g.bounded(4) == 0)
                opts[36] = u'1';
            rin.options = CompanyOptions(opts);
            calc.sw.pricesWithoutTaxes = opts[14] == u'1';
            calc.sw.totalWithTaxes = opts[36] == u'1';
            for (int k = g.bounded(3); k > 0; --k)
                rin.finalDiscounts << money(300, 125); // steps of 0,0125 %
            calc.finalChain = rin.finalDiscounts;
            // One to six lines per order, numbered downwards. The results are compared index by
            // index, so both calculations must return the lines in corresponding order.
            for (int line = 1 + g.bounded(6); line > 0; --line) {
                RepriceItemIn it;
                OrderCalcItem ci;
                it.item = QString::number(line);
                ci.item = line;
                // Prices with four decimals, many of them ending in 25 or 75: ties to come.
                it.sendPrice = ci.typedPrice = money(200000, g.bounded(2) ? 25 : 1);
                for (int k = 0; k < 15; ++k)
                    if (g.bounded(4) == 0)
                        it.sizes[k] = ci.sizes[k] = Money::fromInt(g.bounded(1, 13));
                Money sum;
                for (const Money& sz : it.sizes)
                    sum += sz;
                // If no size was drawn, a stored quantity of 1 to 5 is used, which also exercises
                // the fallback for sizes summing to zero. Otherwise it has to equal the sum, since
                // the order quantities are compared below.
                it.storedQty = ci.storedQuantity = sum.isZero() ? Money::fromInt(1 + g.bounded(5)) : sum;
                it.itemDiscount = ci.itemDiscount = g.bounded(2) ? money(4000, 25) : Money();
                for (int k = g.bounded(3); k > 0; --k)
                    it.multiDiscounts << money(3000, 50);
                ci.chain = it.multiDiscounts;
                it.ipi = ci.ipiRate = g.bounded(2) ? money(2000, 100) : Money();
                it.st = ci.stRate = g.bounded(3) == 0 ? money(4000, 25) : Money();
                rin.items << it;
                calc.items << ci;
            }
            const RepriceResult r = OrderRepricer::reprice(rin);
            const OrderCalcResult c = OrderCalculator::calculate(calc);
            // Together with the seed in the row name, the order number locates a failing case. The
            // byte array is a named variable because QVERIFY2 receives only a pointer into it.
            const QByteArray where = QStringLiteral("order %1").arg(order).toLatin1();
            QCOMPARE(r.items.size(), c.lines.size());
            for (int n = 0; n < r.items.size(); ++n) {
                // Money values are compared directly and not as doubles, so a difference of one
                // ten-thousandth fails.
                QVERIFY2(r.items[n].unitPrice == c.lines[n].prices.unit, where.constData());
                QVERIFY2(r.items[n].totalPrice == c.lines[n].prices.total, where.constData());
                QVERIFY2(r.items[n].qty == c.lines[n].step.q, where.constData());
                QCOMPARE(r.items[n].discountText, c.lines[n].step.des);
            }
            QVERIFY2(r.valorPedido == c.value, where.constData());
            QVERIFY2(r.totIpi == c.totIpi, where.constData());
            QVERIFY2(r.totSubTri == c.totSubTri, where.constData());
            QVERIFY2(r.totDes == c.totDes, where.constData());
            QVERIFY2(r.qtdTotal == c.quantity, where.constData());
            QCOMPARE(r.desMul, c.desMul);
        }
    }

    // Ties at the fourth decimal that binary arithmetic in another order of operations
    // decides the other way (0,0155 x 10 % is 0,00155): the repricing takes the order
    // calculation's side.
    void tiesAsTheOrderCalculation_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("ipi");
        QTest::addColumn<double>("unit");
        // 0,0155 plus 10 % is 0,01705, halfway between 0,0170 and 0,0171. The upper value is
        // expected although 0,0170 is the even neighbour, so rounding the decimal sum half-even
        // would not pass here.
        QTest::newRow("0,0155 at 10 %") << 0.0155 << 10.0 << 0.0171;
        QTest::newRow("0,0505 at 10 %") << 0.0505 << 10.0 << 0.0556;
        QTest::newRow("0,047 at 5 %") << 0.047 << 5.0 << 0.0494;
    }
    void tiesAsTheOrderCalculation()
    {
        QFETCH(double, price);
        QFETCH(double, ipi);
        RepriceInput in;
        RepriceItemIn it;
        it.sendPrice = Money::fromDouble(price);
        it.storedQty = Money::fromInt(1);
        it.ipi = Money::fromDouble(ipi);
        in.items << it;
        OrderCalcData calc;
        OrderCalcItem ci;
        ci.typedPrice = it.sendPrice;
        ci.storedQuantity = it.storedQty;
        ci.ipiRate = it.ipi;
        calc.items << ci;
        const RepriceResult r = OrderRepricer::reprice(in);
        QTEST(r.items[0].unitPrice.toDouble(), "unit");
        // The literal in the table fixes the result itself; this line also ties it to the order
        // calculation, so a change made alike in both is still caught by the literal.
        QVERIFY(r.items[0].unitPrice == OrderCalculator::calculate(calc).lines[0].prices.unit);
    }

    // Exact ties go to the even last digit, for negative values too. 1,03125 and 1,09375 are exact
    // in binary and hence real ties; 0,00015 is not, so its binary value decides.
    void roundsLikePython()
    {
        QCOMPARE(OrderArith::round4(1.03125).toDouble(), 1.0312);
        QCOMPARE(OrderArith::round4(1.09375).toDouble(), 1.0938); // exact tie, odd below: up
        QCOMPARE(OrderArith::round4(0.00015).toDouble(), 0.0001); // binary value below the tie
        QCOMPARE(OrderArith::round4(-1.03125).toDouble(), -1.0312);
        QCOMPARE(OrderArith::shortText(Money::fromDouble(12.5)), QString("12,5"));
        QCOMPARE(OrderArith::shortText(Money::fromInt(10)), QString("10"));
    }

    // Uses the first and the last size, indexes 0 and 14, so a sum that stops short of either
    // halves the quantity. The lines are worth 2 x 10 = 20 and 2 x 20 = 40.
    void itemsInOrderAndSummed()
    {
        RepriceInput in;
        for (int k = 1; k <= 2; ++k) {
            RepriceItemIn it;
            it.item = QString::number(k);
            it.sendPrice = Money::fromInt(10 * k);
            it.sizes[0] = Money::fromInt(1);
            it.sizes[14] = Money::fromInt(1);
            it.storedQty = Money::fromInt(2);
            in.items << it;
        }
        const auto r = OrderRepricer::reprice(in);
        QCOMPARE(r.items[0].totalPrice.toDouble(), 20.0);
        QCOMPARE(r.items[1].totalPrice.toDouble(), 40.0);
        QCOMPARE(r.valorPedido.toDouble(), 60.0);
        QCOMPARE(r.qtdTotal.toDouble(), 4.0);
    }

    // The send prices live only inside the open transaction; its rollback brings the stored
    // order back untouched, nulls included.
    void storedOrderRepricedInsideTheTransactionOnly()
    {
        // Turns a database error into a test failure that shows its display text.
        try {
            repriceAndRollBack();
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.display()));
        }
    }

private:
    // Declared outside the slots so that Qt Test does not run it as a test of its own.
    void repriceAndRollBack()
    {
        TestDb t;
        t.exec(DbId::Main, "insert into CLIENTE (CODIGO, SITIPI) values (7, 0)");
        t.exec(DbId::Main, "insert into CapPed (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, PERNFPF, VALORPEDIDO, TOTIPI, "
                           "REFERENCIA, DATAPROGRAMACAO) values (500, 10, 7, 0, 250, 0, 'REF-A', '2024-03-05')");
        // Worked through at the send price: 80 less the 10 % of PerMul is 72, plus 10 % IPI is
        // 79,2; two pieces make 158,4, with 14,4 of IPI and 16 of discount.
        t.exec(DbId::Main, "insert into ImpPed (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, T1, "
                           "PRECOUNITARIO, PRECOTOTAL, IPIPER) values (500, 10, 1, 1, 'AZUL', 1, 1, '00123', 2, 2, 100, 200, 10)");
        t.exec(DbId::Main, "insert into ImpPed (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, T1, "
                           "PRECOUNITARIO, PRECOTOTAL) values (500, 10, 1, 2, 'AZUL', 1, 2, '00456', 1, 1, 50, 50)");
        t.exec(DbId::Trans, "insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (10, 1, 1, 'ENVIO', 80)");
        // Item 2 has SEQUSUARIO 2 but SEQ 1. Its PREPRO row exists only under another reference,
        // so it ends at price 0; a look-up by its SEQ would wrongly find the 80 of item 1.
        t.exec(DbId::Trans, "insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (10, 1, 2, 'OUTRA', 99)");
        t.exec(DbId::Main, "insert into PerMul (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) values (500, 1, '00123', 'AZUL', 1, 10)");

        // Brings the doubles read from the database to four decimals before they are compared.
        auto r4 = [](const QVariant& v) { return OrderArith::round4(v.toDouble()).toDouble(); };
        {
            // The inner block sets the life of the transaction. Checks on the repriced rows must
            // stay inside it and read through tx.db(), and the checks on the restored order must
            // come after it.
            TxGuard tx(t.dm().KalmetQuib());
            const auto r = OrderRepricer::repriceStored(tx.db(), t.dm().KalmetQuibTransFB(), 500, "ENVIO");
            QVERIFY(r.messages.isEmpty());
            const QString item = "select %1 from ImpPed where PEDIDO = 500 and ITEM = %2";
            QCOMPARE(r4(Sql::scalar(tx.db(), item.arg("PRECOUNITARIO").arg(1))), 79.2);
            QCOMPARE(r4(Sql::scalar(tx.db(), item.arg("PRECOTOTAL").arg(1))), 158.4);
            QCOMPARE(r4(Sql::scalar(tx.db(), item.arg("VALORDIGITADO").arg(1))), 80.0);
            QCOMPARE(Sql::scalar(tx.db(), item.arg("DES").arg(1)).toString(), QString("10% "));
            QCOMPARE(r4(Sql::scalar(tx.db(), item.arg("PRECOUNITARIO").arg(2))), 0.0); // no price at ENVIO
            QCOMPARE(r4(Sql::scalar(tx.db(), "select VALORPEDIDO from CapPed where PEDIDO = 500")), 158.4);
            QCOMPARE(r4(Sql::scalar(tx.db(), "select TOTIPI from CapPed where PEDIDO = 500")), 14.4);
            QCOMPARE(r4(Sql::scalar(tx.db(), "select TOTDES from CapPed where PEDIDO = 500")), 16.0);
            // Item 2 still counts its one piece although it has no price: 2 + 1 = 3.
            QCOMPARE(r4(Sql::scalar(tx.db(), "select QTDTOTAL from CapPed where PEDIDO = 500")), 3.0);
            // A company without options gets its row of zeros.
            QCOMPARE(t.scalar(DbId::Trans, "select PARAMETRO from PAREMP where CODIGO = 10").toString(), QString(70, u'0'));
        } // rolled back

        QCOMPARE(t.scalar(DbId::Main, "select PRECOUNITARIO from ImpPed where PEDIDO = 500 and ITEM = 1").toDouble(), 100.0);
        QCOMPARE(t.scalar(DbId::Main, "select PRECOUNITARIO from ImpPed where PEDIDO = 500 and ITEM = 2").toDouble(), 50.0);
        // DES was left out of the insert, so it must be null again and not an empty text.
        QVERIFY(t.scalar(DbId::Main, "select DES from ImpPed where PEDIDO = 500 and ITEM = 1").isNull());
        QCOMPARE(t.scalar(DbId::Main, "select VALORPEDIDO from CapPed where PEDIDO = 500").toDouble(), 250.0);
        QVERIFY(t.scalar(DbId::Main, "select PEDSEQREP from CapPed where PEDIDO = 500").isNull());
        QCOMPARE(t.scalar(DbId::Main, "select REFERENCIA from CapPed where PEDIDO = 500").toString(), QString("REF-A"));
        QCOMPARE(t.scalar(DbId::Main, "select count(*) from PerMul where PEDIDO = 500").toInt(), 1);
    }

private slots:
    // The database holds no order 9 here, and the call must throw instead of returning an empty
    // result.
    void missingOrderIsAnError()
    {
        TestDb t;
        TxGuard tx(t.dm().KalmetQuib());
        QVERIFY_THROWS_EXCEPTION(DbError, OrderRepricer::repriceStored(tx.db(), t.dm().KalmetQuibTransFB(), 9, "ENVIO"));
    }
};

KQ_REGISTER_TEST(TestOrderRepricer, "test_order_repricer");
#include "test_order_repricer.moc"
