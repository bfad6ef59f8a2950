#pragma once
// The kill test of a kind's calculation: a child process calculating a large document is killed
// in the middle of its writes (after a row the parent picks) and once at a random moment; the
// document must be left with its old totals and rows or with the new ones, never a mix. The
// seed marks every row "X" with totals 0; the calculation rewrites DES of every row.
#include "data/dm_tab.h"
#include "testsupport/child_kill.h"
#include "testsupport/test_db.h"
#include "ui/message_recorder.h"

#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

#include <cstdio>

namespace killtest {

struct CalculationKill {
    DbId db;            // where the document's header and items live
    QString header;     // its header table
    QString items;      // its item table
    int number = 0;
    int rows = 0;       // the items seeded
    QString child;      // the test class of the child
    const char* rootVariable;
    const char* stopVariable; // the row after which the child stops; empty: timed
};

// Back to the state before any calculation: rows marked "X", totals 0.
inline void resetDocument(TestDb& db, const CalculationKill& k)
{
    const QVariantMap p{{QStringLiteral("P"), k.number}};
    db.exec(k.db, QStringLiteral("update %1 set DES = 'X', PRECOTOTAL = 0 where PEDIDO = :P").arg(k.items), p);
    db.exec(k.db, QStringLiteral("update %1 set VALORPEDIDO = 0, TOTDES = 0 where PEDIDO = :P").arg(k.header), p);
}

// "" when the document is wholly old or wholly new, else what is mixed.
inline QString mixedDocument(TestDb& db, const CalculationKill& k, bool* calculated)
{
    const QVariantMap p{{QStringLiteral("P"), k.number}};
    const int oldRows = db.scalar(k.db, QStringLiteral("select count(*) from %1 where PEDIDO = :P and DES = 'X'").arg(k.items), p).toInt();
    const double value = db.scalar(k.db, QStringLiteral("select VALORPEDIDO from %1 where PEDIDO = :P").arg(k.header), p).toDouble();
    const double sum = db.scalar(k.db, QStringLiteral("select sum(PRECOTOTAL) from %1 where PEDIDO = :P").arg(k.items), p).toDouble();
    *calculated = oldRows == 0;
    if (oldRows == k.rows && value == 0 && sum == 0)
        return {};
    if (oldRows == 0 && value > 0 && qAbs(sum - value) < 0.5)
        return {};
    return QStringLiteral("%1 old rows, value %2, rows' sum %3").arg(oldRows).arg(value).arg(sum);
}

// The parent: three children killed, the document checked after each.
inline void killedCalculationIsOldOrNew(TestDb& db, const CalculationKill& k)
{
    db.close();
    auto* rnd = QRandomGenerator::global();
    for (int run = 0; run < 3; ++run) {
        const bool timed = run == 2;
        const int stopAt = int(rnd->bounded(1, k.rows + 1));
        const QByteArray wanted = timed ? "started\n" : "stopped\n";
        const QString fault = kqtest::runAndKill(
            {k.child},
            {{QString::fromLatin1(k.rootVariable), db.root()},
             {QString::fromLatin1(k.stopVariable), timed ? QString() : QString::number(stopAt)}},
            wanted, [&] {
                if (timed)
                    QThread::msleep(rnd->bounded(20, 800));
            });
        QVERIFY2(fault.isEmpty(), qPrintable(fault));

        db.reopen();
        bool calculated = false;
        const QString mix = mixedDocument(db, k, &calculated);
        QVERIFY2(mix.isEmpty(), qPrintable(QStringLiteral("run %1: ").arg(run) + mix));
        if (!timed)
            QVERIFY2(!calculated, "a run stopped before its commit left its rows");
        resetDocument(db, k);
        db.close();
    }
}

// The child: `calculate` runs on the parent's files with a progress that stops after the row
// the parent names until the child is killed.
inline void calculateUntilKilled(const CalculationKill& k,
                                 const std::function<void(TDMTab&, const std::function<void(int, int)>&)>& calculate)
{
    const QString root = qEnvironmentVariable(k.rootVariable);
    if (root.isEmpty())
        QSKIP("runs only as the child of killedCalculationIsOldOrNew");
    const int stopAt = qEnvironmentVariableIntValue(k.stopVariable);
    TDMTab dm;
    TestDb::connectTo(dm, root);
    MessageRecorder messages;
    kqtest::say("started");
    calculate(dm, [&](int done, int) {
        if (stopAt != 0 && done == stopAt) {
            kqtest::sayAndWaitToBeKilled();
        }
    });
    std::getchar();
}

} // namespace killtest
