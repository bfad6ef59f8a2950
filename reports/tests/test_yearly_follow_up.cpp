// The yearly follow-up's rows without a window: months into values and quantities, the year
// sums, the shares of the grand total and of the row's year, and the ranking.
#include "reports/frame/report_definition.h"
#include "reports/yearly/yearly_follow_up.h"
#include "testsupport/test_main.h"

#include <QtTest>

using namespace reports::yearly;

namespace {

// One order fed to the rows: key, month, value in cents, quantity.
struct Feed {
    const char* key;
    // Counted from 1 for January, while the rows' month arrays start at 0, so the checks read
    // index month - 1.
    int month;
    qint64 cents;
    double qty;
};

} // namespace
// Stands between two halves of the unnamed namespace because the macro specialises a Qt template
// and has to be at global scope, after Feed is complete.
Q_DECLARE_METATYPE(QList<Feed>)
namespace {

// Raw money counts hundredths of a cent: 10000 cents become raw 1000000, and the checks divide raw
// by 100 to get back to cents.
Money cents(qint64 c) { return Money::fromRaw(c * 100); }

} // namespace

// Qt Test runs each private slot as a test and pairs a slot with its _data namesake, so rows and
// halvesToEven run once per table row and ranking once.
class TestYearlyFollowUp : public QObject {
    Q_OBJECT
private slots:
    void rows_data();
    void rows();
    void ranking();
    void halvesToEven_data();
    void halvesToEven();
};

// Each row feeds a list of orders and names one key and month to look at. monthShare is that
// month's part of the row's own year, rowShare the row's part of all rows.
void TestYearlyFollowUp::rows_data()
{
    QTest::addColumn<QList<Feed>>("feeds");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("month");
    QTest::addColumn<qint64>("monthCents");
    QTest::addColumn<double>("monthQty");
    QTest::addColumn<qint64>("yearCents");
    QTest::addColumn<double>("yearQty");
    QTest::addColumn<double>("monthShare");
    QTest::addColumn<double>("rowShare");

    QTest::newRow("first order in march") << QList<Feed>{{"7", 3, 10000, 5}} << QString("7") << 3 << 10000LL << 5.0 << 10000LL << 5.0
                                          << 100.0 << 100.0;
    QTest::newRow("second order in may") << QList<Feed>{{"7", 3, 10000, 5}, {"7", 5, 30000, 2}} << QString("7") << 5 << 30000LL
                                         << 2.0 << 40000LL << 7.0 << 75.0 << 100.0;
    // Two March orders of one key add up: 10000 + 5000 is 15000 of the year's 45000, a third.
    QTest::newRow("orders counted") << QList<Feed>{{"7", 3, 10000, 1}, {"7", 3, 5000, 1}, {"7", 5, 30000, 1}} << QString("7") << 3
                                    << 15000LL << 2.0 << 45000LL << 3.0 << 100.0 / 3.0 << 100.0;
    // A negative month lowers the year sum and gets a negative share: -2500 of 7500 is -33.3. The
    // row holds 7500 of a grand total of 10000, so 75.
    QTest::newRow("negative value") << QList<Feed>{{"1", 2, 10000, 1}, {"1", 4, -2500, 1}, {"2", 1, 2500, 1}} << QString("1") << 4
                                    << -2500LL << 1.0 << 7500LL << 2.0 << -2500.0 / 75.0 << 75.0;
    QTest::newRow("key without registry row") << QList<Feed>{{"", 1, 100, 1}, {"", 12, 300, 2}, {"9", 1, 400, 1}} << QString()
                                              << 12 << 300LL << 2.0 << 400LL << 3.0 << 75.0 << 50.0;
    // With a year value of 0 both shares stay 0 instead of dividing by zero, yet the quantity is
    // still counted.
    QTest::newRow("row worth nothing") << QList<Feed>{{"1", 6, 0, 4}, {"2", 6, 5000, 1}} << QString("1") << 6 << 0LL << 4.0 << 0LL
                                       << 4.0 << 0.0 << 0.0;
    // The two rows cancel out, 5000 - 5000, so the row share is 0, while the month share still has
    // a divisor of 5000 and is 100.
    QTest::newRow("grand total zero") << QList<Feed>{{"1", 6, 5000, 1}, {"2", 6, -5000, 1}} << QString("1") << 6 << 5000LL << 1.0
                                      << 5000LL << 1.0 << 100.0 << 0.0;
    QTest::newRow("no value at all") << QList<Feed>{{"1", 1, 0, 3}} << QString("1") << 1 << 0LL << 3.0 << 0LL << 3.0 << 0.0 << 0.0;
}

