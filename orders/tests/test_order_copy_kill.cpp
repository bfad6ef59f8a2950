// A process copying a 2000-item order is killed at random moments over several runs: every
// copy it leaves is whole, and the one it was writing is absent.
#include "data/shared_query.h"
#include "orders/store/document_numbers.h"
#include "orders/store/order_copier.h"
#include "orders/store/order_header_store.h"
#include "orders/tests/order_copy_fixture.h"
#include "testsupport/child_kill.h"
#include "testsupport/test_main.h"

#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

#include <cstdio>

using namespace copyfix;

namespace {
// Size of the source order and so of each whole copy. brokenCopies compares both the item count
// and the discount count with it, and the stop item is drawn from 1 to this number.
const int kItems = 2000;
const int kCopies = 3;
const char* const kKillRoot = "KQ_COPY_KILL_ROOT";
const char* const kKillAt = "KQ_COPY_KILL_AT"; // "copy:item", or empty for a timed kill

// Builds the source as one header, two final discounts and one discount per item, so a copy has
// rows in four tables that must arrive together.
void seedLargeSource(TestDb& db)
{
    seedBase(db);
    insertRow(db, QStringLiteral("CAPPED"), sourceHeader());
    // The 4002 inserts below (2 + 2 x 2000) share one transaction and are committed once, not row
    // by row.
    TxGuard tx(db.dm().db(DbId::Main));
    for (int s = 1; s <= 2; ++s)
        Sql::exec(tx.db(), QStringLiteral("insert into PERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (10, :S, 2)"), {{"S", s}});
    for (int i = 1; i <= kItems; ++i) {
        const QVariantMap p{{"I", i}, {"Pr", QStringLiteral("P%1").arg(i)}};
        Sql::exec(tx.db(), QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, "
                                          "QTDTOTAL, PRECOUNITARIO) values (10, 1, 1, :I, 'AZUL', :I, :I, :Pr, 3, 4.5)"),
                  p);
        Sql::exec(tx.db(), QStringLiteral("insert into PERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) "
                                          "values (10, :I, :Pr, 'AZUL', 1, 5)"),
                  p);
    }
    tx.commit();
}

// The copies in the files: each whole (number -> "" when whole, else what it has).
QStringList brokenCopies(TestDb& db, int* copies)
{
    QStringList broken;
    *copies = 0;
    // 10 is the source and 12 is left out as well, so each remaining header counts as a copy.
    QSqlQuery q = Sql::exec(db.dm().db(DbId::Main), QStringLiteral("select PEDIDO from CAPPED where PEDIDO not in (10, 12)"));
    QList<int> numbers;
    while (q.next())
        numbers << q.value(0).toInt();
    // The numbers are read out first and the query is closed, so the counts below do not run while
    // this cursor is still open.
    q.finish();
    for (int n : numbers) {
        // Broken copies are counted too; the caller checks the broken list before it compares this
        // number.
        ++*copies;
        const int items = count(db, DbId::Main, QStringLiteral("IMPPED"), n);
        const int discounts = count(db, DbId::Main, QStringLiteral("PERMUL"), n);
        const int finals = count(db, DbId::Main, QStringLiteral("PERMULFIN"), n);
        // A copy with 2000 items, 1999 discounts and 2 finals is reported, because one missing row
        // in any of the three tables is enough.
        if (items != kItems || discounts != kItems || finals != 2)
            broken << QStringLiteral("%1: %2 items, %3 discounts, %4 final").arg(n).arg(items).arg(discounts).arg(finals);
    }
    // rows of a copy whose header is missing
    const int orphans = db.scalar(DbId::Main, QStringLiteral("select count(*) from IMPPED i where not exists "
                                                             "(select 1 from CAPPED c where c.PEDIDO = i.PEDIDO)"))
                            .toInt();
    // The loop above starts from the headers, so items written without one would escape it. This
    // check catches them.
    if (orphans)
        broken << QStringLiteral("%1 items without a header").arg(orphans);
    return broken;
}
}

