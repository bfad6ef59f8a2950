// The financial entry's account typed while the chart cannot be read: said as unread, not
// refused as an account of the wrong level, nor taken.
#include "finance/payables/financial_entry_133.h"
#include "payables_fixture.h"
#include "testsupport/log_capture.h"
#include "testsupport/program_db.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "ui/message_recorder.h"

#include <QLineEdit>
#include <QtTest>

using namespace payablesfixture;

class TestPayablesUnread : public QObject {
    Q_OBJECT
private slots:
    void unreadAccountSaid();
};

void TestPayablesUnread::unreadAccountSaid()
{
    kqtest::ProgramDb program;
    TestDb& db = program.db;
    seedChart(db);
    MessageRecorder rec;
    TRepForDet133 win;
    win.show();
    win.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&win));
    kqtest::pressAndRelease(win.CodRed, {}, 50);
    QCOMPARE(QApplication::focusWidget(), win.CodRed);
    // Code 4 is in the seeded chart, so with the database open it would be taken.
    QTest::keyClicks(win.CodRed, QStringLiteral("4"));
    // Closed after the window is up and the code typed, but before Tab: leaving the field is then
    // the first thing to need the chart.
    db.dm().db(DbId::Main).close();
    // Emptied so that the first text checked below comes from leaving the field.
    rec.clear();
    kqtest::LogCapture log;
    QTest::keyClick(win.CodRed, Qt::Key_Tab);
    KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), QStringLiteral("database not open"), log);
    QVERIFY2(!rec.texts().first().contains(QStringLiteral("NÍVEL DE CONTA")), qPrintable(rec.texts().first()));
    // Neither the expanded code nor the account's name may be filled from an account that was not
    // read.
    QVERIFY(win.CodExp.isEmpty());
    QVERIFY(win.LP->text().isEmpty());
    // Reopened before the window and the program's database go out of scope.
    db.dm().db(DbId::Main).open();
}

KQ_REGISTER_TEST(TestPayablesUnread, "test_payables_unread");
#include "test_payables_unread.moc"
