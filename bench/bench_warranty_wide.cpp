// A 20-page layout-14 claim (report 24, landscape, the product picture at the head of each
// row), every product with a photo of its own of 2000 x 1500, through the document printer in
// mode 9, beside the bare engine writing the same template with the same photos.
#include "bench/bench_print.h"
#include "bench/bench_support.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "data/shared_query_dataset.h"
#include "orders/model/sales_document_kind.h"
#include "printing/document_printer.h"
#include "printing/print_request.h"
#include "printing/warranty/warranty_print_kind.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QImageReader>
#include <deque>

namespace {

constexpr int kClaim = 1;
// Report 24 holds 6 rows under its title and 13 on each page after it: 250 items make 20
// pages with the totals on the last.
constexpr int kClaimItems = 250;
constexpr int kClaimLayout = 14;

struct ClaimPictureBench : kqbench::ProgramSetUp {
    QString folder;
    ClaimPictureBench()
    {
        folder = kqbench::makePhotoFolder(dir.path());
        Sql::exec(dm.db(DbId::Trans), QStringLiteral("insert into USUARIO (CODIGO, NOME, PRIORIDADE) values (1, 'AGENCIA', 0)"));
        Sql::exec(dm.db(DbId::Trans), QStringLiteral("insert into REPRES (CODIGO, NOME, PRIORIDADE, TIPEND, ITEM, CASADECIMAL, PEDREP, "
                                                     "TABPREVIG, DIRFIG) values (7, 'FABRICA', 0, 0, 'N', 0, 0, 'TAB', :D)"),
                  {{QStringLiteral("D"), folder}});
        Sql::exec(dm.db(DbId::Main), QStringLiteral("insert into CLIENTE (Codigo, Nome, Rua, RuaCob, RuaEnt) values (15, 'LOJA', 'A', 'B', 'C')"));
        Sql::exec(dm.db(DbId::Trans), QStringLiteral("insert into GARCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, VALORPEDIDO, TOTIPI, DESMUL, "
                                                     "REFERENCIA) values (:G, 15, 7, 99999.5, 0, '5+3', 'REF')"),
                  {{QStringLiteral("G"), kClaim}});
        kqbench::insertPictureItems(dm, QStringLiteral("GARCOR"), kClaim, kClaimItems, QStringLiteral("GAR"), QStringLiteral("MALHA %1"),
                                    folder, DbId::Trans);
    }
};

ClaimPictureBench& claimPictureBench() { return kqbench::soleSetUp<ClaimPictureBench>(); }

} // namespace

static void BM_PrintWarranty_Layout14Pictures_20Pages(benchmark::State& state)
{
    ClaimPictureBench& b = claimPictureBench();
    DocumentPrinter printer(&b.dm);
    PrintResult r;
    kqbench::resetPeakRss();
    for (auto _ : state) {
        r = printer.printDocument(SalesDocumentKind::warranty(), 9, {kClaim, 7, kClaimLayout});
        if (!r.done)
            state.SkipWithError(r.reason.toUtf8().constData());
    }
    state.counters["pages"] = kqbench::pdfPages(r.pdfPath);
    state.counters["pdf_kb"] = double(QFile(r.pdfPath).size()) / 1024;
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_PrintWarranty_Layout14Pictures_20Pages)->Unit(benchmark::kMillisecond)->Iterations(3);

// The baseline: the claim's rows opened bare in the same shared queries, report 24 of the
// claim's set over them, each row's photo read and handed to its frame (the engine scales it to
// the frame the same way), prepared and written by the engine alone, without fills or the
// other report steps.
static void BM_PrintWarranty_Layout14Pictures_BareEngine(benchmark::State& state)
{
    ClaimPictureBench& b = claimPictureBench();
    const DocKind& kind = printkind::warranty();
    const QString path = b.dir.path() + QStringLiteral("/bare-claim.pdf");
    int pages = 0;
    kqbench::resetPeakRss();
    for (auto _ : state) {
        std::deque<SharedQueryDataset> datasets;
        report::Report r = kqbench::bareDocumentReport(b.dm, kind, kClaim, QStringLiteral("GARCAP"), QStringLiteral("frxReport24"), datasets);
        kqbench::photoPerRow(r, b.dm.Q(kind.itemsQuery), b.folder);
        const report::PreparedReport prepared = r.prepare();
        prepared.writePdf(path, kind.archivalPdf, prepared.name);
        pages = prepared.pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["pdf_kb"] = double(QFile(path).size()) / 1024;
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_PrintWarranty_Layout14Pictures_BareEngine)->Unit(benchmark::kMillisecond)->Iterations(3);

[[maybe_unused]] static const bool claimPicturesComparedWithBaseline =
    kqbench::compare("BM_PrintWarranty_Layout14Pictures_20Pages", {"BM_PrintWarranty_Layout14Pictures_BareEngine"});
