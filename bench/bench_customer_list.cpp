// The customer list of the main window narrowed one keystroke at a time over 100 000
// customers, beside the same narrowing done by the database through bare QSqlQuery statements.
#include "app/customer_list.h"
#include "bench/bench_support.h"
#include "data/dm_tab.h"
#include "data/schema_upgrade.h"
#include "data/shared_query.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sys/resource.h>

namespace {
constexpr int kCustomers = 100000;
const QString kTyped = QStringLiteral("maria");

// One database of 100 000 customers for the whole program.
TDMTab& customers()
{
    return kqbench::seededDataModule(false, [](TDMTab& dm) {
        kqbench::insertCustomers(dm.db(DbId::Main), kCustomers);
    });
}

// The list ordered by name, as after a click on the name title, with the search empty.
void readyByName(CustomerList& list)
{
    list.LoadCustomerList();
    list.DBGridCliTitleClick(1);
}

// The figures of `typed` keys a run: the time per key and the rows of the last first screen.
void keyCounters(benchmark::State& state, const QString& typed, int rows)
{
    state.SetItemsProcessed(state.iterations() * typed.size());
    state.counters["per_key"] = benchmark::Counter(double(state.iterations() * typed.size()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["rows_first_screen"] = rows;
}

// Each iteration types `typed` on the grid of the list ordered by name, one key at a time,
// the list read whole before (untimed) when `readAll`.
void timeTyping(benchmark::State& state, const QString& typed, bool readAll)
{
    CustomerList list(customers());
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        readyByName(list);
        if (readAll)
            list.model()->readAll();
        state.ResumeTiming();
        for (QChar c : typed) {
            list.HandleCustomerListKey(0, c, true);
            rows = list.model()->rowCount();
        }
        benchmark::DoNotOptimize(rows);
    }
    keyCounters(state, typed, rows);
}
}

// The list as the user meets it: read once when it opened (the rest of it while the program
// is idle), ordered by name. Each iteration types "maria" on the grid, one key at a time;
// every key narrows the rows in memory and has the first screen of matches ready.
static void BM_CustomerList_TypeAhead(benchmark::State& state)
{
    timeTyping(state, kTyped, true);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
// (each iteration reads the whole list again while paused: a fixed count keeps the run short)
KQ_BENCHMARK(BM_CustomerList_TypeAhead)->Unit(benchmark::kMillisecond)->Iterations(10);

// Typing at once after the list opened, before the idle reading: the keys read the rows they
// need to fill their first screen.
static void BM_CustomerList_TypeAheadFreshList(benchmark::State& state) { timeTyping(state, kTyped, false); }
KQ_BENCHMARK(BM_CustomerList_TypeAheadFreshList)->Unit(benchmark::kMillisecond)->Iterations(10);

// A search that matches nothing: every row is looked at before the (empty) first screen.
static void BM_CustomerList_TypeNoMatch(benchmark::State& state) { timeTyping(state, QStringLiteral("zzzzz"), true); }
KQ_BENCHMARK(BM_CustomerList_TypeNoMatch)->Unit(benchmark::kMillisecond)->Iterations(10);

// The reading the list does once (first screen at once, the rest while idle), beside the bare
// statement fetched to its end.
static void BM_CustomerList_ReadWholeList(benchmark::State& state)
{
    TDMTab& dm = customers();
    CustomerList list(dm);
    int rows = 0;
    for (auto _ : state) {
        readyByName(list);
        list.model()->readAll();
        rows = list.model()->rowCount();
    }
    state.counters["rows"] = rows;
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_CustomerList_ReadWholeList)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_CustomerList_ReadWholeListBare(benchmark::State& state)
{
    TDMTab& dm = customers();
    QSqlDatabase db = dm.db(DbId::Main);
    const QString sql = QStringLiteral("select ") + CustomerList::columnList()
        + QStringLiteral(" from CLIENTE where Situacao <> 1 order by NOME");
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.exec(sql);
        rows = 0;
        while (q.next()) {
            for (int i = 0; i < 19; ++i)
                benchmark::DoNotOptimize(q.value(i));
            ++rows;
        }
    }
    state.counters["rows"] = rows;
}
KQ_BENCHMARK(BM_CustomerList_ReadWholeListBare)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same five statements with the same values, run bare: prepare, bind, execute and fetch
// as many rows as the list shows on its first screen.
static void BM_CustomerList_BareQuery(benchmark::State& state)
{
    TDMTab& dm = customers();
    const QString sql = CustomerList::searchSql(1, QStringLiteral("NOME"));
    QSqlDatabase db = dm.db(DbId::Main);
    int rows = 0;
    for (auto _ : state) {
        QString typed;
        for (QChar c : kTyped) {
            typed += c.toUpper();
            QSqlQuery q(db);
            q.prepare(sql);
            q.bindValue(QStringLiteral(":V"), CustomerList::searchValue(1, typed));
            q.exec();
            rows = 0;
            while (rows < 255 && q.next())
                ++rows;
        }
        benchmark::DoNotOptimize(rows);
    }
    keyCounters(state, kTyped, rows);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_CustomerList_BareQuery)->Unit(benchmark::kMillisecond)->Iterations(5);

[[maybe_unused]] static const bool comparedWithBaselines =
    kqbench::compare("BM_CustomerList_TypeAhead", {"BM_CustomerList_BareQuery"})
    && kqbench::compare("BM_CustomerList_TypeAheadFreshList", {"BM_CustomerList_BareQuery"})
    && kqbench::compare("BM_CustomerList_TypeNoMatch", {"BM_CustomerList_BareQuery"})
    && kqbench::compare("BM_CustomerList_ReadWholeList", {"BM_CustomerList_ReadWholeListBare"});
