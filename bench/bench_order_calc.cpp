// A 500-item (and a 1000-item) order with item chains and a final discount calculated and
// saved, beside bare inserts of its item rows in one transaction.
#include "bench/bench_support.h"
#include "app/install_init.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/service/order_calculate.h"
#include "platform/core/app_paths.h"
#include "ui/message_recorder.h"

#include <benchmark/benchmark.h>


namespace {
// Seeds one database with two orders, numbered 500 and 1000 after their item counts, and times
// three loops against it. Each benchmark calls calcDb() before its loop, so the seeding, done on
// the first call, stays out of the measured times. The update baseline finds the seeded rows
// through the fixed key values of this insert, so the two statements must change together. The
// insert benchmark writes under an order number of its own and takes no part in the comparison at
// the end.
const QString kItemInsert = QStringLiteral(
    "insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, T1, T2, "
    "VALORDIGITADO, PERCDES, IPIPER, SUBTRI) values (:P, 2, 1, 1, 'AZUL', :S, :S, :R, 3, 1, 2, 12.34, 5, 10, 4)");

// Leaves the transaction to the caller: both callers hold a TxGuard and commit it. Sequences run
// from 1 to items, so a second call for the same order repeats the same keys.
void insertItems(QSqlDatabase& db, int order, int items)
{
    QSqlQuery q(db);
    q.prepare(kItemInsert);
    for (int i = 1; i <= items; ++i) {
        q.bindValue(QStringLiteral(":P"), order);
        q.bindValue(QStringLiteral(":S"), i);
        q.bindValue(QStringLiteral(":R"), QStringLiteral("REF%1").arg(i));
        q.exec();
    }
}

struct CalcDb : kqbench::InstalledSetUp {
    CalcDb()
    {
        for (int order : {500, 1000}) {
            Sql::exec(dm->db(DbId::Main), QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR) values (:P, 2)"),
                      {{QStringLiteral(":P"), order}});
            TxGuard tx(dm->db(DbId::Main));
            insertItems(tx.db(), order, order);
            QSqlQuery q(tx.db());
            q.prepare(QStringLiteral("insert into PERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) values (:P, :I, 'REF', 'AZUL', :S, :C)"));
            for (int i = 1; i <= order; ++i)
                for (int s = 1; s <= 2; ++s) {
                    q.bindValue(QStringLiteral(":P"), order);
                    q.bindValue(QStringLiteral(":I"), i);
                    q.bindValue(QStringLiteral(":S"), s);
                    // Two steps per item, 10 and then 2.5, the chain the update baseline writes as
                    // '10+2,5'; order 500 gets 1000 of these rows.
                    q.bindValue(QStringLiteral(":C"), s == 1 ? 10.0 : 2.5);
                    q.exec();
                }
            Sql::exec(tx.db(), QStringLiteral("insert into PERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (:P, 1, 3)"),
                      {{QStringLiteral(":P"), order}});
            tx.commit();
        }
    }
};
CalcDb& calcDb()
{
    // A function static is built on the first call, not at program start, and both orders are
    // seeded whichever size runs first.
    static CalcDb db;
    return db;
}
}

static void BM_OrderCalculateAndSave(benchmark::State& state)
{
    CalcDb& db = calcDb();
    MessageRecorder rec;
    const int order = int(state.range(0));
    Money value;
    for (auto _ : state) {
        CalculateOrderRequest req{order, 2};
        req.semMen = 1;
        value = CalculateOrder(*db.dm, req).result.value;
    }
    state.counters["items"] = order;
    // The seeded items carry quantity 3 and value 12.34, so a zero total means nothing was priced.
    // Only the last iteration's value is checked.
    if (value.isZero())
        state.SkipWithError("no value");
}
// The argument is the order number as well as the size, so a new size must also join the list in
// CalcDb.
KQ_BENCHMARK(BM_OrderCalculateAndSave)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(10);

static void BM_BareItemInserts(benchmark::State& state)
{
    CalcDb& db = calcDb();
    const int items = int(state.range(0));
    for (auto _ : state) {
        {
            // The inner block ends the guard's life before the clock is paused: the commit is
            // timed, the cleanup is not.
            TxGuard tx(db.dm->db(DbId::Main));
            insertItems(tx.db(), 999999, items);
            tx.commit();
        }
        state.PauseTiming();
        // Without this delete the next iteration would insert the same keys again.
        Sql::exec(db.dm->db(DbId::Main), QStringLiteral("delete from IMPPED where PEDIDO = 999999"));
        state.ResumeTiming();
    }
}
KQ_BENCHMARK(BM_BareItemInserts)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(10);

// What the calculation writes, bare: every item row of the order updated by its key with the
// calculated columns, and the header's totals, in one transaction.
static void BM_BareItemAndHeaderUpdates(benchmark::State& state)
{
    CalcDb& db = calcDb();
    const int order = int(state.range(0));
    for (auto _ : state) {
        TxGuard tx(db.dm->db(DbId::Main));
        QSqlQuery q(tx.db());
        q.prepare(QStringLiteral("update IMPPED set QTDTOTAL = :Q, PRECOUNITARIO = :U, PRECOTOTAL = :T, DES = :D, PERCDES = :P "
                                 "where PEDIDO = :Pedido and FORNECEDOR = 2 and CLASSE = 1 and SEQUSUARIO = 1 and COR = 'AZUL' "
                                 "and SEQ = :Seq"));
        for (int i = 1; i <= order; ++i) {
            // The fixed figures agree with each other: 3 pieces at 10.5 make 31.5.
            q.bindValue(QStringLiteral(":Q"), 3.0);
            q.bindValue(QStringLiteral(":U"), 10.5);
            q.bindValue(QStringLiteral(":T"), 31.5);
            q.bindValue(QStringLiteral(":D"), QStringLiteral("10+2,5"));
            q.bindValue(QStringLiteral(":P"), 5.0);
            q.bindValue(QStringLiteral(":Pedido"), order);
            q.bindValue(QStringLiteral(":Seq"), i);
            if (!q.exec())
                state.SkipWithError("update failed");
        }
        Sql::exec(tx.db(), QStringLiteral("update CAPPED set VALORPEDIDO = 1, TOTIPI = 0, TOTSUBTRI = 0, TOTDES = 0, DESMUL = '', "
                                          "QTDTOTAL = 1 where PEDIDO = :P"),
                  {{QStringLiteral("P"), order}});
        tx.commit();
    }
}
KQ_BENCHMARK(BM_BareItemAndHeaderUpdates)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(10);

// The variable exists so that its initializer runs the calls at program start. The names must
// match the registered ones, argument included.
[[maybe_unused]] static const bool comparedWithBaselines =
    kqbench::compare("BM_OrderCalculateAndSave/500", {"BM_BareItemAndHeaderUpdates/500"})
    && kqbench::compare("BM_OrderCalculateAndSave/1000", {"BM_BareItemAndHeaderUpdates/1000"});
