// An order number reserved with 50 and with 50 000 orders stored (their numbers in the register
// and their headers in CapPed, as the order windows leave them), beside one bare insert into
// the register; and one reserved while the register lags 50 000 stored headers behind (the
// register was replaced), where the next free number lies past that run.
#include "bench/bench_support.h"
#include "app/install_init.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/store/document_numbers.h"
#include "platform/core/app_paths.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {
constexpr int kLagBase = 1000;
constexpr int kLagRun = 50000;

void insertNumbersBench(QSqlDatabase db, const QString& table, int from, int to)
{
    TxGuard tx(db);
    QSqlQuery q(tx.db());
    q.prepare(QStringLiteral("insert into %1 (PEDIDO) values (:P)").arg(table));
    for (int n = from; n <= to; ++n) {
        q.bindValue(QStringLiteral(":P"), n);
        if (!q.exec())
            qFatal("bench: cannot insert numbers");
    }
    tx.commit();
}

struct NumbersDb : kqbench::InstalledSetUp {
    // `stored` orders numbered 1.. with their numbers registered; `lagging`: the register
    // holds only kLagBase and the headers run from there on.
    NumbersDb(int stored, bool lagging)
    {
        if (lagging) {
            insertNumbersBench(dm->db(DbId::Trans), QStringLiteral("CONTPED"), kLagBase, kLagBase);
            insertNumbersBench(dm->db(DbId::Main), QStringLiteral("CAPPED"), kLagBase + 1, kLagBase + kLagRun);
        } else {
            insertNumbersBench(dm->db(DbId::Trans), QStringLiteral("CONTPED"), 1, stored);
            insertNumbersBench(dm->db(DbId::Main), QStringLiteral("CAPPED"), 1, stored);
        }
        kqbench::atEnd([this] { dm.reset(); });
    }
};

NumbersDb& numbersDb(int stored, bool lagging = false)
{
    static std::map<std::pair<int, bool>, std::unique_ptr<NumbersDb>> dbs;
    auto& db = dbs[{stored, lagging}];
    if (!db)
        db = std::make_unique<NumbersDb>(stored, lagging);
    return *db;
}

void reserveRepeatedly(benchmark::State& state, NumbersDb& db, int expected)
{
    DocumentNumbers numbers(*db.dm, SalesDocumentKind::order());
    int got = 0;
    for (auto _ : state) {
        got = numbers.reserve();
        state.PauseTiming();
        numbers.release();
        state.ResumeTiming();
    }
    state.counters["number"] = got;
    if (got != expected)
        state.SkipWithError("wrong number");
}
}

static void BM_ReserveOrderNumber(benchmark::State& state)
{
    const int stored = int(state.range(0));
    reserveRepeatedly(state, numbersDb(stored), stored + 1);
}
KQ_BENCHMARK(BM_ReserveOrderNumber)->Arg(50)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(50);

static void BM_ReserveOverStoredRun(benchmark::State& state)
{
    reserveRepeatedly(state, numbersDb(0, true), kLagBase + kLagRun + 1);
}
KQ_BENCHMARK(BM_ReserveOverStoredRun)->Unit(benchmark::kMillisecond)->Iterations(20);

// Baseline: one number inserted into the register in a transaction of its own.
static void BM_BareRegisterInsert(benchmark::State& state)
{
    NumbersDb& db = numbersDb(int(state.range(0)));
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
KQ_BENCHMARK(BM_BareRegisterInsert)->Arg(50)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(50);

[[maybe_unused]] static const bool comparedWithBaselines =
    kqbench::compare("BM_ReserveOrderNumber/50", {"BM_BareRegisterInsert/50"})
    && kqbench::compare("BM_ReserveOrderNumber/50000", {"BM_BareRegisterInsert/50000"})
    && kqbench::compare("BM_ReserveOverStoredRun", {"BM_BareRegisterInsert/50000"});
