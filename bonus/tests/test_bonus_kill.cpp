// A process copying a 2000-item bonus and then running "Cálculo do pedido" on it is killed at
// a random item: a copy is whole or absent, and the bonus holds its old totals and rows or its
// new ones, never a mix.
#include "orders/service/order_calculation_run.h"
#include "bonus/tests/bonus_fixture.h"
#include "data/dm_tab.h"
#include "orders/service/order_copy_command.h"
#include "orders/store/document_numbers.h"
#include "orders/store/order_header_store.h"
#include "testsupport/child_kill.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cstdio>

namespace {
// Checks that a copy and a calculation each commit as one piece when their process dies midway.
// The parent seeds one large bonus, closes the database, and three times starts a child that opens
// the same files, copies the bonus, calculates the source and halts at a drawn item to be killed.
// The two environment variables carry the database root and the stop point to the child. After
// each kill the parent reopens the files, and brokenCopies and mixedSource describe what they
// find, an empty text meaning a whole state.
const int kItems = 2000;
// The checking and clean-up queries below spell this number out as 31, so a change here has to be
// made in them too.
const int kSourceBonus = 31;
const char* const kKillRoot = "KQ_BONUS_KILL_ROOT";
const char* const kKillAt = "KQ_BONUS_KILL_AT"; // "run:item", run 1 the copy, 2 the calculation

void seedLargeBonus(TestDb& db)
{
    bonusfx::seedParties(db);
    TxGuard tx(db.dm().db(DbId::Main));
    bonusfx::insertHeader(tx.db(), kSourceBonus, Money());
    QSqlQuery q(tx.db());
    q.prepare(bonusfx::itemInsert());
    for (int i = 1; i <= kItems; ++i) {
        OrderCalcItem it;
        it.item = it.seq = i;
        it.produto = QStringLiteral("P%1").arg(i);
        // Prices run from 10 to 16 (item 6 gets 16, item 7 gets 10), so neighbouring rows differ
        // in value.
        it.typedPrice = Money::fromInt(10 + i % 7);
        it.storedQuantity = Money::fromInt(2);
        it.ipiRate = Money::fromInt(10);
        it.sizes[0] = Money::fromInt(2);
        bonusfx::insertItem(q, kSourceBonus, it);
        // One discount row per item: brokenCopies relies on this when it expects as many
        // BONIFPERMUL rows as items in a whole copy.
        bonusfx::insertChainRow(tx.db(), kSourceBonus, i, it.produto, QStringLiteral("AZUL"), 1, Money::fromInt(5));
    }
    Sql::exec(tx.db(), QStringLiteral("insert into BONIFPERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (31, 1, 3)"));
    tx.commit();
}

int count(TestDb& db, const QString& sql) { return db.scalar(DbId::Main, sql).toInt(); }

// What is wrong with the copies (every bonus but the source).
QString brokenCopies(TestDb& db, int* copies)
{
    QStringList broken;
    QSqlQuery q = Sql::exec(db.dm().db(DbId::Main), QStringLiteral("select PEDIDO from BONIFCAP where PEDIDO <> 31"));
    QList<int> numbers;
    while (q.next())
        numbers << q.value(0).toInt();
    q.finish();
    *copies = int(numbers.size());
    for (int n : numbers) {
        const QString of = QStringLiteral(" where PEDIDO = %1").arg(n);
        const int items = count(db, QStringLiteral("select count(*) from BONIFCOR") + of);
        const int chains = count(db, QStringLiteral("select count(*) from BONIFPERMUL") + of);
        if (items != kItems || chains != kItems)
            broken << QStringLiteral("copy %1: %2 items, %3 discounts").arg(n).arg(items).arg(chains);
    }
    // The loop above starts from headers, so items stored without one would escape it; this count
    // finds them.
    if (const int orphans = count(db, QStringLiteral("select count(*) from BONIFCOR i where not exists "
                                                     "(select 1 from BONIFCAP c where c.PEDIDO = i.PEDIDO)")))
        broken << QStringLiteral("%1 item rows without a header").arg(orphans);
    return broken.join(u"; ");
}

// "" when the source is wholly old or wholly new.
QString mixedSource(TestDb& db)
{
    const int oldRows = count(db, QStringLiteral("select count(*) from BONIFCOR where PEDIDO = 31 and DES = 'X'"));
    const double value = db.scalar(DbId::Main, QStringLiteral("select VALORPEDIDO from BONIFCAP where PEDIDO = 31")).toDouble();
    const double sum = db.scalar(DbId::Main, QStringLiteral("select sum(PRECOTOTAL) from BONIFCOR where PEDIDO = 31")).toDouble();
    if (oldRows == kItems && value == 0 && sum == 0)
        return {};
    // Wholly new: no old row is left and the header agrees with its rows, with under 0.5 allowed
    // for rounding. A calculation cut after 700 stored rows would leave 1300 old ones and fit
    // neither case.
    if (oldRows == 0 && value > 0 && qAbs(sum - value) < 0.5)
        return {};
    return QStringLiteral("%1 old rows, value %2, rows' sum %3").arg(oldRows).arg(value).arg(sum);
}
} // namespace

