// The login's reads failing: never "no users", "wrong password" or "an active seller".
#include "app/login.h"
#include "app/tests/app_fixture.h"
#include "data/db_error.h"
#include "testsupport/log_capture.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QFileInfo>
#include <QtTest>

class TestLoginUnread : public QObject {
    Q_OBJECT
private slots:
    void init() { session() = Session{}; }
    void unreadUsersReachTheCaller_data();
    void unreadUsersReachTheCaller();
    void unreadLoginStepEndsTheProgram_data();
    void unreadLoginStepEndsTheProgram();
};

void TestLoginUnread::unreadUsersReachTheCaller_data()
{
    QTest::addColumn<QString>("read");
    QTest::newRow("whether there are users") << "users";
    QTest::newRow("the stored password") << "password";
}

// With the users' table unreadable, the panel's reads throw: the window says it (and the
// program does not open without its login; a typed password is not refused as wrong).
void TestLoginUnread::unreadUsersReachTheCaller()
{
    QFETCH(QString, read);
    TestDb db;
    seedUser(db, 1, QStringLiteral("ANA"), QStringLiteral("AB1"));
    Login login(db.dm(), session());
    db.dm().db(DbId::Main).close();
    if (read == u"users")
        QVERIFY_THROWS_EXCEPTION(DbError, login.usersExist());
    else
        QVERIFY_THROWS_EXCEPTION(DbError, login.storedPassword(1));
    QCOMPARE(session().ConUsu, 0);
}

void TestLoginUnread::unreadLoginStepEndsTheProgram_data()
{
    QTest::addColumn<int>("where");
    QTest::newRow("the user's row") << int(DbId::Main);
    QTest::newRow("the user's seller") << int(DbId::Trans);
}

// After the password matched: an unread row or seller ends the program, said, with the local
// database left where it was (not moved to a folder read as empty).
void TestLoginUnread::unreadLoginStepEndsTheProgram()
{
    QFETCH(int, where);
    TestDb db;
    db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME, ATIVADO) values (3, 'VEND', 1)"));
    session().GuardaCaminhoLocal = QFileInfo(db.file(DbId::Local)).absolutePath() + u'/';
    seedUser(db, 1, QStringLiteral("ANA"), QStringLiteral("X"), 0, session().GuardaCaminhoLocal, 3);
    db.exec(DbId::Trans, QStringLiteral("update VENDEDOR set ATIVADO = 0"));
    MessageRecorder rec;
    kqtest::LogCapture log;
    Login login(db.dm(), session());
    db.dm().db(DbId(where)).close();
    QVERIFY(login.completeLogin(1).endProgram);
    KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), QStringLiteral("database not open"), log);
    QCOMPARE(db.dm().databasePath(DbId::Local), db.file(DbId::Local));
}

KQ_REGISTER_TEST(TestLoginUnread, "test_login_unread");
#include "test_login_unread.moc"
