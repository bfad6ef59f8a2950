// The customer's note panel (F3) with the note unreadable: said and not opened, so that no
// empty memo is saved over a note nobody saw.
#include "app/tests/app_fixture.h"
#include "registries/customers/customer_notes_panel.h"
#include "testsupport/log_capture.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

class TestCustomerNoteUnread : public QObject {
    Q_OBJECT
private slots:
    void unreadNoteSaidAndNotOpened();
};

void TestCustomerNoteUnread::unreadNoteSaidAndNotOpened()
{
    // The session is shared by the whole program, so it is reset before anything here reads it.
    session() = Session{};
    TestDb db;
    seedCustomer(db, 1, QStringLiteral("MARIA SILVA"));
    db.exec(DbId::Main, QStringLiteral("insert into CLIOBS (CODIGO, CODREP, OBSERVACAO, APRESENTA, TRANS) "
                                       "values (1, 0, 'SO PAGA A VISTA', 'S', 'N')"));
    WindowRegistry reg;
    CustomerList list(db.dm());
    PanelHost host(list, reg);
    list.LoadCustomerList();
    QWidget page;
    page.resize(900, 600);
    auto* panel = new CustomerNotesPanel(db.dm(), host, CustomerNotesPanel::mainWindow(), &page);
    // The list is loaded and the customer found while the connection is still open, so the failure
    // falls inside open() and not in the setup.
    list.RelocateCustomer(1);
    MessageRecorder rec;
    kqtest::LogCapture log;
    db.dm().db(DbId::Main).close();
    QVERIFY(!panel->open());
    // The connection comes back before the checks because the last one reads CLIOBS through it.
    db.dm().db(DbId::Main).open();
    KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), QStringLiteral("database not open"), log);
    QVERIFY(panel->isHidden());
    // The seeded text is plain ASCII, so it can be compared without decoding Windows-1252. A saved
    // empty memo would show here as a different value.
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select OBSERVACAO from CLIOBS where CODIGO = 1")).toString(),
             QStringLiteral("SO PAGA A VISTA"));
}

KQ_REGISTER_TEST(TestCustomerNoteUnread, "test_customer_note_unread");
#include "test_customer_note_unread.moc"
