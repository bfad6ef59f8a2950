/*
 * Checks the arithmetic of successive discounts and the stored list that holds them. The first
 * test feeds TypedDiscounts::cascade rows made in memory; the second works on the table in the
 * local database, which several TypedDiscounts objects share.
 */
#include "data/dm_tab.h"
#include "registries/products/typed_discounts.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QtTest>

namespace {
// Numbers the rows from 1 in the order given, as a freshly cleared list would.
QList<TypedDiscount> rowsOf(const QList<double>& percents)
{
    QList<TypedDiscount> rows;
    int seq = 0;
    for (double p : percents)
        rows.append({++seq, p});
    return rows;
}
}

class TypedDiscountsTest : public QObject {
    Q_OBJECT
private slots:
    void cascade_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QList<double>>("percents");
        QTest::addColumn<double>("net");
        QTest::addColumn<double>("discount");
        // Each percentage applies to what the one before left: 100 less 10% is 90, and 90 less 5%
        // is 85.5. The discount is 14.5, not 15.
        QTest::newRow("10 depois 5") << 100.0 << QList<double>{10, 5} << 85.5 << 14.5;
        QTest::newRow("lista vazia") << 100.0 << QList<double>{} << 100.0 << 0.0;
        QTest::newRow("zero não muda") << 100.0 << QList<double>{10, 0, 5} << 85.5 << 14.5;
        // Nothing is cut off at zero: 150% of 100 takes 150 and leaves -50.
        QTest::newRow("acima de 100") << 100.0 << QList<double>{150} << -50.0 << 150.0;
        QTest::newRow("fração") << 59.9 << QList<double>{12.5} << 52.4125 << 7.4875;
    }
    void cascade()
    {
        QFETCH(double, value);
        QFETCH(QList<double>, percents);
        QFETCH(double, net);
        QFETCH(double, discount);
        const CascadeResult r = TypedDiscounts::cascade(value, rowsOf(percents));
        // Compared within a tolerance, since binary doubles cannot hold most decimal fractions
        // exactly.
        QVERIFY(qAbs(r.net - net) < 1e-9);
        QVERIFY(qAbs(r.discount - discount) < 1e-9);
    }

    // The list outlives one store (another window opening it sees the rows) and numbers
    // appends after the highest SEQ, reusing a number only when it was the last one.
    void appendDeleteClear()
    {
        TestDb db;
        TypedDiscounts list(db.dm().db(DbId::Local));
        QCOMPARE(list.append(10), 1);
        QCOMPARE(list.append(5), 2);
        QCOMPARE(list.append(2.5), 3);
        list.remove(2);
        QCOMPARE(list.append(7), 4);
        QCOMPARE(TypedDiscounts(db.dm().db(DbId::Local)).list(),
                 (QList<TypedDiscount>{{1, 10}, {3, 2.5}, {4, 7}}));
        list.remove(4);
        QCOMPARE(list.append(8), 4);
        list.clear();
        QVERIFY(list.list().isEmpty());
        QCOMPARE(list.append(1), 1);
    }
};

KQ_REGISTER_TEST(TypedDiscountsTest, "test_typed_discounts");
#include "test_typed_discounts.moc"
