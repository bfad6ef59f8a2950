/*
 * Contacts with chosen day and month texts are stored in CONTATOS, and the tests check which of
 * them count as birthdays on a given date. BirthdayList is tested on its own for the key, the
 * decision to show and the lines to copy; BirthdayPanel is then tested inside a host window, from
 * showing to closing with Escape. The date is passed in by the test, so results do not depend on
 * the day it runs.
 */
#include "data/db_error.h"
#include "data/session.h"
#include "registries/birthdays.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTableView>
#include <QTest>

namespace {
// The birthday is stored exactly as given, so a test can also store a form that KeyFor would not
// produce, such as "5/3".
void contact(TestDb& db, int code, const QString& nome, const QString& email, const QString& ani)
{
    db.exec(DbId::Main,
            QStringLiteral("insert into CONTATOS (CODIGO, ASSOCIA, CODASS, NOME, CARGO, TELEFONE, RAMAL, CELULAR, "
                           "EMAIL, DIAMESANI, OBSERVACAO) values (:C, 1, 1, :N, '..', '..', '..', '..', :E, :D, '..')"),
            {{QStringLiteral("C"), code}, {QStringLiteral("N"), nome}, {QStringLiteral("E"), email},
             {QStringLiteral("D"), ani}});
}
// A day and month of one digit each, so a missing leading zero shows up in the tests.
const QDate kMarch5(2024, 3, 5);
}

// The birthdays of the day at start.
class BirthdaysTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void keyIsDayAndMonth();
    void panelDue_data();
    void panelDue();
    void copyLinesPadNameAndEmail();
    void panelShowsAndEscReturns();

private:
    Session saved_;
    std::unique_ptr<MessageRecorder> rec_;
};

void BirthdaysTest::init()
{
    // The panel test changes RecAni in the shared session; cleanup puts this copy back.
    saved_ = session();
    rec_ = std::make_unique<MessageRecorder>();
}

void BirthdaysTest::cleanup()
{
    rec_.reset();
    session() = saved_;
}

void BirthdaysTest::keyIsDayAndMonth()
{
    // The year is left out: 5 March 2024 gives "05/03", which matches that day in any year.
    QCOMPARE(BirthdayList::KeyFor(kMarch5), QStringLiteral("05/03"));
    QCOMPARE(BirthdayList::KeyFor(QDate(2023, 12, 25)), QStringLiteral("25/12"));
}

void BirthdaysTest::panelDue_data()
{
    QTest::addColumn<int>("recAni");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("due");
    QTest::newRow("birthday today") << 1 << 4 << QStringLiteral("05/03") << true;
    QTest::newRow("reminder off") << 0 << 4 << QStringLiteral("05/03") << false;
    // The key is compared as text, so "5/3" does not match "05/03" although it means the same day.
    QTest::newRow("stored without zeros") << 1 << 4 << QStringLiteral("5/3") << false;
    QTest::newRow("another day") << 1 << 4 << QStringLiteral("06/03") << false;
    // A contact with code 0 does not count as a birthday, even when its date matches.
    QTest::newRow("first row code 0") << 1 << 0 << QStringLiteral("05/03") << false;
}

void BirthdaysTest::panelDue()
{
    QFETCH(int, recAni);
    QFETCH(int, code);
    QFETCH(QString, stored);
    QFETCH(bool, due);
    TestDb db;
    contact(db, code, QStringLiteral("ANA"), QStringLiteral("ana@x.com"), stored);
    BirthdayList list(db.dm());
    QCOMPARE(list.Load(kMarch5, recAni), due);
}

void BirthdaysTest::copyLinesPadNameAndEmail()
{
    TestDb db;
    contact(db, 1, QStringLiteral("ANA"), QStringLiteral("a@x.com"), QStringLiteral("05/03"));
    contact(db, 2, QStringLiteral("BARTOLOMEU SILVA"), QStringLiteral("bartolomeu@x.com"), QStringLiteral("05/03"));
    contact(db, 3, QStringLiteral("OUTRO"), QStringLiteral("o@x.com"), QStringLiteral("06/03"));
    QStringList lines = BirthdayList(db.dm()).CopyLines(kMarch5);
    // Sorting keeps the test independent of the order in which the rows are read.
    lines.sort();
    // Short names and addresses are filled with spaces to line up; longer ones are kept whole,
    // with two spaces between them. The contact of 06/03 is left out.
    QCOMPARE(lines, (QStringList{QStringLiteral("ANA         a@x.com     "),
                                 QStringLiteral("BARTOLOMEU SILVA  bartolomeu@x.com")}));
    QVERIFY(BirthdayList(db.dm()).CopyLines(QDate(2024, 1, 1)).isEmpty());
    // a list that cannot be read is a failure for the caller to say, not a day without birthdays
    QSqlDatabase main = db.dm().db(DbId::Main);
    // QSqlDatabase copies share one connection, so closing this one also closes it for the list.
    // It is opened again below, before the test database is torn down.
    main.close();
    QVERIFY_THROWS_EXCEPTION(DbError, BirthdayList(db.dm()).CopyLines(kMarch5));
    main.open();
}

void BirthdaysTest::panelShowsAndEscReturns()
{
    TestDb db;
    contact(db, 9, QStringLiteral("ANA"), QStringLiteral("a@x.com"), QStringLiteral("05/03"));
    QWidget host;
    host.resize(800, 600);
    // Declared after host, so it is destroyed first and the host does not try to delete a child
    // that lives on the stack.
    BirthdayPanel panel(&host);
    // Showing a parent also shows children that were not hidden explicitly, so the check with
    // RecAni 0 proves that the panel keeps itself hidden. Without a visible host, isVisible could
    // not become true later.
    host.show();
    session().RecAni = 0;
    QVERIFY(!panel.ShowTodaysBirthdays(kMarch5));
    QVERIFY(!panel.isVisible());
    session().RecAni = 1;
    QVERIFY(panel.ShowTodaysBirthdays(kMarch5));
    QVERIFY(panel.isVisible());
    QCOMPARE(panel.DBGrid3->model()->rowCount(), 1);
    QVERIFY(!panel.SpeedButton19->isEnabled()); // waits for the e-mail window
    panel.SpeedButton20Click();
    QVERIFY(panel.MemoContato->isVisible());
    QVERIFY(panel.MemoContato->toPlainText().startsWith(QStringLiteral("ANA")));
    // The spy has to exist before the key is sent, or the signal would be missed. Escape goes to
    // the grid, so it must also work while the list has the focus.
    QSignalSpy back(&panel, &BirthdayPanel::returned);
    QTest::keyClick(panel.DBGrid3, Qt::Key_Escape);
    QCOMPARE(back.count(), 1);
    QVERIFY(!panel.isVisible());
}

KQ_REGISTER_TEST(BirthdaysTest, "test_birthdays");
#include "test_birthdays.moc"
