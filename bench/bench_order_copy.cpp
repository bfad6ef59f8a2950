// The copy of a 500-item order with its discount rows (one transaction), beside bare inserts
// of the same rows in one transaction; and the deletion of that order with everything that
// hangs on it, beside one bare DELETE per table.
#include "bench/bench_document_copy.h"
#include "bench/bench_support.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/store/document_numbers.h"
#include "orders/store/order_copier.h"
#include "orders/store/order_deletion.h"
#include "orders/store/order_header_store.h"

#include <benchmark/benchmark.h>

namespace {
// Times copying and deleting one seeded order through the program's own classes, each against
// plain statements. copyDb() builds the data module, the seeded source order and the copier once,
// and the benchmarks share them. Copies of that source also supply the orders that both deletion
// benchmarks remove, so those depend on copying working. Row counts taken after the loops turn an
// incomplete copy or deletion into a benchmark error.
constexpr int kSourceOrder = 10;
using kqbench::kDocumentItems;

struct CopyDb {
    TDMTab& dm;
    DocumentNumbers numbers;
    OrderHeaderStore headers;
    OrderCopier copier;
    // Members are initialized in the order they are declared, so dm must stay first and copier
    // last, as it is built from the other three.
    CopyDb() : dm(kqbench::newDataModule(true)), numbers(dm, SalesDocumentKind::order()), headers(dm), copier(dm, numbers, headers)
    {
        kqbench::seedDocument(dm, SalesDocumentKind::order(), kSourceOrder);
        Sql::exec(dm.db(DbId::Trans), QStringLiteral("insert into CONTPED (PEDIDO) values (10)"));
    }
    int rows(const QString& table, int order) { return kqbench::documentRows(dm, table, order); }
    // Copies the same source on each call; the caller learns the new order from the number in the
    // result.
    OrderCopier::Result copy()
    {
        OrderCopier::Request r;
        r.source = kSourceOrder;
        r.company = 1;
        r.customer = 5;
        return copier.copy(r);
    }
};

CopyDb& copyDb()
{
    // its data module is let go by runAtEnd; the rest holds nothing to release
    try {
        // Held by pointer and not deleted, so no destructor of CopyDb runs at exit. If the
        // constructor throws a DbError, the handler below ends the program with its text.
        static CopyDb* db = new CopyDb;
        return *db;
    } catch (const DbError& e) {
        qFatal("%s", qPrintable(e.display()));
    }
}
}

static void BM_CopyOrder500Items(benchmark::State& state)
{
    CopyDb& db = copyDb();
    int number = 0;
    for (auto _ : state)
        number = db.copy().number;
    // Checks the last copy only: one item row and one PERMUL row are expected per item.
    if (db.rows(QStringLiteral("IMPPED"), number) != kDocumentItems || db.rows(QStringLiteral("PERMUL"), number) != kDocumentItems)
        state.SkipWithError("incomplete copy");
    // With 500 items this gives 1 + 2 + 1000 = 1003 rows.
    state.counters["rows"] = 1 + 2 + 2 * kDocumentItems;
}
KQ_BENCHMARK(BM_CopyOrder500Items)->Unit(benchmark::kMillisecond)->Iterations(10);

static void BM_BareInsertsOf500Items(benchmark::State& state)
{
    kqbench::timeBareCopies(state, copyDb().dm, SalesDocumentKind::order(), kSourceOrder, SalesDocumentKind::order(), 900000);
}
KQ_BENCHMARK(BM_BareInsertsOf500Items)->Unit(benchmark::kMillisecond)->Iterations(10);

static void BM_DeleteOrder500Items(benchmark::State& state)
{
    CopyDb& db = copyDb();
    OrderDeletion deletion(db.dm);
    // A deleted order cannot be deleted again, so the first callable makes a new copy and hands
    // its number to the second.
    const int number = kqbench::timeDeletions(state, [&] { return db.copy().number; }, [&](int n) { deletion.deleteRows(n); });
    if (db.rows(QStringLiteral("IMPPED"), number) != 0 || db.rows(QStringLiteral("CAPPED"), number) != 0)
        state.SkipWithError("order left behind");
}
KQ_BENCHMARK(BM_DeleteOrder500Items)->Unit(benchmark::kMillisecond)->Iterations(10);

static void BM_BareDeletePerTable(benchmark::State& state)
{
    CopyDb& db = copyDb();
    // Uses the same copy callable as the benchmark above, so both delete orders of the same shape.
    const int number = kqbench::timeDeletions(state, [&] { return db.copy().number; },
                                              [&](int n) { kqbench::bareDelete(db.dm, SalesDocumentKind::order(), n); });
    if (db.rows(QStringLiteral("IMPPED"), number) != 0)
        state.SkipWithError("order left behind");
}
KQ_BENCHMARK(BM_BareDeletePerTable)->Unit(benchmark::kMillisecond)->Iterations(10);

[[maybe_unused]] static const bool comparedWithBaselines =
    kqbench::compare("BM_CopyOrder500Items", {"BM_BareInsertsOf500Items"})
    && kqbench::compare("BM_DeleteOrder500Items", {"BM_BareDeletePerTable"});