void TestYearlyFollowUp::rows()
{
    QFETCH(QList<Feed>, feeds);
    QFETCH(QString, key);
    QFETCH(int, month);
    YearlyFollowUp y;
    for (const Feed& f : feeds)
        y.add(QString::fromLatin1(f.key), QStringLiteral("DESC ") + QString::fromLatin1(f.key), f.month, cents(f.cents), f.qty);
    // The totals come before the percents, since both shares have a year sum as divisor.
    y.ComputeYearTotals();
    y.ComputeYearPercents();
    const TABC* row = y.find(key);
    // Leaves the test when the key has no row, before the pointer is read.
    QVERIFY(row);
    QCOMPARE(row->DESCRICAO, QStringLiteral("DESC ") + key);
    QFETCH(qint64, monthCents);
    QFETCH(qint64, yearCents);
    QCOMPARE(qint64(row->V[size_t(month - 1)].raw() / 100), monthCents);
    QTEST(row->Q[size_t(month - 1)], "monthQty");
    QCOMPARE(qint64(row->ValTot.raw() / 100), yearCents);
    QTEST(row->QtdTot, "yearQty");
    QFETCH(double, monthShare);
    QFETCH(double, rowShare);
    // Compared within a small tolerance because shares such as 100 / 3 have no exact double.
    QVERIFY2(qAbs(row->P[size_t(month - 1)] - monthShare) < 1e-9, qPrintable(QString::number(row->P[size_t(month - 1)])));
    QVERIFY2(qAbs(row->PecTot - rowShare) < 1e-9, qPrintable(QString::number(row->PecTot)));

    // the month shares of a row with a year value add up to 100, the others stay 0
    double months = 0;
    for (double p : row->P)
        months += p;
    // Negative months count too: in the "negative value" row, 133.3 - 33.3 is 100.
    QVERIFY(qAbs(months - (row->ValTot == Money() ? 0.0 : 100.0)) < 1e-9);
    // the rows' shares add up to 100 unless nothing is left to share
    double shares = 0;
    Money grand;
    for (const TABC* r : y.rows()) {
        shares += r->PecTot;
        grand += r->ValTot;
    }
    QVERIFY(qAbs(shares - (grand == Money() ? 0.0 : 100.0)) < 1e-9);
}

void TestYearlyFollowUp::ranking()
{
    YearlyFollowUp y;
    // The rows are added out of rank, and the later of each equal pair is the one expected first.
    y.add(QStringLiteral("2"), QStringLiteral("DEZ"), 1, cents(10), 1);
    y.add(QStringLiteral("10"), QStringLiteral("SESSENTA"), 1, cents(60), 1);
    y.add(QStringLiteral("3"), QStringLiteral("TRINTA B"), 2, cents(30), 1);
    y.add(QStringLiteral("1"), QStringLiteral("TRINTA A"), 2, cents(30), 1);
    // a customer group and a customer that share the printed code stay two rows
    y.add(KeyKind::Group, QStringLiteral("1000005"), QStringLiteral("G-(GRUPO)"), 3, cents(5), 1);
    y.add(KeyKind::Own, QStringLiteral("1000005"), QStringLiteral("C"), 3, cents(5), 1);
    QCOMPARE(y.size(), 6);
    y.ComputeYearTotals();
    const reports::ReportTable t = y.table();
    QStringList order;
    for (size_t i = 0; i < t.rows.size(); ++i)
        order << t.value(int(i), QStringLiteral("DESCRICAO")).toString();
    // Highest year value first; both ties, at 30 and at 5, come out in the alphabetical order of
    // their descriptions.
    QCOMPARE(order, (QStringList{"SESSENTA", "TRINTA A", "TRINTA B", "DEZ", "C", "G-(GRUPO)"}));
    // The last of the six rows carries 99999999 and the first 5 less, so ascending Ordena agrees
    // with the ranking.
    QCOMPARE(t.value(0, QStringLiteral("Ordena")).toInt(), 99999994);
    QCOMPARE(t.value(5, QStringLiteral("Ordena")).toInt(), 99999999);
    QCOMPARE(t.columns().size(), 2 + 36 + 4);
}

void TestYearlyFollowUp::halvesToEven_data()
{
    QTest::addColumn<double>("pieces");
    QTest::addColumn<double>("rounded");
    // 2.5 and 3.5 are exact in binary, so they are true ties: one goes down to 2, the other up to
    // 4, both even.
    QTest::newRow("2,5") << 2.5 << 2.0;
    QTest::newRow("3,5") << 3.5 << 4.0;
    QTest::newRow("2,4") << 2.4 << 2.0;
    QTest::newRow("2,6") << 2.6 << 3.0;
    QTest::newRow("-2,5") << -2.5 << -2.0;
    QTest::newRow("0") << 0.0 << 0.0;
}

void TestYearlyFollowUp::halvesToEven()
{
    QFETCH(double, pieces);
    QTEST(roundHalfEven(pieces), "rounded");
}

KQ_REGISTER_TEST(TestYearlyFollowUp, "test_yearly_follow_up");
#include "test_yearly_follow_up.moc"
