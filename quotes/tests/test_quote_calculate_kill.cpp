// A process running "Cálcula" on a 3000-item quote is killed in the middle of its writes, and
// once at a random moment: the quote is left with its old totals and rows or with the new ones,
// never a mix.
#include "data/dm_tab.h"
#include "orders/tests/child_until_killed.h"
#include "quotes/quote_calculate.h"
#include "quotes/tests/quote_calc_fixture.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

#include <cstdio>

namespace {
const int kKillItems = 3000;
const int kKillQuote = 31;
const char* const kCalcKillRoot = "KQ_QUOTE_CALC_KILL_ROOT";
const char* const kCalcKillAt = "KQ_QUOTE_CALC_KILL_AT"; // the row after which the child stops; empty: timed

void seedLargeQuote(TestDb& db)
{
    quotecalcfx::seedParties(db, false, {});
    TxGuard tx(db.dm().db(DbId::Main));
    quotecalcfx::insertHeader(tx.db(), kKillQuote, Money());
    QSqlQuery q(tx.db());
    q.prepare(quotecalcfx::itemInsert());
    for (int i = 1; i <= kKillItems; ++i) {
        OrderCalcItem it;
        it.item = it.seq = i;
        it.produto = QStringLiteral("P%1").arg(i);
        it.typedPrice = Money::fromInt(10 + i % 7);
        it.storedQuantity = Money::fromInt(2);
        it.itemDiscount = Money::fromInt(5);
        it.ipiRate = Money::fromInt(10);
        it.sizes[0] = Money::fromInt(2);
        quotecalcfx::insertItem(q, kKillQuote, it);
    }
    Sql::exec(tx.db(), QStringLiteral("insert into ORCPERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (31, 1, 3)"));
    tx.commit();
}

// Back to the state before any calculation: rows marked "X", totals 0.
void resetQuote(TestDb& db)
{
    db.exec(DbId::Main, QStringLiteral("update ORCCOR set DES = 'X', PRECOTOTAL = 0 where PEDIDO = 31"));
    db.exec(DbId::Main, QStringLiteral("update ORCCAP set VALORPEDIDO = 0, TOTDES = 0 where PEDIDO = 31"));
}

// "" when the quote is wholly old or wholly new, else what is mixed.
QString mixed(TestDb& db, bool* calculated)
{
    const int oldRows = db.scalar(DbId::Main, QStringLiteral("select count(*) from ORCCOR where PEDIDO = 31 and DES = 'X'")).toInt();
    const double value = db.scalar(DbId::Main, QStringLiteral("select VALORPEDIDO from ORCCAP where PEDIDO = 31")).toDouble();
    const double sum = db.scalar(DbId::Main, QStringLiteral("select sum(PRECOTOTAL) from ORCCOR where PEDIDO = 31")).toDouble();
    *calculated = oldRows == 0;
    if (oldRows == kKillItems && value == 0 && sum == 0)
        return {};
    if (oldRows == 0 && value > 0 && qAbs(sum - value) < 0.5)
        return {};
    return QStringLiteral("%1 old rows, value %2, rows' sum %3").arg(oldRows).arg(value).arg(sum);
}
}

class TestQuoteCalculateKill : public QObject {
    Q_OBJECT
private slots:
    void killedCalculationIsOldOrNew()
    {
        TestDb db;
        seedLargeQuote(db);
        db.close();
        auto* rnd = QRandomGenerator::global();
        for (int run = 0; run < 3; ++run) {
            const bool timed = run == 2;
            const int stopAt = int(rnd->bounded(1, kKillItems + 1));
            const QByteArray wanted = timed ? "started\n" : "stopped\n";
            const QString fault = killtest::runChildUntilKilled(
                QStringLiteral("quote_calculate_child"),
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
            resetQuote(db);
            db.close();
        }
    }
};

// The child: calculates the quote, stopping after the row the parent names until it is killed.
class QuoteCalculateChild : public QObject {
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
        QuoteCalc::calculate(dm, kKillQuote, QString(), [&](int done, int) {
            if (stopAt != 0 && done == stopAt) {
                std::fputs("stopped\n", stdout);
                std::fflush(stdout);
                std::getchar();
            }
        });
        std::getchar();
    }
};

KQ_REGISTER_TEST(TestQuoteCalculateKill, "test_quote_calculate_kill");
KQ_REGISTER_TEST(QuoteCalculateChild, "quote_calculate_child");
#include "test_quote_calculate_kill.moc"
