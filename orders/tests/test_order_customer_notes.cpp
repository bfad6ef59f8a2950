// When the order window shows a customer's notes and copies them into the order's note.
#include "orders/store/order_customer_notes.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/registry_store.h"

#include <QtTest>

namespace {
// Stores one note of a customer. Company 0 makes it the general note, any other number the note
// for that company. The two flags are written as given, 'S' or 'N'.
void note(TestDb& db, int customer, int company, const QString& text, const char* apresenta, const char* trans)
{
    db.exec(DbId::Main,
            QStringLiteral("insert into CLIOBS (CODIGO, CODREP, OBSERVACAO, APRESENTA, TRANS) values (:C, :R, :O, :A, :T)"),
            {{QStringLiteral(":C"), customer}, {QStringLiteral(":R"), company},
             {QStringLiteral(":O"), RegistryStore::noteBytes(text)}, {QStringLiteral(":A"), QString::fromLatin1(apresenta)},
             {QStringLiteral(":T"), QString::fromLatin1(trans)}});
}
}

// Covers the three ways a note is asked for (by company, on entry, for the panel) and the texts
// added to an order's note. Each test seeds its own database.
class TestOrderCustomerNotes : public QObject {
    Q_OBJECT
private slots:
    // The first two columns are the stored flags, the third is the argument, and the last two are
    // what the decision must say. The panel depends on APRESENTA alone; copying needs TRANS = 'S'
    // and a new order together.
    void companyNote_data()
    {
        QTest::addColumn<QString>("apresenta");
        QTest::addColumn<QString>("trans");
        QTest::addColumn<bool>("newOrder");
        QTest::addColumn<bool>("panel");
        QTest::addColumn<bool>("copied");
        QTest::newRow("copied without panel") << "N" << "S" << true << false << true;
        QTest::newRow("stored order: nothing copied") << "N" << "S" << false << false << false;
        QTest::newRow("shown and copied") << "S" << "S" << true << true << true;
        QTest::newRow("shown, stored order") << "S" << "S" << false << true << false;
        QTest::newRow("shown only") << "S" << "N" << true << true << false;
    }
    void companyNote()
    {
        QFETCH(QString, apresenta);
        QFETCH(QString, trans);
        QFETCH(bool, newOrder);
        QFETCH(bool, panel);
        QFETCH(bool, copied);
        TestDb db;
        // The accented text has to survive the way through noteBytes and back. The temporary
        // Latin-1 arrays live until the end of this statement, so their pointers are valid during
        // the call.
        note(db, 5, 2, QStringLiteral("Só à tarde"), apresenta.toLatin1().constData(), trans.toLatin1().constData());
        OrderCustomerNotes n(db.dm());
        const CustomerNoteDecision d = n.forCompany(5, 2, newOrder);
        QVERIFY(d.found);
        QCOMPARE(d.text, QStringLiteral("Só à tarde"));
        QCOMPARE(d.showPanel, panel);
        QCOMPARE(d.copyToOrder, copied);
        // Another company and another customer find nothing: the match is on both numbers.
        QVERIFY(!n.forCompany(5, 3, true).found);
        QVERIFY(!n.forCompany(6, 2, true).found);
    }

    // The counter is passed in and changed by onEntry. It goes from 0 to 1 when the note is shown,
    // and a call that comes in with 1 finds nothing.
    void generalNoteOnEntry()
    {
        TestDb db;
        note(db, 5, 0, QStringLiteral("Cliente antigo"), "S", "S");
        OrderCustomerNotes n(db.dm());
        int shown = 0;
        // a stored order keeps its own note
        CustomerNoteDecision d = n.onEntry(5, false, shown);
        QVERIFY(d.showPanel);
        QVERIFY(!d.copyToOrder);
        QCOMPARE(shown, 1);
        // once per choice of company
        QVERIFY(!n.onEntry(5, true, shown).found);
        // Setting the counter back to 0 makes the note available again, this time for a new order,
        // so it is copied as well.
        shown = 0;
        d = n.onEntry(5, true, shown);
        QVERIFY(d.copyToOrder);
        // a general note not to be shown is not copied either
        db.exec(DbId::Main, QStringLiteral("update CLIOBS set APRESENTA = 'N' where CODIGO = 5 and CODREP = 0"));
        // A fresh counter, so the refusal below comes from the APRESENTA flag and not from an
        // earlier showing. A hidden note must also leave it at 0.
        int again = 0;
        QVERIFY(!n.onEntry(5, true, again).copyToOrder);
        QCOMPARE(again, 0);
    }

    void panelFallsBackToTheGeneralNote()
    {
        TestDb db;
        note(db, 5, 0, QStringLiteral("geral"), "S", "S");
        OrderCustomerNotes n(db.dm());
        // The customer has no note for company 2, so the text comes from the row of company 0.
        const CustomerNoteDecision d = n.panel(5, 2);
        QVERIFY(d.showPanel);
        QCOMPARE(d.text, QStringLiteral("geral"));
        QCOMPARE(d.company, 2); // the panel's company field keeps the order's company
        // The row is stored with TRANS = 'S', yet the fallback reports false.
        QVERIFY(!d.trans);
    }

    void companyRemark()
    {
        TestDb db;
        db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, OBSPED, OBSERVACAO) values (2, 'F', 1, :O)"),
                {{QStringLiteral(":O"), RegistryStore::noteBytes(QStringLiteral("linha 1\r\nlinha 2"))}});
        // Company 3 has a text too, but OBSPED 0. Its empty remark below is therefore due to the
        // flag and not to a missing text.
        db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, OBSPED, OBSERVACAO) values (3, 'G', 0, 'x')"));
        OrderCustomerNotes n(db.dm());
        const QString remark = n.companyRemarkForNewOrder(2);
        // The remark is joined to the existing note by a single carriage return, while the line
        // break inside the remark stays as it was stored.
        QCOMPARE(OrderCustomerNotes::appendCompanyNote(QStringLiteral("nota"), remark),
                 QStringLiteral("nota\rlinha 1\r\nlinha 2"));
        QVERIFY(n.companyRemarkForNewOrder(3).isEmpty());
        // An empty refusal means the transfer may go ahead: false yields a sentence, true yields
        // none.
        QVERIFY(!OrderCustomerNotes::transferRefusal(false).isEmpty());
        QVERIFY(OrderCustomerNotes::transferRefusal(true).isEmpty());
    }
};

KQ_REGISTER_TEST(TestOrderCustomerNotes, "test_order_customer_notes");
#include "test_order_customer_notes.moc"
