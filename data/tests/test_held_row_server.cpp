// A row another workstation holds in a transaction it has not ended, through one Firebird
// server: each way a save runs its statements waits a few seconds at most, then fails as
// RecordInUse with nothing of it stored; reads meanwhile never wait; the same save tried again
// once the other workstation is done goes through.
#include "data/dm_tab.h"
#include "data/firebird.h"
#include "data/record_in_use.h"
#include "data/schema_upgrade.h"
#include "data/shared_query.h"
#include "testsupport/other_workstation.h"
#include "testsupport/stations.h"
#include "testsupport/test_main.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

namespace heldrowserver {
// How the save runs its statements.
enum class Way { SqlInGuard, SharedQueryInGuard, PreparedInGuard, LockedReadInGuard, SingleStatement };

// Far above the lock wait, far below waiting for the holder's own end (20 s).
constexpr qint64 kBoundMs = 15000;

// The save: a new group row beside the change of customer 1 (nothing of it may stay).
void save(TDMTab& dm, Way way, const QString& nome)
{
    const QVariantMap params{{QStringLiteral(":N"), nome}};
    const QString update = QStringLiteral("update CLIENTE set NOME = :N where CODIGO = 1");
    if (way == Way::SingleStatement) {
        Sql::exec(dm.db(DbId::Main), update, params);
        return;
    }
    TxGuard tx(dm.db(DbId::Main));
    Sql::exec(tx.db(), QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (7, 'SETE')"));
    switch (way) {
    case Way::SqlInGuard: Sql::exec(tx.db(), update, params); break;
    case Way::SharedQueryInGuard: dm.Q(QStringLiteral("QCli")).exec(update, params); break;
    case Way::PreparedInGuard: {
        Sql::Prepared p(tx.db(), QStringLiteral("update CLIENTE set NOME = ? where CODIGO = 1"));
        p.run({nome});
        break;
    }
    case Way::LockedReadInGuard:
        Sql::scalar(tx.db(), QStringLiteral("select NOME from CLIENTE where CODIGO = 1 with lock"));
        Sql::exec(tx.db(), update, params);
        break;
    case Way::SingleStatement: break;
    }
    tx.commit();
}
} // namespace heldrowserver

class TestHeldRowServer : public QObject {
    Q_OBJECT
    kqtest::stations::ServerModule server_;

private slots:
    void initTestCase()
    {
        QString why;
        QVERIFY2(server_.start(&why, {.files = {DbId::Main}, .upgrade = false, .folder = QStringLiteral("DadosFB")}), qPrintable(why));
        try {
            Sql::exec(server_.dm->db(DbId::Main), QStringLiteral("insert into CLIENTE (CODIGO, NOME) values (1, 'ANTES')"));
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.display()));
        }
    }
    void cleanupTestCase() { server_.stop(); }

    void heldRow_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("statements in a guard") << int(heldrowserver::Way::SqlInGuard);
        QTest::newRow("a shared query in a guard") << int(heldrowserver::Way::SharedQueryInGuard);
        QTest::newRow("a prepared statement in a guard") << int(heldrowserver::Way::PreparedInGuard);
        QTest::newRow("a locked read in a guard") << int(heldrowserver::Way::LockedReadInGuard);
        QTest::newRow("one statement on its own") << int(heldrowserver::Way::SingleStatement);
    }
    void heldRow()
    {
        QFETCH(int, way);
        TDMTab& dm = *server_.dm;
        Sql::exec(dm.db(DbId::Main), QStringLiteral("update CLIENTE set NOME = 'ANTES', FAX = '.' where CODIGO = 1"));
        Sql::exec(dm.db(DbId::Main), QStringLiteral("delete from GRUCLI"));
        {
            kqtest::HeldRow other(dm.db(DbId::Main), QStringLiteral("update CLIENTE set FAX = 'DELES' where CODIGO = 1"));
            QVERIFY2(other.held(), qPrintable(other.why()));

            QElapsedTimer t;
            t.start();
            QString refusal;
            try {
                heldrowserver::save(dm, heldrowserver::Way(way), QStringLiteral("MEU"));
            } catch (const RecordInUse& e) {
                refusal = e.message();
                QVERIFY(isLockConflict(e)); // the engine's words kept for the callers that try again
            } catch (const DbError& e) {
                QFAIL(qPrintable(QStringLiteral("not told as a row in use: ") + e.display()));
            }
            const qint64 waited = t.elapsed();
            QCOMPARE(refusal, RecordInUse::text());
            QVERIFY2(waited < heldrowserver::kBoundMs, qPrintable(QString::number(waited)));

            // nothing of the save stayed, and the row is read as last committed, at once
            t.start();
            QCOMPARE(Sql::scalar(dm.db(DbId::Main), QStringLiteral("select NOME from CLIENTE where CODIGO = 1")).toString(),
                     QStringLiteral("ANTES"));
            {
                ReadGuard reads({dm.db(DbId::Main)});
                SharedQuery& q = dm.Q(QStringLiteral("QCli"));
                q.open(QStringLiteral("select FAX from CLIENTE where CODIGO = 1"));
                QCOMPARE(q.text(QStringLiteral("FAX")), QStringLiteral("."));
            }
            QCOMPARE(Sql::scalar(dm.db(DbId::Main), QStringLiteral("select count(*) from GRUCLI")).toInt(), 0);
            QVERIFY2(t.elapsed() < 1000 * Firebird::kLockTimeoutSeconds, qPrintable(QString::number(t.elapsed())));

            other.commit();
        }
        // the other workstation done, the same save goes through
        try {
            heldrowserver::save(dm, heldrowserver::Way(way), QStringLiteral("MEU"));
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.display()));
        }
        QCOMPARE(Sql::scalar(dm.db(DbId::Main), QStringLiteral("select NOME || '/' || FAX from CLIENTE where CODIGO = 1"))
                     .toString(),
                 QStringLiteral("MEU/DELES"));
    }

    // A save tried again on a conflict: once more at once when the row was changed and committed
    // meanwhile, never again once a try waited out a row still held (twenty tries of the whole
    // wait would freeze the window for minutes).
    void retriesNeverWaitTwice()
    {
        TDMTab& dm = *server_.dm;
        int calls = 0;
        const int got = retryWhileChangedElsewhere(
            [&] {
                if (++calls == 1)
                    throw DbError(QStringLiteral("X"), QStringLiteral("deadlock update conflicts with concurrent update"));
                return 7;
            },
            20);
        QCOMPARE(got, 7);
        QCOMPARE(calls, 2);

        kqtest::HeldRow other(dm.db(DbId::Main), QStringLiteral("update CLIENTE set FAX = 'DELES' where CODIGO = 1"));
        QVERIFY2(other.held(), qPrintable(other.why()));
        calls = 0;
        QElapsedTimer t;
        t.start();
        QString refusal;
        try {
            retryWhileChangedElsewhere(
                [&] {
                    ++calls;
                    TxGuard tx(dm.db(DbId::Main));
                    Sql::exec(tx.db(), QStringLiteral("update CLIENTE set NOME = 'MEU' where CODIGO = 1"));
                    tx.commit();
                },
                20);
        } catch (const RecordInUse& e) {
            refusal = e.message();
        }
        QCOMPARE(refusal, RecordInUse::text());
        QCOMPARE(calls, 1);
        QVERIFY2(t.elapsed() < heldrowserver::kBoundMs, qPrintable(QString::number(t.elapsed())));
        other.rollback();
    }

    // A select with lock fetches its rows one by one: the one another workstation holds fails
    // where it is reached, after the first, and that is an error, not the list's end.
    void lockedSelectFailsOnAHeldLaterRow()
    {
        TDMTab& dm = *server_.dm;
        Sql::exec(dm.db(DbId::Main), QStringLiteral("update or insert into CLIENTE (CODIGO, NOME) values (2, 'DOIS')"));
        const QString sql = QStringLiteral("select CODIGO from CLIENTE where CODIGO in (1, 2) order by CODIGO with lock");
        // (how far it walks, rows seen before the failure)
        const std::function<int(SharedQuery&)> walks[] = {
            [](SharedQuery& q) { int n = 1; while (q.next()) ++n; return n; },
            [](SharedQuery& q) { return q.last() ? 1 : 0; },
            [](SharedQuery& q) { return q.locate(QStringLiteral("CODIGO"), 2) ? 1 : 0; },
        };
        int walk = 0;
        for (const auto& go : walks) {
            ++walk;
            // held anew for each walk: the other workstation ends its transaction on its own later
            kqtest::HeldRow other(dm.db(DbId::Main), QStringLiteral("update CLIENTE set FAX = 'DELES' where CODIGO = 2"));
            QVERIFY2(other.held(), qPrintable(other.why()));
            QString refusal;
            int seen = -1;
            try {
                TxGuard tx(dm.db(DbId::Main));
                SharedQuery& q = dm.Q(QStringLiteral("QCli"));
                q.open(sql);
                QCOMPARE(q.integer(QStringLiteral("CODIGO")), 1);
                seen = go(q);
            } catch (const RecordInUse& e) {
                refusal = e.message();
            } catch (const DbError& e) {
                QFAIL(qPrintable(QStringLiteral("not told as a row in use: ") + e.display()));
            }
            QVERIFY2(refusal == RecordInUse::text(), qPrintable(QStringLiteral("walk %1 ended quietly at %2").arg(walk).arg(seen)));
            other.rollback();
        }
    }
};

KQ_REGISTER_TEST(TestHeldRowServer, "test_held_row_server");
#include "test_held_row_server.moc"
