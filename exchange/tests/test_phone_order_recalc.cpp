// The phone order's recalculation is the order calculation with the phone variant's inputs:
// the worked cases, each run with the switches, the invoiced share and the outlet mark set so
// that any of them, if it counted, would change the figures.
#include "exchange/phone_order_recalc.h"
#include "testsupport/test_main.h"

#include <QtTest>

namespace phonerecalc_cases {

// Decimal commas are expected in the text, as in "92,169".
Money m(const char* text) { return Money::parse(QString::fromLatin1(text)); }

QList<Money> list(const QString& text)
{
    // An empty text gives an empty list, because SkipEmptyParts drops the single empty part that
    // split would otherwise return. Rows without sizes or discounts rely on this.
    QList<Money> out;
    for (const QString& p : text.split(u' ', Qt::SkipEmptyParts))
        out << Money::parse(p);
    return out;
}

} // namespace phonerecalc_cases

using namespace phonerecalc_cases;

// Each row of worked_data fills one order with one item in worked, which runs the calculator once
// and compares its line and header figures with the row's expected texts. Figures are compared as
// text, so there is no tolerance: a difference in the last printed decimal fails the row.
class TestPhoneOrderRecalc : public QObject {
    Q_OBJECT
private slots:
    void worked_data()
    {
        // Rows stream their values in the order of these addColumn calls, and QFETCH and QTEST
        // find them by name and type, so a new column needs a value at the same place in every
        // row.
        QTest::addColumn<bool>("exempt");
        QTest::addColumn<bool>("p15");
        QTest::addColumn<bool>("p37");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sizes");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("percDes");
        QTest::addColumn<QString>("chain");
        QTest::addColumn<QString>("finals");
        QTest::addColumn<QString>("ipi");
        // expected: unit, total and quantity stored on the item; the header's figures
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("q");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("totDes");
        QTest::addColumn<QString>("totIpi");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("des");
        QTest::addColumn<QString>("desMul");
        // The sizes add up to 10, the same as the stored quantity in these rows, so only the last
        // row shows which of the two is used.
        const QString all = QStringLiteral("4 6");
        // 100 less 10 % is 90, less 5 % is 85,5, less 2 % is 83,79; IPI of 10 % adds 8,379, giving
        // 92,169. Times 10 pieces: total 921,69, discount 10 x 16,21 = 162,1 and IPI 83,79.
        QTest::newRow("100 less 10, 5 and 2, IPI 10")
            << false << false << false << "100" << all << "10" << "10" << "5" << "2" << "10"
            << "92,169" << "921,69" << "10" << "921,69" << "162,1" << "83,79" << "10" << "5% " << "2% ";
        QTest::newRow("customer exempt")
            << true << false << false << "100" << all << "10" << "10" << "5" << "2" << "10"
            << "83,79" << "837,9" << "10" << "837,9" << "162,1" << "0" << "10" << "5% " << "2% ";
        // The item keeps 83,79 and 837,9 without IPI, while the header's value still includes it:
        // 837,9 + 83,79 = 921,69.
        QTest::newRow("position 15: prices without taxes")
            << false << true << false << "100" << all << "10" << "10" << "5" << "2" << "10"
            << "83,79" << "837,9" << "10" << "921,69" << "162,1" << "83,79" << "10" << "5% " << "2% ";
        // Here the item's unit and total differ in basis: 83,79 is without IPI, 921,69 is 10 x
        // 92,169 with it.
        QTest::newRow("position 37: total with taxes")
            << false << false << true << "100" << all << "10" << "10" << "5" << "2" << "10"
            << "83,79" << "921,69" << "10" << "921,69" << "162,1" << "83,79" << "10" << "5% " << "2% ";
        // With no sizes the stored quantity prices the item: 4 x 92,169 = 368,676.
        QTest::newRow("no sizes, quantity 4")
            << false << false << false << "100" << "" << "4" << "10" << "5" << "2" << "10"
            << "92,169" << "368,676" << "4" << "368,676" << "64,84" << "33,516" << "4" << "5% " << "2% ";
        // 0,0003 less half is 0,00015, judged on the exact decimal value: to the even 0,0002
        // (the orders' double rounding gives 0,0001); the discount total likewise
        QTest::newRow("0,0003 less 50 %")
            << false << false << false << "0,0003" << "" << "1" << "50" << "" << "" << "0"
            << "0,0002" << "0,0002" << "1" << "0,0002" << "0,0002" << "0" << "1" << "" << "";
        // The sizes win for the money, 12 x 92,169 = 1106,028, but the header's quantity stays at
        // the stored 10.
        QTest::newRow("sizes 12 against 10 stored")
            << false << false << false << "100" << "12" << "10" << "10" << "5" << "2" << "10"
            << "92,169" << "1106,028" << "12" << "1106,028" << "194,52" << "100,548" << "10" << "5% " << "2% ";
    }
    void worked()
    {
        QFETCH(bool, exempt);
        QFETCH(bool, p15);
        QFETCH(bool, p37);
        QFETCH(QString, typed);
        QFETCH(QString, sizes);
        QFETCH(QString, stored);
        QFETCH(QString, percDes);
        QFETCH(QString, chain);
        QFETCH(QString, finals);
        QFETCH(QString, ipi);
        OrderCalcItem it;
        it.fornecedor = 1;
        it.item = 1;
        it.typedPrice = Money::parse(typed);
        const QList<Money> s = list(sizes);
        // Sizes fill the positions from the first on; the others keep their initial value.
        for (int i = 0; i < s.size(); ++i)
            it.sizes[i] = s[i];
        it.storedQuantity = Money::parse(stored);
        it.itemDiscount = Money::parse(percDes);
        it.chain = list(chain);
        it.ipiRate = Money::parse(ipi);
        it.outlet = true; // priced as any other
        OrderCalcData d;
        d.pedido = 1;
        d.items << it;
        d.finalChain = list(finals);
        d.perNfPF = m("40"); // no invoiced share
        // These chains differ from the 5 and 2 of the rows, so using either of them would move the
        // unit price.
        d.invoicedChain = {m("10")};
        d.restChain = {m("3")};
        d.sw.exempt = exempt;
        d.sw.pricesWithoutTaxes = p15;
        d.sw.totalWithTaxes = p37;
        d.sw.ipiOff = d.sw.noIpi = d.sw.noSt = d.sw.finalOnTotal = true; // none of these read
        d.variant = OrderCalcVariant::forPhoneOrder();
        const OrderCalcResult r = OrderCalculator::calculate(d);
        // QCOMPARE leaves the function on failure, so the index below is not reached with an empty
        // list.
        QCOMPARE(r.lines.size(), 1);
        const OrderCalcLine& line = r.lines[0];
        QTEST(OrderArith::shortText(line.prices.unit), "unit");
        QTEST(OrderArith::shortText(line.prices.total), "total");
        QTEST(OrderArith::shortText(line.step.q), "q");
        QTEST(OrderArith::shortText(r.value), "value");
        QTEST(OrderArith::shortText(r.totDes), "totDes");
        QTEST(OrderArith::shortText(r.totIpi), "totIpi");
        QTEST(OrderArith::shortText(r.quantity), "quantity");
        // The item's chain is checked as text, each percentage followed by "% " with its trailing
        // blank; the header's final chain has the same form.
        QTEST(line.step.des, "des");
        QTEST(r.desMul, "desMul");
        // The item is marked as outlet above, yet no message may come of it.
        QVERIFY(r.outletMessages.isEmpty());
    }
};

KQ_REGISTER_TEST(TestPhoneOrderRecalc, "test_phone_order_recalc");
#include "test_phone_order_recalc.moc"
