// The value an order was sent to its company with: a value that cannot be read is a failure
// said to the clerk, never "not sent" with a total of 0,00.
#include "data/db_error.h"
#include "finance/receivable_instalments.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QtTest>

class TestUnreadSentValue : public QObject {
    Q_OBJECT
private slots:
    void sentValueOrItsFailure()
    {
        TestDb db;
        db.exec(DbId::Main, QStringLiteral("insert into PEDCOM (PEDIDO, VALTOTPED) values (7, 123.45)"));
        ReceivableInstalments store(db.dm());
        QCOMPARE(store.sentValue(7).value_or(Money()).toString(2, true), Money::fromDouble(123.45).toString(2, true));
        QVERIFY(!store.sentValue(8).has_value()); // not sent: no row

        db.exec(DbId::Main, QStringLiteral("alter table PEDCOM drop VALTOTPED"));
        bool failed = false;
        try {
            const std::optional<Money> v = store.sentValue(7);
            QFAIL(v ? "an unread value read as a figure" : "an unread value read as not sent");
        } catch (const DbError&) {
            failed = true;
        }
        QVERIFY(failed);
    }
};

KQ_REGISTER_TEST(TestUnreadSentValue, "test_unread_sent_value");
#include "test_unread_sent_value.moc"
