// The customer's order history: the period, the current order left out, carrier data only
// with a carrier row.
#include "orders/store/customer_order_history.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QtTest>

namespace {
// The day every search here is run on. It is handed to search as its last argument, so the period
// is counted back from 4 March 2026 and not from the machine's clock, and the expected lists stay
// the same on whatever day the test runs.
const QDate kHistoryToday(2026, 3, 4);

// Payment terms, freight and value are the same on each row, so what differs between two listed
// rows comes from the arguments. The carrier is a QVariant so that a test can pass a null as well
// as a code.
void order(TestDb& db, int pedido, int customer, int company, const QDate& date, QVariant carrier = 3)
{
    db.exec(DbId::Main,
            QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, DATAPEDIDO, CONDICAOPAGAMENTO, "
                           "CODIGOTRANSPORTADORA, FRETE, VALORPEDIDO) values (:P, :C, :F, :D, '30/60', :T, 'CIF', 150.25)"),
            {{QStringLiteral(":P"), pedido},
             {QStringLiteral(":C"), customer},
             {QStringLiteral(":F"), company},
             {QStringLiteral(":D"), date},
             {QStringLiteral(":T"), carrier}});
}

// Keeps the order in which search returned the rows: a comparison with {10, 11, 12, 13} therefore
// also checks that the newest order comes first.
QList<int> numbers(const QList<CustomerOrderHistory::Row>& rows)
{
    QList<int> out;
    for (const auto& r : rows)
        out << r.pedido;
    return out;
}
}

class TestCustomerOrderHistory : public QObject {
    Q_OBJECT
private slots:
    // A typed "0" is kept as zero years, while text that gives no number falls back to one year.
    // The blank before the 3 must not spoil the reading.
    void years_data()
    {
        QTest::addColumn<QString>("aPes");
        QTest::addColumn<int>("years");
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("three") << " 3" << 3;
        QTest::newRow("unreadable") << "x" << 1;
        QTest::newRow("empty") << "" << 1;
    }
    void years()
    {
        QFETCH(QString, aPes);
        QTEST(CustomerOrderHistory::yearsFromText(aPes), "years");
    }

    // Both ends of the period count. One year back from 4 March 2026 reaches 4 March 2025, which
    // takes in order 12; order 13, dated 3 March 2025, appears only with two years.
    void period_data()
    {
        QTest::addColumn<int>("years");
        QTest::addColumn<QList<int>>("listed");
        QTest::newRow("today only") << 0 << QList<int>{10};
        QTest::newRow("one year") << 1 << QList<int>{10, 11, 12};
        QTest::newRow("two years") << 2 << QList<int>{10, 11, 12, 13};
    }
    void period()
    {
        QFETCH(int, years);
        QFETCH(QList<int>, listed);
        TestDb db;
        db.exec(DbId::Trans, QStringLiteral("insert into TRANSP (CODIGO, DESCRICAO) values (3, 'RAPIDO')"));
        order(db, 10, 5, 2, kHistoryToday);
        order(db, 11, 5, 2, kHistoryToday.addDays(-1));
        order(db, 12, 5, 2, kHistoryToday.addYears(-1));
        order(db, 13, 5, 2, kHistoryToday.addYears(-1).addDays(-1));
        order(db, 20, 5, 2, kHistoryToday);                 // the order being entered
        order(db, 21, 6, 2, kHistoryToday);                 // another customer
        order(db, 22, 5, 9, kHistoryToday);                 // another company
        order(db, 23, 5, 2, kHistoryToday.addDays(1));      // after today
        CustomerOrderHistory h(db.dm());
        QCOMPARE(numbers(h.search(20, 5, 2, years, kHistoryToday)), listed);
    }

    void carrierOnlyWithItsRow()
    {
        TestDb db;
        db.exec(DbId::Trans, QStringLiteral("insert into TRANSP (CODIGO, DESCRICAO) values (3, 'RAPIDO')"));
        order(db, 10, 5, 2, kHistoryToday);
        order(db, 11, 5, 2, kHistoryToday, 8); // carrier 8 does not exist
        // A null that still carries the int type, bound so that the order's carrier column is
        // NULL.
        order(db, 12, 5, 2, kHistoryToday, QVariant(QMetaType(QMetaType::Int)));
        CustomerOrderHistory h(db.dm());
        // No seeded order has the number 0, so nothing is left out as the current one.
        const auto rows = h.search(0, 5, 2, 1, kHistoryToday);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].transp, QStringLiteral("RAPIDO"));
        QCOMPARE(rows[0].codTra, 3);
        QCOMPARE(rows[0].frete, QStringLiteral("CIF"));
        QVERIFY(rows[0].valPed.has_value());
        QCOMPARE(rows[0].valPed->toString(), Money::fromVariant(150.25).toString());
        // Both orders were stored with freight CIF and value 150.25, yet these must come back
        // blank along with the carrier. Only the payment terms show whether or not the carrier is
        // found.
        for (int i : {1, 2}) {
            QCOMPARE(rows[i].condicaoPagamento, QStringLiteral("30/60"));
            QVERIFY(rows[i].transp.isEmpty());
            QCOMPARE(rows[i].codTra, 0);
            QVERIFY(rows[i].frete.isEmpty());
            QVERIFY(!rows[i].valPed.has_value());
        }
    }
};

KQ_REGISTER_TEST(TestCustomerOrderHistory, "test_customer_order_history");
#include "test_customer_order_history.moc"
