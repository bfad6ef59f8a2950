// The commissions of the order reports against Python's decimals, halves to even: an order's
// commission on an amount, the balance due and an invoice's two commissions.
#include "reports/orders/order_commissions.h"
#include "platform/tests/report_test_support.h"
#include "testsupport/test_main.h"

#include <QtTest>

using namespace reports;

namespace {

// The same figures worked by Python's decimal module, each step quantized half even.
const QString kPython = QStringLiteral(
    "import sys\n"
    "from decimal import Decimal as D, ROUND_HALF_EVEN\n"
    "q=lambda x: x.quantize(D('0.0001'), ROUND_HALF_EVEN)\n"
    "v,ipi,st,own,comp,comipi,amt=[D(a) for a in sys.argv[1:8]]\n"
    "share=q((ipi+st)*100/v) if v else D(0)\n"
    "ded=q(amt*share/100) if comipi else D(0)\n"
    "rate=own if own else comp\n"
    "print(q((amt-ded)*rate/100))\n");

// Money::parse is given a decimal comma, while the test data uses a point so that the same strings
// can go to Python unchanged. Thousands separators would break this, as every point becomes a
// comma.
Money m(const char* text) { return Money::parse(QString::fromLatin1(text).replace(u'.', u',')); }

} // namespace

class TestOrderCommissions : public QObject {
    Q_OBJECT
private slots:
    void onAmount_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("ipi");
        QTest::addColumn<QString>("st");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("company");
        QTest::addColumn<int>("comIpi");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("expected"); // the worked example, where there is one
        // The tax share is 50 × 100 / 500 = 10 %, so 20 comes off the 200 and 5 % of 180 gives 9.
        // With the flag at 0, as in the next row, nothing comes off and the result is 10.
        QTest::newRow("taxes left out") << "500" << "50" << "0" << "5" << "0" << 1 << "200" << "9.0000";
        QTest::newRow("taxes counted") << "500" << "50" << "0" << "5" << "0" << 0 << "200" << "10.0000";
        // An order rate of 0 means no rate of its own, so the company's 5 % applies.
        QTest::newRow("company rate") << "1000" << "0" << "0" << "0" << "5" << 1 << "1000" << "50.0000";
        // a value of 0 gives no tax share: the commission is worked on the amount
        QTest::newRow("value 0") << "0" << "30" << "0" << "5" << "0" << 1 << "200" << "10.0000";
        QTest::newRow("nothing delivered") << "500" << "50" << "0" << "5" << "0" << 1 << "0" << "0.0000";
        // The share 1333 / 333.33 rounds to 3.9990, the deduction to 4.9368, and 2.5 % of 118.5132
        // to 2.9628.
        QTest::newRow("halves to even") << "333.33" << "11.11" << "2.22" << "2.5" << "0" << 1 << "123.45" << "";
        // Shows that each step is rounded: the share becomes 1.6972, so the deduction is 13.2003
        // and not the 13.20 of the taxes themselves.
        QTest::newRow("odd share") << "777.77" << "0.07" << "13.13" << "3.33" << "0" << 1 << "777.77" << "";
        QTest::newRow("no rate anywhere") << "100" << "0" << "0" << "0" << "0" << 0 << "100" << "0.0000";
    }
    void onAmount()
    {
        QFETCH(QString, valor);
        QFETCH(QString, ipi);
        QFETCH(QString, st);
        QFETCH(QString, own);
        QFETCH(QString, company);
        QFETCH(int, comIpi);
        QFETCH(QString, amount);
        QFETCH(QString, expected);
        auto money = [](const QString& s) { return m(s.toLatin1().constData()); };
        const orderCommission::Order o{money(valor), money(ipi), money(st), money(own)};
        const Money got = orderCommission::onAmount(money(amount), o, {money(company), comIpi});
        // The arguments must keep the order in which the script unpacks them. With -c, argv[0] is
        // "-c" itself, so the seven values start at index 1.
        KQ_RUN_TOOL(py, "/usr/bin/python3", QStringLiteral("-c"), kPython, valor, ipi, st, own, company,
                    QString::number(comIpi), amount);
        const QString python = QString::fromUtf8(py.out).trimmed();
        // Both sides are compared as text with four decimals, the scale the script quantizes to.
        QCOMPARE(QString::number(got.toDouble(), 'f', 4), python);
        // Checks the script against the figure worked by hand; rows with an empty expected value
        // rest on Python alone.
        if (!expected.isEmpty())
            QCOMPARE(python, expected);
    }

    void balance_data()
    {
        QTest::addColumn<QString>("saldo");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("companyRate");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("zeroWhenClosed");
        QTest::addColumn<QString>("due");
        // A company rate wins over the stored balance: 5 % of 200 is 10 and the 77 is ignored.
        // With rate 0, in the next row, the stored 77 is what is due.
        QTest::newRow("company rate") << "200" << "77" << "5" << false << false << "10";
        QTest::newRow("stored balance") << "200" << "77" << "0" << false << false << "77";
        // The result is held at 0 on both paths, for a negative stored figure here and for -200 ×
        // 5 % = -10 in the next row.
        QTest::newRow("negative stored") << "200" << "-3" << "0" << false << false << "0";
        QTest::newRow("negative balance") << "-200" << "0" << "5" << false << false << "0";
        // Closing an order clears the balance only when the last flag asks for it; either
        // condition alone leaves the 10.
        QTest::newRow("closed, asked") << "200" << "77" << "5" << true << true << "0";
        QTest::newRow("closed, not asked") << "200" << "77" << "5" << true << false << "10";
        QTest::newRow("open, asked") << "200" << "77" << "5" << false << true << "10";
        // the rate's fraction held to four decimals: 1000 × 0,0333
        QTest::newRow("fraction at four decimals") << "1000" << "0" << "3.3333" << false << false << "33.3";
    }
    void balance()
    {
        QFETCH(QString, saldo);
        QFETCH(QString, stored);
        QFETCH(QString, companyRate);
        QFETCH(bool, closed);
        QFETCH(bool, zeroWhenClosed);
        QFETCH(QString, due);
        const Money rate = m(companyRate.toLatin1());
        QCOMPARE(orderCommission::balanceDue(m(saldo.toLatin1()), m(stored.toLatin1()), rate, closed, zeroWhenClosed),
                 m(due.toLatin1()));
    }

    void invoice_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("seller");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("comRep");
        QTest::addColumn<QString>("comVen");
        // The seller's rate applies to the agency's commission, not to the invoice: 5 % of 1000 is
        // 50, and 40 % of that is 20.
        QTest::newRow("company rate, seller share") << "1000" << "0" << "40" << "5" << "50" << "20";
        // The order's own 3 % goes before the company's 5 %, giving 30 and half of it, 15.
        QTest::newRow("order rate first") << "1000" << "3" << "50" << "5" << "30" << "15";
        // Both results, 0.005 and 0.0025, fit in four decimals, so nothing is rounded yet.
        QTest::newRow("halves to even") << "0.5" << "1" << "50" << "0" << "0.005" << "0.0025";
        // Half of 0.0025 is 0.00125, an exact tie at four decimals. Half to even gives 0.0012,
        // where rounding half up would give 0.0013.
        QTest::newRow("half down to even") << "0.25" << "1" << "50" << "0" << "0.0025" << "0.0012";
        QTest::newRow("no seller share") << "1000" << "2" << "0" << "5" << "20" << "0";
    }
    void invoice()
    {
        QFETCH(QString, valor);
        QFETCH(QString, own);
        QFETCH(QString, seller);
        QFETCH(QString, company);
        QFETCH(QString, comRep);
        QFETCH(QString, comVen);
        const orderCommission::Invoice i =
            orderCommission::onInvoice(m(valor.toLatin1()), m(own.toLatin1()), m(seller.toLatin1()), m(company.toLatin1()));
        QCOMPARE(i.comRep, m(comRep.toLatin1()));
        QCOMPARE(i.comVen, m(comVen.toLatin1()));
    }
};

KQ_REGISTER_TEST(TestOrderCommissions, "test_order_commissions");
#include "test_order_commissions.moc"