class TestBonusKill : public QObject {
    Q_OBJECT
private slots:
    void killedCopyOrCalculationIsWholeOrAbsent()
    {
        TestDb db;
        seedLargeBonus(db);
        // Closed so that the child process opens the files on its own; the parent reopens them
        // only after the kill.
        db.close();
        auto* rnd = QRandomGenerator::global();
        for (int run = 0; run < 3; ++run) {
            // The upper bound is exclusive: this draws 1 or 2, and the next line an item from 1 to
            // 2000.
            const int stopRun = int(rnd->bounded(1, 3));
            const int stopItem = int(rnd->bounded(1, kItems + 1));
            const QString failed = kqtest::runAndKill(
                {QStringLiteral("bonus_kill_child")},
                {{QString::fromLatin1(kKillRoot), db.root()},
                 {QString::fromLatin1(kKillAt), QStringLiteral("%1:%2").arg(stopRun).arg(stopItem)}},
                "stopped\n");
            QVERIFY2(failed.isEmpty(), qPrintable(failed));
            db.reopen();
            int copies = 0;
            const QString broken = brokenCopies(db, &copies);
            QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("run %1: ").arg(run) + broken));
            // the copy stopped is absent; stopped in the calculation, the copy before it is there
            QCOMPARE(copies, stopRun == 2 ? 1 : 0);
            const QString mix = mixedSource(db);
            QVERIFY2(mix.isEmpty(), qPrintable(QStringLiteral("run %1: ").arg(run) + mix));
            // a run stopped before its commit left the source as it was
            QCOMPARE(count(db, QStringLiteral("select count(*) from BONIFCOR where PEDIDO = 31 and DES = 'X'")), kItems);
            // the next run starts from the source alone
            db.exec(DbId::Main, QStringLiteral("delete from BONIFPERMUL where PEDIDO <> 31"));
            db.exec(DbId::Main, QStringLiteral("delete from BONIFCOR where PEDIDO <> 31"));
            db.exec(DbId::Main, QStringLiteral("delete from BONIFPERMULFIN where PEDIDO <> 31"));
            // A copy left here would be counted again by brokenCopies, and a later run stopped in
            // its copy would find 1 where 0 is expected.
            db.exec(DbId::Main, QStringLiteral("delete from BONIFCAP where PEDIDO <> 31"));
            db.close();
        }
    }
};

// The child: the copy, then the calculation, stopping at the item the parent said until killed.
class BonusKillChild : public QObject {
    Q_OBJECT
private slots:
    void copyAndCalculateUntilKilled()
    {
        const QString root = qEnvironmentVariable(kKillRoot);
        // Run on its own, the child has no database to open, so it skips instead of failing.
        if (root.isEmpty())
            QSKIP("runs only as the child of killedCopyOrCalculationIsWholeOrAbsent");
        const QStringList at = qEnvironmentVariable(kKillAt).split(u':');
        const int stopRun = at.value(0).toInt();
        const int stopItem = at.value(1).toInt();
        TDMTab dm;
        TestDb::connectTo(dm, root);
        MessageRecorder rec;
        // Both numbers must match. With "2:1500" the copy's calls pass as run 1 and the copy
        // completes; the calculation then halts at item 1500.
        const auto stopAt = [&](int run, int written) {
            if (run == stopRun && written == stopItem) {
                kqtest::sayAndWaitToBeKilled();
            }
        };
        const SalesDocumentKind& kind = SalesDocumentKind::bonus();
        DocumentNumbers numbers(dm, kind);
        OrderHeaderStore headers(dm, kind);
        OrderCopyCommand copy(dm, numbers, headers, kind);
        copy.copier().onItem = [&](int written) { stopAt(1, written); };
        // Answers the customer choice with customer 6, so the copy runs unattended.
        copy.chooseCustomer = [&](int) { return copy.readCustomer(6); };
        OrderCopyCommand::Input in;
        in.source = kSourceBonus;
        in.company = QString::number(bonusfx::kCompany);
        in.sourceCustomer = bonusfx::kCustomer;
        copy.copyOne(in);
        KindCalculation::calculate(dm, SalesDocumentKind::bonus(), kSourceBonus, QString(), [&](int done, int) { stopAt(2, done); });
        // Reached only when no item matched the stop point. The calculation has then run to its
        // end, and the parent's checks on the copies or the old rows fail.
        kqtest::sayAndWaitToBeKilled();
    }
};

KQ_REGISTER_TEST(TestBonusKill, "test_bonus_kill");
KQ_REGISTER_TEST(BonusKillChild, "bonus_kill_child");
#include "test_bonus_kill.moc"
