// Two workstations keeping one customer's telemarketing log through one Firebird server: a
// note saved at one is never overwritten in silence by the other, and the customer keeps one
// row however the first saves meet.
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/schema_upgrade.h"
#include "data/shared_query.h"
#include "testsupport/station_test.h"
#include "testsupport/test_main.h"
#include "tools/telemarketing_log.h"

#include <QSet>
#include <QtTest>
#include <latch>
#include <thread>

namespace telmarserver {
using kqtest::stations::ServerFiles;
using kqtest::stations::ServerFilesTest;
using kqtest::stations::Station;

TelemarketingLog::Typed typed(const QString& negociacao) { return {negociacao, {}, {}, {}, false}; }

// What one workstation's loop saw: the version each stored save started from, and refusals.
struct Loop {
    QStringList startedFrom; // per save reported as stored: the note it had read ("-" for none)
    int refused = 0;
    QStringList failures;    // anything else, or a refusal in the engine's words
};

void saveInLoop(const ServerFiles& files, const QString& who, int customer, int times, std::latch* start, Loop* out)
{
    Station s(files); // made on the loop's own thread
    start->arrive_and_wait(); // both connected: the loops run side by side
    TelemarketingLog log(s.dm);
    const QDate today(2025, 3, 10);
    try {
        const TelemarketingLog::Customer c = log.customer(customer);
        for (int i = 0; i < times; ++i) {
            const TelemarketingLog::Opened o = log.open(c, today);
            const auto r = log.save(c, typed(QStringLiteral("%1-%2").arg(who).arg(i)), today, o.loaded);
            if (r.outcome == TelemarketingLog::Saved::Saved)
                out->startedFrom << (o.loaded ? o.loaded->negociacao : QStringLiteral("-"));
            else if (r.outcome == TelemarketingLog::Saved::ChangedElsewhere && !r.message.contains(QLatin1String("conflict"))
                     && !r.message.contains(QLatin1String("deadlock")))
                ++out->refused;
            else
                out->failures << r.message;
        }
    } catch (const DbError& e) {
        out->failures << e.display();
    }
}
} // namespace telmarserver
using namespace telmarserver;

class TestTelemarketingServer : public ServerFilesTest {
    Q_OBJECT
public:
    // the upgrade makes TelMar
    TestTelemarketingServer()
        : ServerFilesTest({.upgrade = true, .firstRows = false, .localThroughServer = false, .folder = QStringLiteral("DadosFB")})
    {
    }

private:
    void started() override
    {
        try {
            Station s(files_);
            for (int code : {1, 2, 3})
                s.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME) values (:C, :N)"),
                       {{QStringLiteral(":C"), code}, {QStringLiteral(":N"), QStringLiteral("CLIENTE %1").arg(code)}});
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.display()));
        }
    }

private slots:
    // Both open customer 1's log; B saves, then A: A is told, with B's note, and B's note stays.
    void anotherStationsNoteIsNotLost()
    {
        Station a(files_), b(files_);
        TelemarketingLog la(a.dm), lb(b.dm);
        const QDate today(2025, 3, 10);
        const auto c = la.customer(1);
        QCOMPARE(la.save(c, typed(QStringLiteral("INICIO")), today).outcome, TelemarketingLog::Saved::Saved);
        const auto openedA = la.open(c, today), openedB = lb.open(c, today);
        QCOMPARE(lb.save(c, typed(openedB.negociacao + QStringLiteral(" NOTA-B")), today, openedB.loaded).outcome,
                 TelemarketingLog::Saved::Saved);
        const auto r = la.save(c, typed(openedA.negociacao + QStringLiteral(" NOTA-A")), today, openedA.loaded);
        QCOMPARE(r.outcome, TelemarketingLog::Saved::ChangedElsewhere);
        QVERIFY2(r.message.startsWith(TelemarketingLog::changedElsewhereMessage()), qPrintable(r.message));
        QVERIFY2(r.message.contains(QStringLiteral("INICIO NOTA-B")), qPrintable(r.message));
        QCOMPARE(lb.read(1)->negociacao, QStringLiteral("INICIO NOTA-B"));
        // having seen B's note, A's next save stores what A typed over it
        const auto again = la.save(c, typed(QStringLiteral("INICIO NOTA-B NOTA-A")), today, r.stored);
        QCOMPARE(again.outcome, TelemarketingLog::Saved::Saved);
        QCOMPARE(lb.read(1)->negociacao, QStringLiteral("INICIO NOTA-B NOTA-A"));
    }

    // Both open customer 2, who has no log yet, and both save: one row, the second told.
    void twoFirstSavesMakeOneRow()
    {
        Station a(files_), b(files_);
        TelemarketingLog la(a.dm), lb(b.dm);
        const QDate today(2025, 3, 10);
        const auto c = la.customer(2);
        const auto openedA = la.open(c, today), openedB = lb.open(c, today);
        QVERIFY(!openedA.loaded && !openedB.loaded);
        QCOMPARE(la.save(c, typed(QStringLiteral("NOTA-A")), today, openedA.loaded).outcome, TelemarketingLog::Saved::Saved);
        const auto r = lb.save(c, typed(QStringLiteral("NOTA-B")), today, openedB.loaded);
        QCOMPARE(r.outcome, TelemarketingLog::Saved::ChangedElsewhere);
        QVERIFY2(r.message.contains(QStringLiteral("NOTA-A")), qPrintable(r.message));
        QCOMPARE(Sql::scalar(a.dm.db(DbId::Main), QStringLiteral("select count(*) from TelMar where CODCLI = 2")).toInt(), 1);
        // the database itself keeps the customer to one row
        QVERIFY_THROWS_EXCEPTION(DbError, Sql::exec(b.dm.db(DbId::Main),
                                                    QStringLiteral("insert into TelMar (ID, CODCLI) values (999, 2)")));
    }

    // Two stations saving customer 3's log in a loop, each from what it read: no two stored
    // saves started from the same version (the later would have overwritten the earlier), every
    // refusal is the Portuguese one, and the customer has one row.
    void savesInALoopLoseNothing()
    {
        Loop a, b;
        std::latch start(2);
        std::thread ta(saveInLoop, std::cref(files_), QStringLiteral("A"), 3, 200, &start, &a);
        std::thread tb(saveInLoop, std::cref(files_), QStringLiteral("B"), 3, 200, &start, &b);
        ta.join();
        tb.join();
        QVERIFY2(a.failures.isEmpty() && b.failures.isEmpty(), qPrintable((a.failures + b.failures).join(u'\n')));
        const QStringList started = a.startedFrom + b.startedFrom;
        const QSet<QString> distinct(started.cbegin(), started.cend());
        QCOMPARE(int(distinct.size()), int(started.size()));
        QCOMPARE(started.size() + a.refused + b.refused, 400);
        Station s(files_);
        QCOMPARE(Sql::scalar(s.dm.db(DbId::Main), QStringLiteral("select count(*) from TelMar where CODCLI = 3")).toInt(), 1);
    }
};

KQ_REGISTER_TEST(TestTelemarketingServer, "test_telemarketing_server");
#include "test_telemarketing_server.moc"
