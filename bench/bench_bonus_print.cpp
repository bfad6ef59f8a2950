// A 20-page bonus (layout 2) through the document printer to PDF (mode 9: rows loaded, template
// filled, prepared, written, hand-off file), beside the bare engine writing the same template
// over the same rows without fills.
#include "bench/bench_print.h"
#include "bench/bench_support.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "data/shared_query_dataset.h"
#include "data/session.h"
#include "orders/model/sales_document_kind.h"
#include "printing/bonus/bonus_print_kind.h"
#include "printing/document_printer.h"
#include "printing/print_request.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <deque>

namespace {

// Layout 2 with both addresses (report 5) holds about 28 item rows a page: 550 items make 20 pages.
constexpr int kBonusItems = 550;
constexpr int kBonusLayout = 2;
constexpr int kBonusNumber = 1;

struct BonusBench : kqbench::ProgramSetUp {
    BonusBench()
    {
        Sql::exec(dm.db(DbId::Trans), QStringLiteral("insert into USUARIO (CODIGO, NOME, PRIORIDADE) values (1, 'AGENCIA', 0)"));
        Sql::exec(dm.db(DbId::Trans), QStringLiteral("insert into REPRES (CODIGO, NOME, PRIORIDADE, TIPEND, ITEM, CASADECIMAL, PEDREP) "
                                                     "values (7, 'FABRICA', 0, 0, 'N', 0, 0)"));
        // billing and delivery streets of its own: the two-address report 5
        Sql::exec(dm.db(DbId::Main), QStringLiteral("insert into CLIENTE (Codigo, Nome, Rua, RuaCob, RuaEnt) values (15, 'LOJA', 'A', 'B', 'C')"));
        Sql::exec(dm.db(DbId::Main), QStringLiteral("insert into BONIFCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, VALORPEDIDO, TOTIPI, DESMUL) "
                                                    "values (:B, 15, 7, 99999.5, 0, '5+3')"),
                  {{QStringLiteral("B"), kBonusNumber}});
        kqbench::insertPlainItems(dm, QStringLiteral("BONIFCOR"), kBonusNumber, kBonusItems, QStringLiteral("BON"),
                                  QStringLiteral("PRODUTO BONIFICADO NUMERO %1"), [](int) { return QVariant(QStringLiteral("..")); });
    }
};

BonusBench& bonusBench() { return kqbench::soleSetUp<BonusBench>(); }

} // namespace

static void BM_PrintBonus_Mode9_20Pages(benchmark::State& state)
{
    kqbench::runDocumentPrint(state, bonusBench().dm, SalesDocumentKind::bonus(), 9, {kBonusNumber, 7, kBonusLayout});
}
KQ_BENCHMARK(BM_PrintBonus_Mode9_20Pages)->Unit(benchmark::kMillisecond);

// The baseline: the same rows in the same shared queries, the same template over them, prepared
// and written as the same plain PDF by the engine alone.
static void BM_PrintBonus_BareEngine(benchmark::State& state)
{
    BonusBench& b = bonusBench();
    const DocKind& kind = printkind::bonus();
    const QString path = b.dir.path() + QStringLiteral("/bare-bonus.pdf");
    int pages = 0;
    kqbench::resetPeakRss();
    for (auto _ : state) {
        std::deque<SharedQueryDataset> datasets;
        report::Report r = kqbench::bareDocumentReport(b.dm, kind, kBonusNumber, QStringLiteral("BONIFCAP"),
                                                       QStringLiteral("frxReport5"), datasets);
        const report::PreparedReport prepared = r.prepare();
        prepared.writePdf(path, kind.archivalPdf, prepared.name);
        pages = prepared.pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["pdf_kb"] = double(QFile(path).size()) / 1024;
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_PrintBonus_BareEngine)->Unit(benchmark::kMillisecond);

[[maybe_unused]] static const bool bonusComparedWithBaseline =
    kqbench::compare("BM_PrintBonus_Mode9_20Pages", {"BM_PrintBonus_BareEngine"});