class TestOrderCopyKill : public QObject {
    Q_OBJECT
private slots:
    // One database serves all four runs, so copies pile up and the older ones are checked again
    // after each kill. If the first three runs stop in copies 3, 1 and 2, the expected totals are
    // 2, 2 and 3.
    void killedCopiesAreWholeOrAbsent()
    {
        TestDb db;
        seedLargeSource(db);
        // The parent lets go of the database while the child writes to it, and opens it again only
        // after the kill.
        db.close();
        auto* rnd = QRandomGenerator::global();
        int expectedCopies = 0;
        for (int run = 0; run < 4; ++run) {
            // three runs stop at a random item of a random copy, the last one at a random time
            const bool timed = run == 3;
            // The upper bound of bounded() is exclusive, hence the + 1: copies run from 1 to 3 and
            // items from 1 to 2000.
            const int stopCopy = int(rnd->bounded(1, kCopies + 1));
            const int stopItem = int(rnd->bounded(1, kItems + 1));
            const QString failed = kqtest::runAndKill(
                {QStringLiteral("order_copy_child")},
                {{QString::fromLatin1(kKillRoot), db.root()},
                 {QString::fromLatin1(kKillAt), timed ? QString() : QStringLiteral("%1:%2").arg(stopCopy).arg(stopItem)}},
                timed ? "started\n" : "stopped\n", [&] {
                    // The timed run adds a wait of 50 to 1499 ms; the others add none, since the
                    // child has already halted at its item.
                    if (timed)
                        QThread::msleep(rnd->bounded(50, 1500));
                });
            QVERIFY2(failed.isEmpty(), qPrintable(failed));

            db.reopen();
            int copies = 0;
            const QStringList broken = brokenCopies(db, &copies);
            QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("run %1: ").arg(run) + broken.join(u"; ")));
            if (!timed) {
                // the copies before the stopped one are there, that one is not
                expectedCopies += stopCopy - 1;
                QCOMPARE(copies, expectedCopies);
            }
            // Takes over the number really found, so the next run adds to what the database holds.
            expectedCopies = copies;
            db.close();
        }
    }
};

// The child: copies the order kCopies times, stopping where the parent said until it is killed.
class OrderCopyChild : public QObject {
    Q_OBJECT
private slots:
    // The whole test is skipped unless the parent has put the database root in the environment, so
    // an ordinary run of the suite does not start copying.
    void copyUntilKilled()
    {
        const QString root = qEnvironmentVariable(kKillRoot);
        if (root.isEmpty())
            QSKIP("runs only as the child of killedCopiesAreWholeOrAbsent");
        // An empty value splits into a single part, which leaves both stops at 0. Copies are
        // counted from 1, so the condition in onItem is then never met and the child runs until
        // the timed kill.
        const QStringList at = qEnvironmentVariable(kKillAt).split(u':');
        const int stopCopy = at.size() == 2 ? at[0].toInt() : 0;
        const int stopItem = at.size() == 2 ? at[1].toInt() : 0;
        TDMTab dm;
        TestDb::connectTo(dm, root);
        DocumentNumbers numbers(dm, SalesDocumentKind::order());
        OrderHeaderStore headers(dm);
        OrderCopier copier(dm, numbers, headers);
        // Declared outside the loop because onItem captures it by reference and must see the
        // number of the copy in progress.
        int copy = 0;
        copier.onItem = [&](int written) {
            if (copy == stopCopy && written == stopItem) {
                kqtest::sayAndWaitToBeKilled();
            }
        };
        // Said once the connection and the copier are ready, so the parent's timed wait does not
        // start during the set-up.
        kqtest::say("started");
        OrderCopier::Request r;
        r.source = kSource;
        r.company = kCompany;
        r.customer = 5;
        for (copy = 1; copy <= kCopies; ++copy)
            copier.copy(r);
        // If all copies finish before a timed kill, the child blocks on its input here and does
        // not exit by itself.
        std::getchar();
    }
};

KQ_REGISTER_TEST(TestOrderCopyKill, "test_order_copy_kill");
// This name must stay equal to the argument the parent gives to runAndKill.
KQ_REGISTER_TEST(OrderCopyChild, "order_copy_child");
#include "test_order_copy_kill.moc"
