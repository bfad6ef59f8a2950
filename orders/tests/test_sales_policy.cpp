// The company's sales policy: payment conditions by order value and class discounts on the
// whole order's typed value.
#include "orders/store/sales_policy.h"
#include "data/db_error.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QtTest>

namespace {
// The text uses a decimal comma, so "1000,01" is one cent above 1000. The seeds and the expected
// values both go through this parser, so they are read the same way.
Money policyMoney(const char* t) { return Money::parse(QString::fromLatin1(t)); }

// Seeds overlapping ranges for company 2, one range for company 9 and none for company 3, which
// gets only CONPGT rows. Both tables are filled out of ID or code order, so the lists the tests
// expect can't come from insertion order.
void seedConditions(TestDb& db)
{
    const auto row = [&](int id, int rep, const char* lo, const char* hi, const char* cond) {
        db.exec(DbId::Trans, QStringLiteral("insert into POLVENCONPAG (ID, CODREP, VALINI, VALFIN, CONPAG) values (:I, :R, :L, :H, :C)"),
                {{QStringLiteral("I"), id}, {QStringLiteral("R"), rep}, {QStringLiteral("L"), policyMoney(lo).toDouble()},
                 {QStringLiteral("H"), policyMoney(hi).toDouble()}, {QStringLiteral("C"), QString::fromLatin1(cond)}});
    };
    row(3, 2, "500", "2000", "C");
    row(1, 2, "0", "1000", "A");
    row(2, 2, "1000", "5000", "B");
    // The range of company 9 spans every non-zero value tested, so OUTRA would turn up in the
    // lists if the company were not filtered.
    row(4, 9, "0", "99999", "OUTRA");
    db.exec(DbId::Trans, QStringLiteral("insert into CONPGT (REP, CODIGO, DESCRICAO) values (3, 2, '30/60')"));
    db.exec(DbId::Trans, QStringLiteral("insert into CONPGT (REP, CODIGO, DESCRICAO) values (3, 1, 'A VISTA')"));
}

// Fills order 77 so that its typed value is classOneValue + 2 x 200 + 100: "500" gives 1000. Each
// item starts with a discount of 10, which tells a class reset to 0 from one left alone.
void seedItems(TestDb& db, const char* classOneValue)
{
    const auto item = [&](int n, int cls, const char* value, int qty) {
        db.exec(DbId::Main, QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, "
                                           "QTDTOTAL, VALORDIGITADO, PERCDES) values (77, 2, :C, :N, '.', 1, :N, 'P', :Q, :V, 10)"),
                {{QStringLiteral("C"), cls}, {QStringLiteral("N"), n}, {QStringLiteral("Q"), qty},
                 {QStringLiteral("V"), policyMoney(value).toDouble()}});
    };
    item(1, 1, classOneValue, 1);
    item(2, 2, "200", 2);
    item(3, 0, "100", 1);
    // Adds nothing to the order's value, yet belongs to class 1 and must receive that class's
    // discount.
    item(4, 1, "0", 3);
    const auto rule = [&](int id, int rep, int cls, const char* lo, const char* hi, const char* per) {
        db.exec(DbId::Trans, QStringLiteral("insert into POLVEN (ID, CODREP, CODCLA, VALINI, VALFIN, PER) values (:I, :R, :C, :L, :H, :P)"),
                {{QStringLiteral("I"), id}, {QStringLiteral("R"), rep}, {QStringLiteral("C"), cls},
                 {QStringLiteral("L"), policyMoney(lo).toDouble()}, {QStringLiteral("H"), policyMoney(hi).toDouble()},
                 {QStringLiteral("P"), policyMoney(per).toDouble()}});
    };
    rule(1, 2, 1, "0", "1000", "5");
    rule(3, 2, 1, "1100", "1100", "9"); // overlaps rule 2: the lower ID wins
    // Starting just above 1000 leaves an order of exactly 1000 to rule 1 alone. It is inserted
    // after rule 3, so taking the first row inserted would give 9 at 1100 instead of 7.
    rule(2, 2, 1, "1000,0001", "2000", "7");
    // Out of reach, as the largest order value tested is 2100; class 2 therefore has rules but
    // none that holds.
    rule(4, 2, 2, "5000", "9000", "3");
    rule(5, 9, 1, "0", "99999", "50"); // another company
    rule(6, 2, 0, "0", "99999", "40"); // class 0 is never reached
}

