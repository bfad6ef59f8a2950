// What a new document takes from its company's row is read or the step fails: an unread row is
// never taken for one that says "nothing" (no standard note, the first block number).
#include "data/db_error.h"
#include "orders/model/sales_document_kind.h"
#include "orders/store/order_customer_notes.h"
#include "orders/store/order_header_defaults.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/registry_store.h"

#include <QtTest>
#include <functional>

class TestUnreadCompanyReads : public QObject {
    Q_OBJECT
private slots:
    void unreadColumnFailsTheRead_data()
    {
        // "read" is the index into both arrays of the test, so the rows here and the entries there
        // must keep the same order.
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("read");
        QTest::newRow("the standard note's switch") << "OBSPED" << 0;
        QTest::newRow("the company's block sequence") << "PEDSEQ" << 1;
    }
    void unreadColumnFailsTheRead()
    {
        QFETCH(QString, column);
        QFETCH(int, read);
        TestDb db;
        // OBSPED 1 switches the standard note on and PEDSEQ 41 makes the next number 42, so
        // neither expected answer can be mistaken for the "nothing" values, an empty note or the
        // number 1.
        db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, OBSPED, OBSERVACAO, PEDSEQ) values (2, 'F', 1, :O, 41)"),
                {{QStringLiteral(":O"), RegistryStore::noteBytes(QStringLiteral("nota da empresa"))}});
        // Each call builds its reader anew, so the second call cannot answer from an object filled
        // before the column went.
        const std::function<QString()> reads[] = {
            [&] { return OrderCustomerNotes(db.dm()).companyRemarkForNewOrder(2); },
            [&] { return OrderHeaderDefaults::make(db.dm(), 2, 0, CompanyOptions(), QDate(2026, 3, 2)).pedidoRep; },
        };
        const QString expected[] = {QStringLiteral("nota da empresa"), QStringLiteral("42")};
        // Reading once with the table whole shows that the later failure comes from the dropped
        // column and not from the seeding.
        QCOMPARE(reads[read](), expected[read]);

        db.exec(DbId::Trans, QStringLiteral("alter table REPRES drop %1").arg(column));
        QString said;
        try {
            const QString got = reads[read]();
            // Reached only when the read returned; the message then shows which value was passed
            // off as an answer.
            QFAIL(qPrintable(QStringLiteral("an unread row read as \"%1\"").arg(got)));
        } catch (const DbError& e) {
            said = e.message();
        }
        QVERIFY(!said.isEmpty());
    }
};

KQ_REGISTER_TEST(TestUnreadCompanyReads, "test_unread_company_reads");
#include "test_unread_company_reads.moc"
