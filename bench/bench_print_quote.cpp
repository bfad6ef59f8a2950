// A 20-page quote (layout 2) through the quote print entry to PDF (mode 9: item check, rows
// loaded, template filled, prepared with the report steps, written, hand-off file), beside the
// bare engine writing the same template over the same rows without fills or report steps; and
// a 20-page layout-9 quote with a photo of 2000 x 1500 per product, beside the bare engine
// writing the same template with the same photos.
#include "bench/bench_print.h"
#include "bench/bench_support.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "data/shared_query_dataset.h"
#include "data/session.h"
#include "printing/print_request.h"
#include "printing/quotes/quote_print_kind.h"
#include "orders/model/sales_document_kind.h"
#include "printing/document_printer.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QImageReader>
#include <QSqlQuery>
#include <deque>

namespace {

// Layout 2 (report 5) holds about 28 item rows a page: 550 items make 20 pages.
constexpr int kQuoteItems = 550;
constexpr int kQuoteLayout = 2;
constexpr int kQuoteNumber = 1;

// Quote 1's header: the agency's user, the supplier 7 with `tipEnd` and its pictures' folder, the
// customer 15 with three streets of its own.
void insertQuoteHeader(TDMTab& dm, int tipEnd, const QString& folder)
{
    Sql::exec(dm.db(DbId::Trans), QStringLiteral("insert into USUARIO (CODIGO, NOME, PRIORIDADE) values (1, 'AGENCIA', 0)"));
    Sql::exec(dm.db(DbId::Trans), QStringLiteral("insert into REPRES (CODIGO, NOME, PRIORIDADE, TIPEND, ITEM, CASADECIMAL, PEDREP, "
                                                 "TABPREVIG, DIRFIG) values (7, 'FABRICA', 0, :E, 'N', 0, 0, 'TAB', :D)"),
              {{QStringLiteral("E"), tipEnd}, {QStringLiteral("D"), folder}});
    Sql::exec(dm.db(DbId::Main), QStringLiteral("insert into CLIENTE (Codigo, Nome, Rua, RuaCob, RuaEnt) values (15, 'LOJA', 'A', 'B', 'C')"));
    Sql::exec(dm.db(DbId::Main), QStringLiteral("insert into ORCCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, VALORPEDIDO, TOTIPI, DESMUL) "
                                                "values (:Q, 15, 7, 99999.5, 0, '5+3')"),
              {{QStringLiteral("Q"), kQuoteNumber}});
}

struct QuoteBench : kqbench::ProgramSetUp {
    QuoteBench()
    {
        // TipEnd 0 and a customer with billing and delivery streets: the two-address report 5.
        insertQuoteHeader(dm, 0, QString());
        kqbench::insertPlainItems(dm, QStringLiteral("ORCCOR"), kQuoteNumber, kQuoteItems, QStringLiteral("ORC"),
                                  QStringLiteral("PRODUTO ORCADO NUMERO %1"),
                                  [](int i) { return QVariant(i % 3 ? QStringLiteral("..") : QStringLiteral("AZUL")); });
    }
};

QuoteBench& quoteBench() { return kqbench::soleSetUp<QuoteBench>(); }

report::Report bareQuoteReport(TDMTab& dm, const QString& templateName, std::deque<SharedQueryDataset>& datasets)
{
    return kqbench::bareDocumentReport(dm, printkind::quote(), kQuoteNumber, QStringLiteral("ORCCAP"), templateName, datasets);
}

// Layout 9 with one address (report 18) holds 9 rows under its title and 17 on each page after
// it: 328 items make 20 pages with the totals on the last.
constexpr int kPictureQuoteItems = 328;

struct QuotePictureBench : kqbench::ProgramSetUp {
    QString folder;
    QuotePictureBench()
    {
        folder = kqbench::makePhotoFolder(dir.path());
        // TipEnd 1: the size grid with the pictures, whatever the customer's addresses.
        insertQuoteHeader(dm, 1, folder);
        // A description on one line of its narrow column: every row the band's height.
        kqbench::insertPictureItems(dm, QStringLiteral("ORCCOR"), kQuoteNumber, kPictureQuoteItems, QStringLiteral("ORC"),
                                    QStringLiteral("MALHA %1"), folder);
    }
};

QuotePictureBench& quotePictureBench() { return kqbench::soleSetUp<QuotePictureBench>(); }

} // namespace

static void BM_PrintQuote_Mode9_20Pages(benchmark::State& state)
{
    kqbench::runDocumentPrint(state, quoteBench().dm, SalesDocumentKind::quote(), 9, {kQuoteNumber, 7, kQuoteLayout});
}
KQ_BENCHMARK(BM_PrintQuote_Mode9_20Pages)->Unit(benchmark::kMillisecond);

// The baseline: the same rows in the same shared queries, the same template over them, prepared
// and written as PDF/A by the engine alone.
static void BM_PrintQuote_BareEngine(benchmark::State& state)
{
    QuoteBench& b = quoteBench();
    const DocKind& kind = printkind::quote();
    const QString path = b.dir.path() + QStringLiteral("/bare.pdf");
    int pages = 0;
    for (auto _ : state) {
        std::deque<SharedQueryDataset> datasets;
        report::Report r = bareQuoteReport(b.dm, QStringLiteral("frxReport5"), datasets);
        const report::PreparedReport prepared = r.prepare();
        prepared.writePdf(path, kind.archivalPdf, prepared.name);
        pages = prepared.pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_PrintQuote_BareEngine)->Unit(benchmark::kMillisecond);

[[maybe_unused]] static const bool quoteComparedWithBaseline =
    kqbench::compare("BM_PrintQuote_Mode9_20Pages", {"BM_PrintQuote_BareEngine"});

static void BM_PrintQuote_Layout9Pictures_20Pages(benchmark::State& state)
{
    kqbench::runDocumentPrint(state, quotePictureBench().dm, SalesDocumentKind::quote(), 9, {kQuoteNumber, 7, 9});
}
KQ_BENCHMARK(BM_PrintQuote_Layout9Pictures_20Pages)->Unit(benchmark::kMillisecond)->Iterations(3);

// The baseline: the same rows in the same shared queries, report 18 of the quote set over them,
// each row's photo read and handed to its frame (the engine scales it to the frame at 300 dpi),
// prepared and written as PDF/A by the engine alone, without fills or the other report steps.
static void BM_PrintQuote_Layout9Pictures_BareEngine(benchmark::State& state)
{
    QuotePictureBench& b = quotePictureBench();
    const DocKind& kind = printkind::quote();
    const QString path = b.dir.path() + QStringLiteral("/bare-pictures.pdf");
    int pages = 0;
    kqbench::resetPeakRss();
    for (auto _ : state) {
        std::deque<SharedQueryDataset> datasets;
        report::Report r = bareQuoteReport(b.dm, QStringLiteral("frxReport18"), datasets);
        kqbench::photoPerRow(r, b.dm.Q(QStringLiteral("QOrcCor")), b.folder);
        const report::PreparedReport prepared = r.prepare();
        prepared.writePdf(path, kind.archivalPdf, prepared.name);
        pages = prepared.pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["pdf_kb"] = double(QFile(path).size()) / 1024;
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_PrintQuote_Layout9Pictures_BareEngine)->Unit(benchmark::kMillisecond)->Iterations(3);

[[maybe_unused]] static const bool quotePicturesComparedWithBaseline =
    kqbench::compare("BM_PrintQuote_Layout9Pictures_20Pages", {"BM_PrintQuote_Layout9Pictures_BareEngine"});
