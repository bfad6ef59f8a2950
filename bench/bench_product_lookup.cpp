// The product look-up over 50 000 products: the opening load, then a word typed one key at a
// time, beside a bare select into a vector and a plain loop filter over it.
#include "bench/bench_support.h"
#include "data/dm_tab.h"
#include "data/schema_upgrade.h"
#include "data/shared_query.h"
#include "registries/products/product_lookup.h"

#include <benchmark/benchmark.h>

#include <QSqlQuery>
#include <QTemporaryDir>
#include <vector>

#include <sys/resource.h>

namespace {
constexpr int kLookupProducts = 50000;
// Nine characters, so each pass of a keystroke benchmark runs nine searches: C, CA, CAM and on to
// the full text.
const QString kLookupTyped = QStringLiteral("CAMISA AZ");

TDMTab& lookupProducts()
{
    return kqbench::seededDataModule(false, [](TDMTab& dm) {
        kqbench::insertLookupProducts(dm.db(DbId::Trans), kLookupProducts);
    });
}

struct BareLookupRow {
    // Rows are built by aggregate initialisation, so the order of these fields is the order of the
    // values in bareLookupSelect's braces.
    int company, classCode, seq;
    QString code, description;
    double price;
};

std::vector<BareLookupRow> bareLookupSelect(QSqlDatabase db)
{
    QSqlQuery q(db);
    // Set before exec, so that the result need not keep rows already passed; the loop below only
    // moves forward.
    q.setForwardOnly(true);
    q.exec(QStringLiteral("select COD_LINHA, COD_DA_FABRICA, Cod_Classe, Seq_Usuario, DESCRICAO, PRECO_VENDA from PRODUTO"));
    std::vector<BareLookupRow> rows;
    // The braces follow the struct, not the select: the code is column 1 of the statement but the
    // fourth field, hence the indexes 0, 2, 3, 1, 4, 5.
    while (q.next())
        rows.push_back({q.value(0).toInt(), q.value(2).toInt(), q.value(3).toInt(), q.value(1).toString(),
                        q.value(4).toString(), q.value(5).toDouble()});
    return rows;
}
}

static void BM_ProductLookup_Open(benchmark::State& state)
{
    TDMTab& dm = lookupProducts();
    ProductLookup l(dm.db(DbId::Trans));
    for (auto _ : state) {
        l.open({});
        benchmark::DoNotOptimize(l.count());
    }
    state.counters["rows"] = l.count();
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_ProductLookup_Open)->Unit(benchmark::kMillisecond);

static void BM_ProductLookup_OpenBareSelect(benchmark::State& state)
{
    TDMTab& dm = lookupProducts();
    std::size_t rows = 0;
    for (auto _ : state) {
        // The vector dies at the end of the pass, so freeing its rows is timed along with filling
        // it.
        const auto v = bareLookupSelect(dm.db(DbId::Trans));
        rows = v.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_ProductLookup_OpenBareSelect)->Unit(benchmark::kMillisecond);

// Each key narrows the loaded list in memory; no statement runs.
static void BM_ProductLookup_Keystrokes(benchmark::State& state)
{
    TDMTab& dm = lookupProducts();
    ProductLookup l(dm.db(DbId::Trans));
    // Loaded before the loop, so the passes time the searches alone.
    l.open({});
    int rows = 0;
    for (auto _ : state) {
        // the search emptied: the list in memory re-sorted, nothing kept of the typing before
        state.PauseTiming();
        l.search(QString());
        state.ResumeTiming();
        QString typed;
        for (QChar c : kLookupTyped) {
            typed += c;
            l.search(typed);
            rows = l.count();
        }
        benchmark::DoNotOptimize(rows);
    }
    // Rate and invert together give elapsed time divided by keys: 100 passes are 900 keys, and 1.8
    // s over them shows as 2 ms a key.
    state.counters["per_key"] = benchmark::Counter(double(state.iterations() * kLookupTyped.size()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["rows"] = rows;
    state.counters["loads"] = l.loads();
}
KQ_BENCHMARK(BM_ProductLookup_Keystrokes)->Unit(benchmark::kMillisecond);

// The same keys as a plain loop with QString::contains over a vector.
static void BM_ProductLookup_KeystrokesLoopFilter(benchmark::State& state)
{
    TDMTab& dm = lookupProducts();
    const auto all = bareLookupSelect(dm.db(DbId::Trans));
    std::size_t rows = 0;
    for (auto _ : state) {
        QString typed;
        for (QChar c : kLookupTyped) {
            typed += c;
            // Each key starts again from all the rows instead of narrowing the last view: nine
            // keys test 9 x 50 000 = 450 000 descriptions a pass.
            std::vector<int> view;
            for (int i = 0; i < int(all.size()); ++i)
                if (all[std::size_t(i)].description.contains(typed))
                    view.push_back(i);
            // Overwritten on each key, so the counter shows the matches of the full text.
            rows = view.size();
        }
        benchmark::DoNotOptimize(rows);
    }
    state.counters["per_key"] = benchmark::Counter(double(state.iterations() * kLookupTyped.size()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["rows"] = double(rows);
}
KQ_BENCHMARK(BM_ProductLookup_KeystrokesLoopFilter)->Unit(benchmark::kMillisecond);

// The second pair is registered only if the first compare returns true, because && stops at false.
[[maybe_unused]] static const bool comparedWithBaselines =
    kqbench::compare("BM_ProductLookup_Open", {"BM_ProductLookup_OpenBareSelect"})
    && kqbench::compare("BM_ProductLookup_Keystrokes", {"BM_ProductLookup_KeystrokesLoopFilter"});
