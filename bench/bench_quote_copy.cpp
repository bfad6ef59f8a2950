// A 500-item quote with its item and final discounts turned into an order and copied into a
// new quote (each in one transaction, after its numbers), beside bare inserts of the same rows
// in one transaction; and a quote deleted with everything of its own, beside one bare DELETE
// per table.
#include "bench/bench_document_copy.h"
#include "bench/bench_support.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/service/order_copy_command.h"
#include "orders/store/document_numbers.h"
#include "orders/store/order_cascade.h"
#include "orders/store/order_complement.h"
#include "orders/store/order_copier.h"
#include "orders/store/order_deletion.h"
#include "orders/store/order_header_store.h"
#include "ui/messages.h"

#include <benchmark/benchmark.h>


namespace {
using kqbench::kDocumentItems;
// The seeded quote that the conversions, copies and bare inserts all read. The deletion runs
// remove copies of it, so it stays in place for the benchmarks that follow.
constexpr int kQuoteSource = 10;

// Messages of the runs ("Orçamento transformado em pedido: ") go nowhere.
class SilentMessages : public MessageBackend {
public:
    void messageWindow(Messages::Window, int, const QString&) override {}
    void plain(const QString&, const QString&, Messages::Icon) override {}
    // Answers Yes at once, so a question put through this backend neither waits for a user nor
    // turns a run down.
    Messages::Answer ask(const QString&, Messages::Buttons, const QString&, Messages::Icon) override { return Messages::Answer::Yes; }
};

// The data module and the services under test, built once and shared by the benchmarks below.
// Members are initialised in declaration order, and that order matters: conversion takes headers,
// and copier takes both quoteNumbers and headers, so those two must stay declared above them.
struct QuoteDb {
    TDMTab& dm;
    DocumentNumbers quoteNumbers;
    OrderHeaderStore headers;
    DocumentConversion conversion;
    OrderCopier copier;
    QuoteDb()
        : dm(kqbench::newDataModule(true)),
          quoteNumbers(dm, SalesDocumentKind::quote()),
          headers(dm, SalesDocumentKind::quote()),
          conversion(dm, headers, SalesDocumentKind::quote()),
          copier(dm, quoteNumbers, headers, SalesDocumentKind::quote())
    {
        kqbench::seedDocument(dm, SalesDocumentKind::quote(), kQuoteSource);
        OrderCancellation::ensureDateTable(dm, SalesDocumentKind::quote());
    }
    int rows(const QString& table, int number) { return kqbench::documentRows(dm, table, number); }
    // Converts the source quote and returns the number of the order made, which the caller uses to
    // count its rows.
    int convert() { return conversion.run(kQuoteSource, 1, 5, QString()).made.number; }
    // Sets BORDERO of the source quote back to 0 so that it can be converted again. The table name
    // is put into the SQL text, while the quote number is bound as :N.
    void unmark()
    {
        Sql::exec(dm.db(SalesDocumentKind::quote().headerDatabase),
                  QStringLiteral("update %1 set BORDERO = 0 where PEDIDO = :N").arg(SalesDocumentKind::quote().headerTable),
                  {{QStringLiteral("N"), kQuoteSource}});
    }
    // Each call copies the same source quote and returns the new quote's number, so repeated calls
    // add quotes and leave the source to be copied again.
    int copy()
    {
        OrderCopier::Request r;
        r.source = kQuoteSource;
        r.company = 1;
        r.customer = 5;
        return copier.copy(r).number;
    }
};

QuoteDb& quoteDb()
{
    // The silent backend is installed before QuoteDb is built, so it is already in place during
    // seeding. It is never deleted and so stays valid until the process ends.
    static SilentMessages* silent = [] {
        auto* s = new SilentMessages;
        Messages::setBackend(s);
        return s;
    }();
    (void)silent;
    // A database error during set-up ends the process through qFatal with its text, as no
    // benchmark can run without the seeded quote.
    try {
        static QuoteDb* db = new QuoteDb;
        return *db;
    } catch (const DbError& e) {
        qFatal("%s", qPrintable(e.display()));
    }
}

} // namespace

