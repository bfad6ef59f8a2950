// "Ver pedidos" of the products-sold report: a 500-item order through the report's entry to its
// prepared pages (the preview), beside the order entry's own preview of it, and beside the bare
// engine preparing the same template over the same rows (no request, no fill, no hooks).
#include "bench/bench_print.h"
#include "bench/bench_support.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "data/shared_query_dataset.h"
#include "orders/model/sales_document_kind.h"
#include "platform/report/report_preview.h"
#include "printing/document_printer.h"
#include "printing/order_copy_kind.h"
#include "printing/print_request.h"

#include <benchmark/benchmark.h>

#include <QSqlQuery>

#include <deque>

namespace {

constexpr int kItems = 500;
constexpr int kLayout = 2;

struct ProductsSoldBench : kqbench::ProgramSetUp {
    ProductsSoldBench()
    {
        kqbench::insertPrintedOrderHeader(dm);
        Sql::exec(dm.db(DbId::Trans), QStringLiteral("update REPRES set TIPORELATORIO = :L where CODIGO = 7"),
                  {{QStringLiteral("L"), kLayout}});
        kqbench::insertPlainItems(dm, QStringLiteral("IMPPED"), 1, kItems, QStringLiteral("PRD"), QStringLiteral("PRODUTO VENDIDO NUMERO %1"),
                                  [](int) { return QVariant(QStringLiteral("..")); });
    }
};

ProductsSoldBench& productsSoldBench() { return kqbench::soleSetUp<ProductsSoldBench>(); }

// The pages of every iteration are kept by the preview sink, as the preview keeps them.
template <typename Print>
void previewRepeatedly(benchmark::State& state, Print&& print)
{
    ProductsSoldBench& b = productsSoldBench();
    report::PreparedReport pages;
    const report::PreviewSink before = report::setPreviewSink([&](const report::PreparedReport& p) { pages = p; });
    DocumentPrinter printer(&b.dm);
    for (auto _ : state)
        if (!print(printer))
            state.SkipWithError("the order was not previewed");
    report::setPreviewSink(before);
    state.counters["pages"] = pages.pageCount();
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}

} // namespace

static void BM_PrintOrder095_500Items(benchmark::State& state)
{
    previewRepeatedly(state, [](DocumentPrinter& p) { return p.PrintOrder095(1).done; });
}
KQ_BENCHMARK(BM_PrintOrder095_500Items)->Unit(benchmark::kMillisecond);

// The head-office sender's preview of the same order: the same request under its own profile.
static void BM_PrintOrder042_500Items(benchmark::State& state)
{
    previewRepeatedly(state, [](DocumentPrinter& p) { return p.PrintOrder042(1).done; });
}
KQ_BENCHMARK(BM_PrintOrder042_500Items)->Unit(benchmark::kMillisecond);

static void BM_PrintOrder_Preview_500Items(benchmark::State& state)
{
    previewRepeatedly(state, [](DocumentPrinter& p) { return p.printDocument(SalesDocumentKind::order(), 0, {1, 7, kLayout}).done; });
}
KQ_BENCHMARK(BM_PrintOrder_Preview_500Items)->Unit(benchmark::kMillisecond);

// The baseline: the template of the copy's layout read and prepared over the rows one print
// left in the shared queries, its datasets linked as the request links them.
static void BM_PrintOrder095_BareEngine(benchmark::State& state)
{
    ProductsSoldBench& b = productsSoldBench();
    DocumentPrinter printer(&b.dm);
    const report::PreviewSink before = report::setPreviewSink([](const report::PreparedReport&) {});
    if (!printer.PrintOrder095(1).done)
        qFatal("bench: the order was not previewed");
    report::setPreviewSink(before);
    const DocKind& kind = printkind::orderCopy();
    const Recipe* recipe = printkind::find(kind.name, kLayout, 0);
    int pages = 0;
    for (auto _ : state) {
        report::Report r = PrintRequest::openTemplate(kind, recipe->templateName);
        std::deque<SharedQueryDataset> datasets;
        for (const DatasetLink& link : kind.links) {
            datasets.emplace_back(b.dm.Q(link.query));
            r.setDataset(link.name, &datasets.back());
        }
        const report::PreparedReport prepared = r.prepare();
        pages = prepared.pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_PrintOrder095_BareEngine)->Unit(benchmark::kMillisecond);

[[maybe_unused]] static const bool productsSoldComparedWithBaselines =
    kqbench::compare("BM_PrintOrder095_500Items", {"BM_PrintOrder095_BareEngine"})
    && kqbench::compare("BM_PrintOrder095_500Items", {"BM_PrintOrder_Preview_500Items"})
    && kqbench::compare("BM_PrintOrder042_500Items", {"BM_PrintOrder095_500Items"});
