// "Cálcula" of a quote with item and final discount chains, its backup copy included, beside
// the bare updates of the same item rows and header in one transaction, on 500 and 1 000 items.
#include "bench/bench_calculation_rows.h"
#include "bench/bench_support.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/service/order_calculation_run.h"
#include "registries/option_string.h"
#include "ui/message_recorder.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QSqlError>

namespace {
// the quote of n items is quote number n
constexpr int kQuoteSizes[] = {500, 1000};

struct QuoteDb : kqbench::InstalledSetUp {
    QuoteDb()
    {
        Sql::exec(dm->db(DbId::Main), QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITIPI) values (5, 'LOJA', 0)"));
        Sql::exec(dm->db(DbId::Trans), QStringLiteral("insert into REPRES (CODIGO, NOME, IPIINCIDE) values (2, 'FABRICA', 'N')"));
        CompanyOptions::update(*dm, 2, [](CompanyOptions&) {});
        for (int items : kQuoteSizes)
            seedQuote(items);
    }
    void seedQuote(int items) { kqbench::seedCalculationDocument(*dm, SalesDocumentKind::quote(), items, items, false); }
    void bareUpdates(int quote) { kqbench::bareCalculationUpdates(*dm, SalesDocumentKind::quote(), quote, quote, true); }
};
QuoteDb& quoteDb() { return kqbench::soleSetUp<QuoteDb>(); }
}

// The whole "Cálcula": load, calculation, rows and header in one transaction, the backup copy
// and the average discount.
static void BM_QuoteCalcula(benchmark::State& state)
{
    QuoteDb& db = quoteDb();
    const int items = int(state.range(0));
    MessageRecorder rec;
    bool stored = false;
    for (auto _ : state) {
        const KindCalculation::Full out = KindCalculation::calculate(*db.dm, SalesDocumentKind::quote(), items, QStringLiteral("obs"));
        stored = out.run.stored && out.copyFailure.isEmpty();
    }
    if (!stored)
        state.SkipWithError("not stored");
    state.SetComplexityN(items);
}
KQ_BENCHMARK(BM_QuoteCalcula)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(5)->Complexity(benchmark::oN);

// The bare updates of the same rows and header.
static void BM_QuoteCalculaBareUpdates(benchmark::State& state)
{
    QuoteDb& db = quoteDb();
    const int items = int(state.range(0));
    for (auto _ : state)
        db.bareUpdates(items);
    state.SetComplexityN(items);
}
KQ_BENCHMARK(BM_QuoteCalculaBareUpdates)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(5)->Complexity(benchmark::oN);

[[maybe_unused]] const bool quoteCalculaCompared500 = kqbench::compare("BM_QuoteCalcula/500", {"BM_QuoteCalculaBareUpdates/500"});
[[maybe_unused]] const bool quoteCalculaCompared1000 = kqbench::compare("BM_QuoteCalcula/1000", {"BM_QuoteCalculaBareUpdates/1000"});