Money percDes(TestDb& db, int item)
{
    return Money::fromVariant(db.scalar(DbId::Main, QStringLiteral("select PERCDES from IMPPED where PEDIDO = 77 and ITEM = :I"),
                                        {{QStringLiteral("I"), item}}));
}
}

// Qt Test runs each _data slot first, then its test once per row. Every run builds and seeds its
// own TestDb, so discounts written by one row can't reach the next.
class TestSalesPolicy : public QObject {
    Q_OBJECT
private slots:
    void paymentConditions_data()
    {
        QTest::addColumn<int>("company");
        QTest::addColumn<Money>("value");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QStringList>("finalList");
        QTest::newRow("0: no range holds it") << 2 << policyMoney("0") << true << QStringList{} << QStringList{};
        // At 1000 the ranges 0-1000 and 500-2000 both hold, while 1000-5000 does not because its
        // lower bound is excluded.
        QTest::newRow("upper bound included") << 2 << policyMoney("1000") << true << QStringList{"A", "C"} << QStringList{"A", "C"};
        QTest::newRow("lower bound excluded") << 2 << policyMoney("500") << true << QStringList{"A"} << QStringList{"A"};
        QTest::newRow("just above") << 2 << policyMoney("1000,01") << true << QStringList{"B", "C"} << QStringList{"B", "C"};
        // Still restricted: the company has rows, even if none covers 6000, so the empty final
        // list accepts nothing and does not fall back to CONPGT.
        QTest::newRow("above every range") << 2 << policyMoney("6000") << true << QStringList{} << QStringList{};
        QTest::newRow("no rows: CONPGT") << 3 << policyMoney("100") << false << QStringList{} << QStringList{"A VISTA", "30/60"};
    }
    void paymentConditions()
    {
        QFETCH(int, company);
        QFETCH(Money, value);
        QFETCH(bool, restricted);
        QFETCH(QStringList, list);
        QFETCH(QStringList, finalList);
        TestDb db;
        seedConditions(db);
        SalesPolicy p(db.dm());
        const PaymentConditionChoice c = p.paymentConditions(company, value);
        QCOMPARE(c.restricted, restricted);
        QCOMPARE(c.list, list);
        const PaymentConditionChoice f = p.finalConditions(company, value);
        QCOMPARE(f.list, finalList);
        // with rows only a listed condition passes; without rows anything does
        QCOMPARE(f.accepts(QStringLiteral("QUALQUER")), !restricted);
        for (const QString& s : list)
            QVERIFY(c.accepts(s));
    }

    void classDiscounts_data()
    {
        QTest::addColumn<QString>("classOneValue");
        QTest::addColumn<Money>("orderValue");
        QTest::addColumn<Money>("classOne");
        QTest::newRow("1000: both bounds included, first rule") << "500" << policyMoney("1000") << policyMoney("5");
        QTest::newRow("1100: overlapping rules, lower ID") << "600" << policyMoney("1100") << policyMoney("7");
        // Past the upper bound of 2000, class 1 loses the 10 it was seeded with and ends at 0.
        QTest::newRow("2100: no rule holds it") << "1600" << policyMoney("2100") << policyMoney("0");
    }
    void classDiscounts()
    {
        QFETCH(QString, classOneValue);
        QFETCH(Money, orderValue);
        QFETCH(Money, classOne);
        TestDb db;
        // The temporary byte array lives until the end of this statement, so the pointer stays
        // valid throughout the call.
        seedItems(db, classOneValue.toLatin1().constData());
        SalesPolicy p(db.dm());
        QVERIFY(p.hasClassRules(2));
        QVERIFY(!p.hasClassRules(3));
        // Must run before the percDes reads below, which look at what it stored in IMPPED.
        const SalesPolicy::ClassOutcome o = p.applyClassDiscounts(77, 2);
        // the whole order's typed value, not the class's
        QCOMPARE(o.orderValue, orderValue);
        QCOMPARE(percDes(db, 1), classOne);
        QCOMPARE(percDes(db, 4), classOne);
        QCOMPARE(percDes(db, 2), policyMoney("0"));  // class whose rules never hold: reset
        QCOMPARE(percDes(db, 3), policyMoney("10")); // class 0 untouched
        // Rule 6 covers all three order values, so only skipping class 0 keeps it out of the
        // outcome.
        QVERIFY(!o.discount.contains(0));
    }
};

KQ_REGISTER_TEST(TestSalesPolicy, "test_sales_policy");
#include "test_sales_policy.moc"
