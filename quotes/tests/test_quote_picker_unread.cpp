// The quote picker's chosen quote that cannot be read: said as a failure, not as "no such
// quote", and the picker stays open on its list.
#include "quotes/quote_lookup_006.h"
#include "testsupport/log_capture.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "ui/message_recorder.h"

#include <QPushButton>
#include <QtTest>

// One quote is listed in the look-up opened as a picker, then the main database is closed under
// it, so pressing the choose button meets a read that fails. The recorded messages and the
// captured log tell that failure apart from a quote that is missing.
class TestQuotePickerUnread : public QObject {
    Q_OBJECT
private slots:
    void unreadQuoteSaid();
};

void TestQuotePickerUnread::unreadQuoteSaid()
{
    session() = Session{};
    TestDb db;
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME) values (1, 'ANA')"));
    db.exec(DbId::Main, QStringLiteral("insert into ORCCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, BORDERO, DATAPEDIDO) "
                                       "values (10, 1, 7, 0, :D)"),
            {{QStringLiteral("D"), QDate::currentDate()}});
    TRepForDet006 w;
    w.prepareAsPicker();
    w.show();
    QTRY_COMPARE(w.JaFez, 1);
    QCOMPARE(w.rows().size(), 1);
    // Closing comes after the row is listed and before the press, so the list itself loads
    // normally and only the choice runs into the closed database.
    db.dm().db(DbId::Main).close();
    MessageRecorder rec;
    kqtest::LogCapture log;
    kqtest::pressAndRelease(w.SElParPed, {}, 50);
    KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), QStringLiteral("database not open"), log);
    QVERIFY(!rec.contains(TRepForDet006::notFoundMessage(10)));
    QVERIFY(w.isVisible());
}

KQ_REGISTER_TEST(TestQuotePickerUnread, "test_quote_picker_unread");
#include "test_quote_picker_unread.moc"