static void BM_QuoteToOrder500Items(benchmark::State& state)
{
    QuoteDb& db = quoteDb();
    int number = 0;
    for (auto _ : state) {
        // the quote back to unconverted, untimed: a converted quote is refused, and each
        // iteration is one whole conversion
        state.PauseTiming();
        db.unmark();
        state.ResumeTiming();
        number = db.convert();
    }
    // Checked after the loop, outside the timing, and only for the order of the last iteration:
    // both tables must hold one row per item.
    if (db.rows(QStringLiteral("IMPPED"), number) != kDocumentItems || db.rows(QStringLiteral("PERMUL"), number) != kDocumentItems)
        state.SkipWithError("incomplete conversion");
    // With 500 items this gives 1 + 2 + 1000 = 1003 rows for one conversion.
    state.counters["rows"] = 1 + 2 + 2 * kDocumentItems;
}
// The fixed count gives the conversion and its baseline ten iterations each, and limits the run to
// ten new orders.
KQ_BENCHMARK(BM_QuoteToOrder500Items)->Unit(benchmark::kMillisecond)->Iterations(10);

static void BM_BareOrderInsertsOfQuote500(benchmark::State& state)
{
    kqbench::timeBareCopies(state, quoteDb().dm, SalesDocumentKind::quote(), kQuoteSource, SalesDocumentKind::order(), 800000);
}
KQ_BENCHMARK(BM_BareOrderInsertsOfQuote500)->Unit(benchmark::kMillisecond)->Iterations(10);

static void BM_QuoteCopy500Items(benchmark::State& state)
{
    QuoteDb& db = quoteDb();
    int number = 0;
    for (auto _ : state)
        number = db.copy();
    if (db.rows(QStringLiteral("ORCCOR"), number) != kDocumentItems || db.rows(QStringLiteral("ORCPERMUL"), number) != kDocumentItems)
        state.SkipWithError("incomplete copy");
}
KQ_BENCHMARK(BM_QuoteCopy500Items)->Unit(benchmark::kMillisecond)->Iterations(10);

static void BM_BareQuoteInsertsOf500(benchmark::State& state)
{
    kqbench::timeBareCopies(state, quoteDb().dm, SalesDocumentKind::quote(), kQuoteSource, SalesDocumentKind::quote(), 800000);
}
KQ_BENCHMARK(BM_BareQuoteInsertsOf500)->Unit(benchmark::kMillisecond)->Iterations(10);

static void BM_DeleteQuote500Items(benchmark::State& state)
{
    QuoteDb& db = quoteDb();
    OrderDeletion deletion(db.dm, SalesDocumentKind::quote());
    // The first callback supplies a fresh copy and the second deletes it by number. The number
    // returned is then used to check that its rows are gone.
    const int number = kqbench::timeDeletions(state, [&] { return db.copy(); }, [&](int n) { deletion.deleteRows(n); });
    if (db.rows(QStringLiteral("ORCCOR"), number) != 0 || db.rows(QStringLiteral("ORCCAP"), number) != 0)
        state.SkipWithError("quote left behind");
}
KQ_BENCHMARK(BM_DeleteQuote500Items)->Unit(benchmark::kMillisecond)->Iterations(10);

static void BM_BareDeletePerQuoteTable(benchmark::State& state)
{
    QuoteDb& db = quoteDb();
    // Takes its quotes from the same copy() as the benchmark above, so both delete documents of
    // the same size.
    const int number = kqbench::timeDeletions(state, [&] { return db.copy(); },
                                              [&](int n) { kqbench::bareDelete(db.dm, SalesDocumentKind::quote(), n); });
    if (db.rows(QStringLiteral("ORCCOR"), number) != 0)
        state.SkipWithError("quote left behind");
}
KQ_BENCHMARK(BM_BareDeletePerQuoteTable)->Unit(benchmark::kMillisecond)->Iterations(10);

// The calls matter here, not the value. As && stops at the first false, a comparison that returns
// false keeps the later ones from being made.
[[maybe_unused]] static const bool quoteComparedWithBaselines =
    kqbench::compare("BM_QuoteToOrder500Items", {"BM_BareOrderInsertsOfQuote500"})
    && kqbench::compare("BM_QuoteCopy500Items", {"BM_BareQuoteInsertsOf500"})
    && kqbench::compare("BM_DeleteQuote500Items", {"BM_BareDeletePerQuoteTable"});
