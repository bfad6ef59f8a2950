// "Cálculo" on orders of four product classes with a class policy: the value check, the
// calculation and the class discounts in one transaction, and the totals shown. Beside it one
// calculation of the same order, and the bare updates of the same item rows (the statement the
// calculation stores each row with, in one transaction), on 50, 500 and 5 000 items.
#include "bench/bench_support.h"
#include "app/install_init.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/service/order_calculation_run.h"
#include "platform/core/app_paths.h"
#include "ui/message_recorder.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QSqlError>

namespace {
// the order of n items is order number n
constexpr int kSizes[] = {50, 500, 5000};

struct PolicyDb : kqbench::InstalledSetUp {
    PolicyDb()
    {
        for (int items : kSizes)
            seedOrder(items);
        for (int cls = 1; cls <= 4; ++cls)
            for (int id = 0; id < 3; ++id)
                Sql::exec(dm->db(DbId::Trans),
                          QStringLiteral("insert into POLVEN (ID, CODREP, CODCLA, VALINI, VALFIN, PER) values (:I, 2, :C, :L, :H, :P)"),
                          {{QStringLiteral(":I"), cls * 10 + id}, {QStringLiteral(":C"), cls},
                           {QStringLiteral(":L"), id * 10000.0}, {QStringLiteral(":H"), id * 10000.0 + 9999.99},
                           {QStringLiteral(":P"), 2.0 + id}});
    }
    void seedOrder(int items)
    {
        Sql::exec(dm->db(DbId::Main), QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, VALORPEDIDO) values (:P, 2, 0)"),
                  {{QStringLiteral(":P"), items}});
        TxGuard tx(dm->db(DbId::Main));
        QSqlQuery q(tx.db());
        q.prepare(QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, T1, "
                                 "VALORDIGITADO, PERCDES, IPIPER, SUBTRI) values (:P, 2, :C, 1, 'AZUL', :S, :S, :R, 3, 3, 12.34, 0, 10, 4)"));
        for (int i = 1; i <= items; ++i) {
            q.bindValue(QStringLiteral(":P"), items);
            q.bindValue(QStringLiteral(":C"), 1 + i % 4);
            q.bindValue(QStringLiteral(":S"), i);
            q.bindValue(QStringLiteral(":R"), QStringLiteral("REF%1").arg(i));
            if (!q.exec())
                qFatal("seed: %s", qPrintable(q.lastError().text()));
        }
        tx.commit();
    }
    // Every item row of the order rewritten by its key, as the calculation stores it, in one
    // transaction: no reads, no arithmetic.
    void bareUpdates(int order)
    {
        TxGuard tx(dm->db(DbId::Main));
        QSqlQuery q(tx.db());
        q.prepare(QStringLiteral("update ImpPed set QTDTOTAL = :QtdTotal, PRECOUNITARIO = :PrecoUnitario, PRECOTOTAL = :PrecoTotal, "
                                 "DES = :Des, PERCDES = :PercDes "
                                 "where PEDIDO = :Pedido and FORNECEDOR = 2 and CLASSE = :Classe and SEQUSUARIO = 1 "
                                 "and COR = 'AZUL' and SEQ = :Seq"));
        for (int i = 1; i <= order; ++i) {
            q.bindValue(QStringLiteral(":QtdTotal"), 3.0);
            q.bindValue(QStringLiteral(":PrecoUnitario"), 12.34);
            q.bindValue(QStringLiteral(":PrecoTotal"), 37.02);
            q.bindValue(QStringLiteral(":Des"), QString());
            q.bindValue(QStringLiteral(":PercDes"), 0.0);
            q.bindValue(QStringLiteral(":Pedido"), order);
            q.bindValue(QStringLiteral(":Classe"), 1 + i % 4);
            q.bindValue(QStringLiteral(":Seq"), i);
            if (!q.exec())
                qFatal("update: %s", qPrintable(q.lastError().text()));
        }
        tx.commit();
    }
};
PolicyDb& policyDb() { return kqbench::soleSetUp<PolicyDb>(); }

CalculationRequest calculo(int order)
{
    CalculationRequest req;
    req.order = order;
    req.company = 2;
    req.par = ParString(QString(100, u'N'));
    return req;
}
}

// The whole "Cálculo"; the counters give its time over the bare updates of the same rows,
// measured once after the loop (wall time both).
static void BM_CalculoWithClassPolicy(benchmark::State& state)
{
    PolicyDb& db = policyDb();
    const int items = int(state.range(0));
    MessageRecorder rec;
    bool calculated = false;
    QElapsedTimer clock;
    qint64 calcNs = 0;
    for (auto _ : state) {
        clock.start();
        calculated = RunOrderCalculation(*db.dm, calculo(items), {}).calculated;
        calcNs += clock.nsecsElapsed();
    }
    if (!calculated) {
        state.SkipWithError("not calculated");
        return;
    }
    clock.start();
    db.bareUpdates(items);
    const double bareMs = clock.nsecsElapsed() / 1e6;
    const double calcMs = calcNs / 1e6 / double(state.iterations());
    state.counters["bare_ms"] = bareMs;
    state.counters["ratio"] = calcMs / bareMs;
    state.counters["ms_per_item"] = calcMs / items;
    state.SetComplexityN(items);
}
KQ_BENCHMARK(BM_CalculoWithClassPolicy)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(5)->Complexity(benchmark::oN);

// The bare updates alone, for the same rows.
static void BM_CalculoBareUpdates(benchmark::State& state)
{
    PolicyDb& db = policyDb();
    const int items = int(state.range(0));
    for (auto _ : state)
        db.bareUpdates(items);
    state.SetComplexityN(items);
}
KQ_BENCHMARK(BM_CalculoBareUpdates)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(5)->Complexity(benchmark::oN);

// One silent calculation of the 500-item order.
static void BM_CalculoBaselineOneCalculation(benchmark::State& state)
{
    PolicyDb& db = policyDb();
    MessageRecorder rec;
    for (auto _ : state) {
        CalculateOrderRequest req{500, 2};
        req.semMen = 1;
        benchmark::DoNotOptimize(CalculateOrder(*db.dm, req).result.value);
    }
}
KQ_BENCHMARK(BM_CalculoBaselineOneCalculation)->Unit(benchmark::kMillisecond)->Iterations(10);
