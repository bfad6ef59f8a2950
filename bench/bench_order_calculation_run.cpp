// "Cálculo" on a 500-item order of four product classes with a class policy: the value check,
// the silent calculation, the class discounts and the calculation shown, beside one
// calculation of the same order.
#include "bench/bench_support.h"
#include "app/install_init.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/order_calculation_run.h"
#include "platform/core/app_paths.h"
#include "ui/message_recorder.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {
struct PolicyDb {
    QTemporaryDir root;
    std::unique_ptr<TDMTab> dm;
    PolicyDb()
    {
        dm = kqbench::installAndConnect(root.path());
        Sql::exec(dm->db(DbId::Main), QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, VALORPEDIDO) values (500, 2, 0)"));
        TxGuard tx(dm->db(DbId::Main));
        QSqlQuery q(tx.db());
        q.prepare(QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, T1, "
                                 "VALORDIGITADO, PERCDES, IPIPER, SUBTRI) values (500, 2, :C, 1, 'AZUL', :S, :S, :R, 3, 3, 12.34, 0, 10, 4)"));
        for (int i = 1; i <= 500; ++i) {
            q.bindValue(QStringLiteral(":C"), 1 + i % 4);
            q.bindValue(QStringLiteral(":S"), i);
            q.bindValue(QStringLiteral(":R"), QStringLiteral("REF%1").arg(i));
            q.exec();
        }
        tx.commit();
        for (int cls = 1; cls <= 4; ++cls)
            for (int id = 0; id < 3; ++id)
                Sql::exec(dm->db(DbId::Trans),
                          QStringLiteral("insert into POLVEN (ID, CODREP, CODCLA, VALINI, VALFIN, PER) values (:I, 2, :C, :L, :H, :P)"),
                          {{QStringLiteral(":I"), cls * 10 + id}, {QStringLiteral(":C"), cls},
                           {QStringLiteral(":L"), id * 10000.0}, {QStringLiteral(":H"), id * 10000.0 + 9999.99},
                           {QStringLiteral(":P"), 2.0 + id}});
    }
};
PolicyDb& policyDb()
{
    static PolicyDb db;
    return db;
}
}

static void BM_CalculoWithClassPolicy(benchmark::State& state)
{
    PolicyDb& db = policyDb();
    MessageRecorder rec;
    CalculationRequest req;
    req.order = 500;
    req.company = 2;
    req.par = ParString(QString(100, u'N'));
    bool calculated = false;
    for (auto _ : state)
        calculated = RunOrderCalculation(*db.dm, req, {}).calculated;
    if (!calculated)
        state.SkipWithError("not calculated");
}
BENCHMARK(BM_CalculoWithClassPolicy)->Unit(benchmark::kMillisecond)->Iterations(10);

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
BENCHMARK(BM_CalculoBaselineOneCalculation)->Unit(benchmark::kMillisecond)->Iterations(10);
