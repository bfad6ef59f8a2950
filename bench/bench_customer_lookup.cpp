// The customer look-up over 100 000 customers: the list read at opening and narrowed in memory
// at each key of "MARIA" and a Backspace, beside the same select run bare through QSqlQuery into
// a vector and a plain loop filter.
#include "bench/bench_support.h"
#include "bench/bench_timing.h"
#include "data/dm_tab.h"
#include "data/schema_upgrade.h"
#include "data/shared_query.h"
#include "registries/customers/customer_lookup_list.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <chrono>
#include <unistd.h>
#include <vector>

namespace lookup_bench {
constexpr int kLookupCustomers = 100000;

TDMTab* g_lookupDm = nullptr;

TDMTab& lookupCustomers()
{
    if (g_lookupDm)
        return *g_lookupDm;
    TDMTab* dm = g_lookupDm = &kqbench::newDataModule();
    kqbench::insertCustomers(dm->db(DbId::Main), kLookupCustomers);
    return *dm;
}

// The bare baseline's row: the same columns, read into plain strings.
struct BareRow {
    int codigo;
    QString nome, cidade, uf, telefone, fax, cgc, email, nomefan, contato;
    int situacao, codVen, codTra, codGru;
};

std::vector<BareRow> bareLoad(TDMTab& dm)
{
    QSqlQuery q(dm.db(DbId::Main));
    q.setForwardOnly(true);
    q.exec(QStringLiteral("select %1 from CLIENTE").arg(CustomerLookupList::selectColumns()));
    std::vector<BareRow> rows;
    while (q.next())
        rows.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                        q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toString(),
                        q.value(8).toString(), q.value(11).toString(), q.value(9).toInt(), q.value(10).toInt(),
                        q.value(12).toInt(), q.value(13).toInt()});
    return rows;
}

// The search texts of the keys: M, MA, MAR, MARI, MARIA, then Backspace back to MARI.
const QStringList& keySteps()
{
    static const QStringList s = {QStringLiteral("M"), QStringLiteral("MA"), QStringLiteral("MAR"),
                                  QStringLiteral("MARI"), QStringLiteral("MARIA"), QStringLiteral("MARI")};
    return s;
}

double g_bareOpenNs = 0;
}

using namespace lookup_bench;

// The select of the opening, bare, into a vector.
static void BM_CustomerLookup_Open_Bare(benchmark::State& state)
{
    TDMTab& dm = lookupCustomers();
    const long before = kqbench::residentKb();
    std::size_t n = 0;
    g_bareOpenNs = kqbench::timedNs(state, [&] {
        auto rows = bareLoad(dm);
        n = rows.size();
        benchmark::DoNotOptimize(rows.data());
    });
    state.counters["rows"] = double(n);
    state.counters["rss_growth_kb"] = double(kqbench::residentKb() - before);
}
KQ_BENCHMARK(BM_CustomerLookup_Open_Bare)->Unit(benchmark::kMillisecond);

// The look-up's opening: the list read and the "%%" name filter applied.
static void BM_CustomerLookup_Open(benchmark::State& state)
{
    TDMTab& dm = lookupCustomers();
    const long before = kqbench::residentKb();
    CustomerLookupList list(dm);
    const double ns = kqbench::timedNs(state, [&] { list.load(); });
    state.counters["rows"] = list.count();
    state.counters["rss_growth_kb"] = double(kqbench::residentKb() - before);
    if (g_bareOpenNs > 0)
        state.counters["x_bare"] = ns / g_bareOpenNs;
}
KQ_BENCHMARK(BM_CustomerLookup_Open)->Unit(benchmark::kMillisecond);

// A plain loop over the vector: QString::contains on the name for each search text.
static void BM_CustomerLookup_Key_Bare(benchmark::State& state)
{
    static const std::vector<BareRow> rows = bareLoad(lookupCustomers());
    const QString text = keySteps().at(int(state.range(0)));
    std::vector<int> hits;
    for (auto _ : state) {
        hits.clear();
        for (int i = 0; i < int(rows.size()); ++i)
            if (rows[size_t(i)].nome.contains(text))
                hits.push_back(i);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["rows"] = double(hits.size());
}
KQ_BENCHMARK(BM_CustomerLookup_Key_Bare)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// One key of the look-up: the search text turned into a pattern and the loaded list narrowed
// from what the key before had left.
static void BM_CustomerLookup_Key(benchmark::State& state)
{
    static CustomerLookupList* list = [] {
        auto* l = new CustomerLookupList(lookupCustomers());
        l->load();
        return l;
    }();
    const QString text = keySteps().at(int(state.range(0)));
    // The bare figure of the same step, measured just before.
    double bare = 0;
    {
        static const std::vector<BareRow> rows = bareLoad(lookupCustomers());
        std::vector<int> hits;
        const auto t0 = std::chrono::steady_clock::now();
        for (int rep = 0; rep < 20; ++rep) {
            hits.clear();
            for (int i = 0; i < int(rows.size()); ++i)
                if (rows[size_t(i)].nome.contains(text))
                    hits.push_back(i);
            benchmark::DoNotOptimize(hits.data());
        }
        bare = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count() / 20;
    }
    // The key is typed on the text of the step before (the opened list before the first key),
    // so the last step is a Backspace on "MARIA".
    const int step = int(state.range(0));
    auto typedBefore = [&] {
        if (step == 0)
            list->applyFilter(list->tipo(), QStringLiteral("%%"));
        else
            list->search(keySteps().at(step - 1));
    };
    double ns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        typedBefore();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        list->search(text);
        ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    }
    ns /= double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["rows"] = list->count();
    state.counters["x_bare"] = bare > 0 ? ns / bare : 0;
}
KQ_BENCHMARK(BM_CustomerLookup_Key)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

[[maybe_unused]] static const bool comparedWithBaselines =
    kqbench::compare("BM_CustomerLookup_Open", {"BM_CustomerLookup_Open_Bare"})
    && kqbench::compare("BM_CustomerLookup_Key/0", {"BM_CustomerLookup_Key_Bare/0"})
    && kqbench::compare("BM_CustomerLookup_Key/1", {"BM_CustomerLookup_Key_Bare/1"})
    && kqbench::compare("BM_CustomerLookup_Key/2", {"BM_CustomerLookup_Key_Bare/2"})
    && kqbench::compare("BM_CustomerLookup_Key/3", {"BM_CustomerLookup_Key_Bare/3"})
    && kqbench::compare("BM_CustomerLookup_Key/4", {"BM_CustomerLookup_Key_Bare/4"})
    && kqbench::compare("BM_CustomerLookup_Key/5", {"BM_CustomerLookup_Key_Bare/5"});
