// A process running "Cálculo" on a 3000-item claim is killed in the middle of its writes, and
// once at a random moment: the claim is left with its old totals and rows or with the new ones,
// never a mix.
#include "data/dm_tab.h"
#include "orders/tests/child_until_killed.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "warranty/tests/warranty_calc_fixture.h"
#include "warranty/warranty_calc.h"

#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

#include <cstdio>

namespace {
const int kKillItems = 3000;
const int kKillClaim = 31;
const char* const kCalcKillRoot = "KQ_WARRANTY_CALC_KILL_ROOT";
const char* const kCalcKillAt = "KQ_WARRANTY_CALC_KILL_AT"; // the row after which the child stops; empty: timed

void seedLargeClaim(TestDb& db)
{
    warrantycalcfx::seedParties(db);
    TxGuard tx(db.dm().db(DbId::Trans));
    warrantycalcfx::insertHeader(tx.db(), kKillClaim);
    QSqlQuery q(tx.db());
    q.prepare(warrantycalcfx::itemInsert());
    for (int i = 1; i <= kKillItems; ++i) {
        OrderCalcItem it;
        it.item = it.seq = i;
        it.produto = QStringLiteral("P%1").arg(i);
        it.cor = QStringLiteral("AZUL");
        it.typedPrice = Money::fromInt(10 + i % 7);
        it.storedQuantity = Money::fromInt(2);
        it.itemDiscount = Money::fromInt(5);
        it.ipiRate = Money::fromInt(10);
        it.sizes[0] = Money::fromInt(2);
        warrantycalcfx::insertItem(q, kKillClaim, it);
    }
    Sql::exec(tx.db(), QStringLiteral("insert into GARPERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (31, 1, 3)"));
    tx.commit();
}

// Back to the state before any calculation: rows marked "X", totals 0.
void resetClaim(TestDb& db)
{
    db.exec(DbId::Trans, QStringLiteral("update GARCOR set DES = 'X', PRECOTOTAL = 0 where PEDIDO = 31"));
    db.exec(DbId::Trans, QStringLiteral("update GARCAP set VALORPEDIDO = 0, TOTDES = 0 where PEDIDO = 31"));
}

// "" when the claim is wholly old or wholly new, else what is mixed.
QString mixed(TestDb& db, bool* calculated)
{
    const int oldRows = db.scalar(DbId::Trans, QStringLiteral("select count(*) from GARCOR where PEDIDO = 31 and DES = 'X'")).toInt();
    const double value = db.scalar(DbId::Trans, QStringLiteral("select VALORPEDIDO from GARCAP where PEDIDO = 31")).toDouble();
    const double sum = db.scalar(DbId::Trans, QStringLiteral("select sum(PRECOTOTAL) from GARCOR where PEDIDO = 31")).toDouble();
    *calculated = oldRows == 0;
    if (oldRows == kKillItems && value == 0 && sum == 0)
        return {};
    if (oldRows == 0 && value > 0 && qAbs(sum - value) < 0.5)
        return {};
    return QStringLiteral("%1 old rows, value %2, rows' sum %3").arg(oldRows).arg(value).arg(sum);
}
}

class TestWarrantyCalcKill : public QObject {
    Q_OBJECT
private slots:
    void killedCalculationIsOldOrNew()
    {
        TestDb db;
        seedLargeClaim(db);
        db.close();
        auto* rnd = QRandomGenerator::global();
        for (int run = 0; run < 3; ++run) {
            const bool timed = run == 2;
            const int stopAt = int(rnd->bounded(1, kKillItems + 1));
            const QByteArray wanted = timed ? "started\n" : "stopped\n";
            const QString fault = killtest::runChildUntilKilled(
                QStringLiteral("warranty_calc_child"),
                {{QString::fromLatin1(kCalcKillRoot), db.root()},
                 {QString::fromLatin1(kCalcKillAt), timed ? QString() : QString::number(stopAt)}},
                wanted, [&] {
                    if (timed)
                        QThread::msleep(rnd->bounded(20, 800));
                });
            QVERIFY2(fault.isEmpty(), qPrintable(fault));

            db.reopen();
            bool calculated = false;
            const QString mix = mixed(db, &calculated);
            QVERIFY2(mix.isEmpty(), qPrintable(QStringLiteral("run %1: ").arg(run) + mix));
            if (!timed)
                QVERIFY2(!calculated, "a run stopped before its commit left its rows");
            resetClaim(db);
            db.close();
        }
    }
};

// The child: calculates the claim, stopping after the row the parent names until it is killed.
class WarrantyCalcChild : public QObject {
    Q_OBJECT
private slots:
    void calculateUntilKilled()
    {
        const QString root = qEnvironmentVariable(kCalcKillRoot);
        if (root.isEmpty())
            QSKIP("runs only as the child of killedCalculationIsOldOrNew");
        const int stopAt = qEnvironmentVariableIntValue(kCalcKillAt);
        TDMTab dm;
        dm.setDatabase(DbId::Main, root + QStringLiteral("/DadosFB/") + QLatin1String(TDMTab::kMainFile));
        dm.setDatabase(DbId::Trans, root + QStringLiteral("/DadosFB/") + QLatin1String(TDMTab::kTransFile));
        dm.setDatabase(DbId::Local, root + QStringLiteral("/DadosFB/") + QLatin1String(TDMTab::kLocalFile));
        dm.connectAll();
        MessageRecorder messages;
        std::fputs("started\n", stdout);
        std::fflush(stdout);
        WarrantyCalc::calculate(dm, kKillClaim, QString(), [&](int done, int) {
            if (stopAt != 0 && done == stopAt) {
                std::fputs("stopped\n", stdout);
                std::fflush(stdout);
                std::getchar();
            }
        });
        std::getchar();
    }
};

KQ_REGISTER_TEST(TestWarrantyCalcKill, "test_warranty_calc_kill");
KQ_REGISTER_TEST(WarrantyCalcChild, "warranty_calc_child");
#include "test_warranty_calc_kill.moc"
