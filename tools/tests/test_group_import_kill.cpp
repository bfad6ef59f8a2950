// A process running the group-rule import is killed at random points: each order it leaves is
// whole (every row of its run, the totals calculated on them) or absent, never a part of its run.
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "testsupport/child_kill.h"
#include "testsupport/test_main.h"
#include "tools/group_order_import.h"
#include "tools/tests/group_import_table.h"
#include "ui/message_recorder.h"

#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

#include <cstdio>

namespace {
// The parent hands the table and the stop to the child process through these variables, so both
// sides must use the same names.
const char* const kImportRoot = "KQ_GROUP_KILL_ROOT";
const char* const kImportSeed = "KQ_GROUP_KILL_SEED";
const char* const kImportStop = "KQ_GROUP_KILL_AT"; // "row:n" or "commit:n" (a sheet row), empty for a timed kill

// No open orders and each customer in one run, so an order comes from exactly one run and can be
// found by its customer. Eight runs of 10 to 20 rows end the sheet after 80 to 160 rows, long
// before the limit of 400.
const grouptable::Shape kShape{400, false, true};

// Each order by its customer: the header and the items without the order's number.
QMap<int, QStringList> ordersByCustomer(TestDb& db)
{
    // The order's number is left out because a repeated import may take another one. A second
    // order of the same customer would replace the first in the map, which kShape rules out.
    QMap<int, QStringList> out;
    QSqlQuery h = Sql::exec(db.dm().db(DbId::Main), QStringLiteral("select PEDIDO, CODIGOCLIENTE from CAPPED"));
    QList<std::pair<int, int>> orders;
    while (h.next())
        orders << std::pair{h.value(0).toInt(), h.value(1).toInt()};
    h.finish();
    for (const auto& [pedido, customer] : orders) {
        const QVariantMap p{{QStringLiteral("P"), pedido}};
        QStringList state = db.values(DbId::Main,
                                      QStringLiteral("select VALORPEDIDO, TOTIPI, TOTSUBTRI, TOTDES, QTDTOTAL, BORDERO, ORDCOM, "
                                                     "OBSERVACAO from CAPPED where PEDIDO = :P"),
                                      p);
        state << db.values(DbId::Main,
                           QStringLiteral("select SEQ, CLASSE, SEQUSUARIO, PRODUTO, QTDTOTAL, VALORDIGITADO, PRECOUNITARIO, "
                                          "PRECOTOTAL, DES from IMPPED where PEDIDO = :P order by SEQ"),
                           p);
        out.insert(customer, state);
    }
    return out;
}

// Customers, products and options stay; orders, items, numbers and situations go, so the next
// import starts as the first one did.
void clearOrders(TestDb& db)
{
    db.exec(DbId::Main, QStringLiteral("delete from IMPPED"));
    db.exec(DbId::Main, QStringLiteral("delete from CAPPED"));
    db.exec(DbId::Trans, QStringLiteral("delete from CONTPED"));
    db.exec(DbId::Trans, QStringLiteral("delete from SITPED"));
}
}

