// An order number reserved while the register lags 50 000 stored headers behind (the register
// was replaced), beside one bare insert into the register.
#include "bench/bench_support.h"
#include "app/install_init.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/document_numbers.h"
#include "platform/core/app_paths.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <chrono>

namespace {
constexpr int kBase = 1000;
constexpr int kStored = 50000;

struct NumbersDb {
    QTemporaryDir root;
    std::unique_ptr<TDMTab> dm;
    NumbersDb()
    {
        dm = kqbench::installAndConnect(root.path());
        Sql::exec(dm->db(DbId::Trans), QStringLiteral("insert into CONTPED (PEDIDO) values (:P)"), {{QStringLiteral(":P"), kBase}});
        TxGuard tx(dm->db(DbId::Main));
        QSqlQuery q(tx.db());
        q.prepare(QStringLiteral("insert into CAPPED (PEDIDO) values (:P)"));
        for (int n = kBase + 1; n <= kBase + kStored; ++n) {
            q.bindValue(QStringLiteral(":P"), n);
            q.exec();
        }
        tx.commit();
    }
};
NumbersDb& numbersDb()
{
    static NumbersDb db;
    return db;
}
}

static void BM_ReserveOverStoredRun(benchmark::State& state)
{
    NumbersDb& db = numbersDb();
    DocumentNumbers numbers(*db.dm, SalesDocumentKind::order());
    int got = 0;
    for (auto _ : state) {
        got = numbers.reserve();
        state.PauseTiming();
        numbers.release();
        state.ResumeTiming();
    }
    state.counters["number"] = got;
    if (got != kBase + kStored + 1)
        state.SkipWithError("wrong number");
}
BENCHMARK(BM_ReserveOverStoredRun)->Unit(benchmark::kMillisecond)->Iterations(20);

static void BM_BareRegisterInsert(benchmark::State& state)
{
    NumbersDb& db = numbersDb();
    for (auto _ : state) {
        {
            TxGuard tx(db.dm->db(DbId::Trans));
            Sql::exec(tx.db(), QStringLiteral("insert into CONTPED (PEDIDO) values (:P)"), {{QStringLiteral(":P"), 999999}});
            tx.commit();
        }
        state.PauseTiming();
        Sql::exec(db.dm->db(DbId::Trans), QStringLiteral("delete from CONTPED where PEDIDO = 999999"));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareRegisterInsert)->Unit(benchmark::kMillisecond)->Iterations(20);
