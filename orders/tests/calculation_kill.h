#pragma once
// The kill test of a kind's calculation: a child process calculating a large document is killed
// in the middle of its writes (after a row the parent picks) and once at a random moment; the
// document must be left with its old totals and rows or with the new ones, never a mix, and the
// next calculation then completes it. The seed marks every row "X" with totals 0; the
// calculation rewrites DES of every row. Where the child first copies the document, the copy it
// was writing is absent and every copy it left is whole.
#include "data/dm_tab.h"
#include "orders/model/sales_document_kind.h"
#include "orders/service/order_calculation_run.h"
#include "orders/service/order_copy_command.h"
#include "orders/store/document_numbers.h"
#include "orders/store/order_header_store.h"
#include "orders/tests/kind_calc_fixture.h"
#include "testsupport/child_kill.h"
#include "testsupport/test_db.h"
#include "ui/message_recorder.h"

#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

#include <cstdio>

namespace killtest {

constexpr int kNumber = 31;
constexpr int kRows = 3000;
const char* const kRootVariable = "KQ_CALC_KILL_ROOT";
const char* const kKindVariable = "KQ_CALC_KILL_KIND";
// "stage:row", stage 1 the copy, 2 the calculation; empty: a timed kill
const char* const kStopVariable = "KQ_CALC_KILL_AT";

struct CalculationKill {
    const kindcalc::Profile& (*profile)();
    void (*seedParties)(TestDb&);
    int copyTo = 0; // the customer of a copy the child makes first; 0: none
};

inline const SalesDocumentKind& kindOf(const CalculationKill& k) { return k.profile().kind(); }

// The large document: on every row a discount, a chain and an IPI rate; a document chain.
inline void seedLargeDocument(TestDb& db, const CalculationKill& k)
{
    const kindcalc::Profile& p = k.profile();
    k.seedParties(db);
    TxGuard tx(db.dm().db(p.kind().headerDatabase));
    kindcalc::insertHeader(p, tx.db(), kNumber, Money());
    QSqlQuery q(tx.db());
    q.prepare(kindcalc::itemInsert(p));
    for (int i = 1; i <= kRows; ++i) {
        OrderCalcItem it;
        it.item = it.seq = i;
        it.produto = QStringLiteral("P%1").arg(i);
        it.typedPrice = Money::fromInt(10 + i % 7);
        it.storedQuantity = Money::fromInt(2);
        it.itemDiscount = Money::fromInt(5);
        it.ipiRate = Money::fromInt(10);
        it.sizes[0] = Money::fromInt(2);
        kindcalc::insertItem(p, q, kNumber, it);
        kindcalc::insertChainRow(p, tx.db(), kNumber, i, it.produto, kindcalc::colourOf(it), 1, Money::fromRaw(75000));
    }
    kindcalc::insertFinalChain(p, tx.db(), kNumber, {Money::fromInt(3)});
    tx.commit();
}

inline int count(TestDb& db, const SalesDocumentKind& kind, const QString& sql, const QVariantMap& p = {})
{
    return db.scalar(kind.headerDatabase, sql, p).toInt();
}

// Back to the state before any calculation: rows marked "X", totals 0, no copy.
inline void resetDocument(TestDb& db, const CalculationKill& k)
{
    const SalesDocumentKind& kind = kindOf(k);
    const QVariantMap p{{QStringLiteral("P"), kNumber}};
    db.exec(kind.headerDatabase, QStringLiteral("update %1 set DES = 'X', PRECOTOTAL = 0 where PEDIDO = :P").arg(kind.itemTable), p);
    db.exec(kind.headerDatabase, QStringLiteral("update %1 set VALORPEDIDO = 0, TOTDES = 0 where PEDIDO = :P").arg(kind.headerTable), p);
    for (const QString& table : {kind.discountTable, kind.itemTable, kind.finalDiscountTable, kind.headerTable})
        db.exec(kind.headerDatabase, QStringLiteral("delete from %1 where PEDIDO <> :P").arg(table), p);
}

// "" when the document is wholly old or wholly new, else what is mixed.
inline QString mixedDocument(TestDb& db, const CalculationKill& k, bool* calculated)
{
    const SalesDocumentKind& kind = kindOf(k);
    const QVariantMap p{{QStringLiteral("P"), kNumber}};
    const int oldRows = count(db, kind, QStringLiteral("select count(*) from %1 where PEDIDO = :P and DES = 'X'").arg(kind.itemTable), p);
    const double value = db.scalar(kind.headerDatabase, QStringLiteral("select VALORPEDIDO from %1 where PEDIDO = :P").arg(kind.headerTable), p).toDouble();
    const double sum = db.scalar(kind.headerDatabase, QStringLiteral("select sum(PRECOTOTAL) from %1 where PEDIDO = :P").arg(kind.itemTable), p).toDouble();
    *calculated = oldRows == 0;
    if (oldRows == kRows && value == 0 && sum == 0)
        return {};
    if (oldRows == 0 && value > 0 && qAbs(sum - value) < 0.5)
        return {};
    return QStringLiteral("%1 old rows, value %2, rows' sum %3").arg(oldRows).arg(value).arg(sum);
}

// What is wrong with the copies (every document but the seeded one); their count in `copies`.
inline QString brokenCopies(TestDb& db, const CalculationKill& k, int* copies)
{
    const SalesDocumentKind& kind = kindOf(k);
    const QVariantMap p{{QStringLiteral("P"), kNumber}};
    QStringList broken;
    const QStringList numbers =
        db.values(kind.headerDatabase, QStringLiteral("select PEDIDO from %1 where PEDIDO <> :P").arg(kind.headerTable), p);
    *copies = int(numbers.size());
    for (const QString& n : numbers) {
        const QVariantMap of{{QStringLiteral("P"), n.toInt()}};
        const int items = count(db, kind, QStringLiteral("select count(*) from %1 where PEDIDO = :P").arg(kind.itemTable), of);
        const int chains = count(db, kind, QStringLiteral("select count(*) from %1 where PEDIDO = :P").arg(kind.discountTable), of);
        if (items != kRows || chains != kRows)
            broken << QStringLiteral("copy %1: %2 items, %3 discounts").arg(n).arg(items).arg(chains);
    }
    if (const int orphans = count(db, kind, QStringLiteral("select count(*) from %1 i where not exists "
                                                           "(select 1 from %2 c where c.PEDIDO = i.PEDIDO)")
                                                .arg(kind.itemTable, kind.headerTable)))
        broken << QStringLiteral("%1 item rows without a header").arg(orphans);
    return broken.join(u"; ");
}

inline qint64 rawOf(TestDb& db, const SalesDocumentKind& kind, const QString& sql)
{
    return Money::fromVariant(db.scalar(kind.headerDatabase, sql, {{QStringLiteral("P"), kNumber}})).raw();
}

// The parent: three children killed (the first stopped in the copy where there is one, the
// last at a random moment), the document checked after each; then calculated here.
inline void killedCalculationIsOldOrNew(TestDb& db, const CalculationKill& k, int row)
{
    const SalesDocumentKind& kind = kindOf(k);
    const OrderCalcResult expected = KindCalculation::running(db.dm(), kind, kNumber);
    db.close();
    auto* rnd = QRandomGenerator::global();
    for (int run = 0; run < 3; ++run) {
        const bool timed = run == 2;
        const int stage = k.copyTo && run == 0 ? 1 : 2;
        const int stopAt = int(rnd->bounded(1, kRows + 1));
        const QByteArray wanted = timed ? "started\n" : "stopped\n";
        const QString fault = kqtest::runAndKill(
            {QStringLiteral("calculation_kill_child")},
            {{QString::fromLatin1(kRootVariable), db.root()},
             {QString::fromLatin1(kKindVariable), QString::number(row)},
             {QString::fromLatin1(kStopVariable), timed ? QString() : QStringLiteral("%1:%2").arg(stage).arg(stopAt)}},
            wanted, [&] {
                if (timed)
                    QThread::msleep(rnd->bounded(20, 800));
            });
        QVERIFY2(fault.isEmpty(), qPrintable(fault));

        db.reopen();
        const QString at = QStringLiteral("run %1: ").arg(run);
        int copies = 0;
        const QString broken = brokenCopies(db, k, &copies);
        QVERIFY2(broken.isEmpty(), qPrintable(at + broken));
        if (!timed)
            QCOMPARE(copies, k.copyTo && stage == 2 ? 1 : 0); // the copy stopped is absent
        bool calculated = false;
        const QString mix = mixedDocument(db, k, &calculated);
        QVERIFY2(mix.isEmpty(), qPrintable(at + mix));
        if (!timed)
            QVERIFY2(!calculated, "a run stopped before its commit left its rows");
        resetDocument(db, k);
        db.close();
    }

    db.reopen();
    MessageRecorder messages;
    KindCalculation::calculate(db.dm(), kind, kNumber, QString());
    QCOMPARE(rawOf(db, kind, QStringLiteral("select VALORPEDIDO from %1 where PEDIDO = :P").arg(kind.headerTable)),
             expected.value.raw());
    Money sum;
    for (const OrderCalcLine& l : expected.lines)
        sum += l.prices.total;
    QCOMPARE(rawOf(db, kind, QStringLiteral("select sum(PRECOTOTAL) from %1 where PEDIDO = :P").arg(kind.itemTable)), sum.raw());
    QCOMPARE(count(db, kind, QStringLiteral("select count(*) from %1 where PEDIDO = :P and DES = 'X'").arg(kind.itemTable),
                   {{QStringLiteral("P"), kNumber}}),
             0);
}

// The child: on the parent's files, the copy where the kind's run has one, then the
// calculation, stopping at the row the parent names until it is killed.
inline void calculateUntilKilled(const CalculationKill* kinds, int kindCount)
{
    const QString root = qEnvironmentVariable(kRootVariable);
    if (root.isEmpty())
        QSKIP("runs only as the child of killedCalculationIsOldOrNew");
    const int row = qEnvironmentVariableIntValue(kKindVariable);
    QVERIFY(row >= 0 && row < kindCount);
    const CalculationKill& k = kinds[row];
    const SalesDocumentKind& kind = kindOf(k);
    const QStringList at = qEnvironmentVariable(kStopVariable).split(u':');
    const int stopStage = at.value(0).toInt();
    const int stopRow = at.value(1).toInt();
    const auto stopAt = [&](int stage, int written) {
        if (stage == stopStage && written == stopRow)
            kqtest::sayAndWaitToBeKilled();
    };
    TDMTab dm;
    TestDb::connectTo(dm, root);
    MessageRecorder messages;
    kqtest::say("started");
    if (k.copyTo) {
        DocumentNumbers numbers(dm, kind);
        OrderHeaderStore headers(dm, kind);
        OrderCopyCommand copy(dm, numbers, headers, kind);
        copy.copier().onItem = [&](int written) { stopAt(1, written); };
        copy.chooseCustomer = [&](int) { return copy.readCustomer(k.copyTo); };
        OrderCopyCommand::Input in;
        in.source = kNumber;
        in.company = QString::number(k.profile().company);
        in.sourceCustomer = k.profile().customer;
        copy.copyOne(in);
    }
    KindCalculation::calculate(dm, kind, kNumber, QString(), [&](int done, int) { stopAt(2, done); });
    std::getchar();
}

} // namespace killtest