class TestGroupImportKill : public QObject {
    Q_OBJECT
private slots:
    void killedImportLeavesEachOrderWholeOrAbsent()
    {
        auto* rnd = QRandomGenerator::global();
        const quint32 seed = rnd->generate();
        // The seed brings back the table of a failed test, but not the stops, which are drawn from
        // the global generator.
        qInfo("table seed %u", seed);
        TestDb db;
        MessageRecorder rec;
        const grouptable::Table table = grouptable::seedTable(db, seed, kShape);
        // the whole import once: what each order holds when its run is stored
        QMap<int, QStringList> whole;
        {
            // The block ends the importer's life before the database is closed below.
            GroupOrderImport imp(db.dm());
            grouptable::mapColumns(imp);
            imp.Process(grouptable::request(table));
            whole = ordersByCustomer(db);
        }
        QVERIFY(whole.size() >= 4);
        clearOrders(db);
        // Closed here so that the child has the database to itself; it is reopened after each
        // kill.
        db.close();

        QList<grouptable::Run> storing; // the runs that store an order
        for (const grouptable::Run& r : table.runs)
            if (whole.contains(grouptable::customerCode(r.customer)))
                storing << r;
        // Runs 0 and 2 stop at a row, 1 and 3 before a commit, and 4 is killed after a delay.
        for (int run = 0; run < 5; ++run) {
            // stops at a random row's turn or before a random run's commit, the last one at a random time
            const bool timed = run == 4;
            const grouptable::Run& at = storing[rnd->bounded(qsizetype(storing.size()))];
            const bool beforeCommit = run % 2 == 1;
            // A commit stop is known by the first sheet row of its run. A row stop may fall on a
            // refused row too; it starts from 2 because sheet row 1 holds the titles.
            const int stopRow = beforeCommit ? at.firstRow : int(rnd->bounded(2, table.runs.last().lastRow + 1));
            const QString stop = timed ? QString()
                : beforeCommit         ? QStringLiteral("commit:%1").arg(stopRow)
                                       : QStringLiteral("row:%1").arg(stopRow);
            const QString failed = kqtest::runAndKill(
                {QStringLiteral("group_import_child")},
                {{QString::fromLatin1(kImportRoot), db.root()},
                 {QString::fromLatin1(kImportSeed), QString::number(seed)},
                 {QString::fromLatin1(kImportStop), stop}},
                timed ? "started\n" : "stopped\n", [&] {
                    if (timed)
                        QThread::msleep(rnd->bounded(5, 400));
                });
            QVERIFY2(failed.isEmpty(), qPrintable(failed));

            db.reopen();
            const QMap<int, QStringList> left = ordersByCustomer(db);
            // A customer with no order in the whole import gives an empty list here, so an order
            // that should not exist fails as well.
            for (auto it = left.cbegin(); it != left.cend(); ++it)
                QVERIFY2(it.value() == whole.value(it.key()),
                         qPrintable(QStringLiteral("%1: customer %2's order holds %3, its whole run %4")
                                        .arg(stop).arg(it.key())
                                        .arg(it.value().join(u' '), whole.value(it.key()).join(u' '))));
            // Items without a header do not show in ordersByCustomer, so they are counted apart.
            const int orphans = db.scalar(DbId::Main, QStringLiteral("select count(*) from IMPPED i where not exists "
                                                                     "(select 1 from CAPPED c where c.PEDIDO = i.PEDIDO)"))
                                    .toInt();
            QCOMPARE(orphans, 0);
            if (!timed) {
                // the runs that ended before the stop are stored, the others not
                QList<int> stored;
                // A run is committed after its last row's turn. With a run on rows 2 to 11, a stop
                // at row 11 leaves it absent and a stop at row 12 finds it stored. A commit stop
                // is the run's first row, so that run is left out too.
                for (const grouptable::Run& r : storing)
                    if (r.lastRow < stopRow)
                        stored << grouptable::customerCode(r.customer);
                // The map gives its keys in ascending order, while the runs come in sheet order.
                std::sort(stored.begin(), stored.end());
                QCOMPARE(left.keys(), stored);
            }
            clearOrders(db);
            db.close();
        }
    }
};

// The child: imports the parent's table, stopping where the parent said until it is killed.
class GroupImportChild : public QObject {
    Q_OBJECT
private slots:
    void importUntilKilled()
    {
        const QString root = qEnvironmentVariable(kImportRoot);
        if (root.isEmpty())
            QSKIP("runs only as the child of killedImportLeavesEachOrderWholeOrAbsent");
        // "commit:12" gives two parts. The empty text of a timed kill gives one, so stopRow stays
        // 0, which matches no sheet row.
        const QStringList at = qEnvironmentVariable(kImportStop).split(u':');
        const bool atCommit = at.value(0) == u"commit";
        const int stopRow = at.size() == 2 ? at[1].toInt() : 0;
        TDMTab dm;
        TestDb::connectTo(dm, root);
        MessageRecorder rec;
        // The sheet has a generator of its own, so the child gets the parent's sheet from the seed
        // without seeding the database again.
        const grouptable::Table table = grouptable::sheetOf(qEnvironmentVariable(kImportSeed).toUInt(), kShape);
        GroupOrderImport imp(dm);
        imp.EnsureImportMap();
        const auto stopHere = [] {
            kqtest::sayAndWaitToBeKilled();
        };
        imp.beforeCommit = [&](int firstRow) {
            if (atCommit && firstRow == stopRow)
                stopHere();
        };
        // Said after the setup, so the delay of a timed kill runs from the start of the import.
        kqtest::say("started");
        const auto res = imp.Process(grouptable::request(table), [&](int sheetRow, const QString&) {
            if (!atCommit && sheetRow == stopRow)
                stopHere();
        });
        if (stopRow != 0) {
            std::fprintf(stderr, "the import ended without its stop (%d rows imported)\n", res.imported);
            return;
        }
        // A timed import may end before the kill; waiting for input keeps the process alive until
        // the parent ends it.
        std::getchar();
    }
};

KQ_REGISTER_TEST(TestGroupImportKill, "test_group_import_kill");
// The parent starts the child by this name, so the two texts must stay equal.
KQ_REGISTER_TEST(GroupImportChild, "group_import_child");
#include "test_group_import_kill.moc"
