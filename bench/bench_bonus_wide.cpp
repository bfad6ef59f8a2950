// A 20-page layout-14 bonus (landscape item list, a product picture per row, every product with a
// picture of its own of 2000 x 1500) through the document printer to PDF, beside the bare engine
// writing the same template over the same rows with the same pictures loaded row by row; and the
// bonus look-up's list of 20 000 bonuses beside the bare joined SELECT.
#include "bench/bench_print.h"
#include "bench/bench_support.h"
#include "bonus/bonus_lookup_087.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "data/shared_query_dataset.h"
#include "orders/lookups/order_list.h"
#include "orders/model/sales_document_kind.h"
#include "platform/report/report.h"
#include "printing/bonus/bonus_print_kind.h"
#include "printing/document_printer.h"
#include "printing/print_request.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QSqlQuery>
#include <deque>

namespace {

// Layout 14 prints about 12 picture rows a page: 245 items make 20 pages.
constexpr int kWideItems = 245;
constexpr int kWideBonus = 1;
constexpr int kListedBonuses = 20000;
const QDate kBonusYear(2026, 1, 1);

struct BonusWideBench : kqbench::ProgramSetUp {
    QString folder;
    BonusWideBench()
    {
        folder = kqbench::makePhotoFolder(dir.path());
        QSqlDatabase trans = dm.db(DbId::Trans);
        Sql::exec(trans, QStringLiteral("insert into USUARIO (CODIGO, NOME, PRIORIDADE) values (1, 'AGENCIA', 0)"));
        for (int c = 1; c <= 20; ++c)
            Sql::exec(trans, QStringLiteral("insert into REPRES (CODIGO, NOME, PRIORIDADE, TIPEND, ITEM, CASADECIMAL, PEDREP, TIPORELATORIO, DIRFIG) "
                                            "values (:C, :N, 0, 0, 'N', 0, 0, 14, :D)"),
                      {{QStringLiteral("C"), c}, {QStringLiteral("N"), QStringLiteral("FABRICA %1").arg(c)}, {QStringLiteral("D"), folder}});
        QSqlDatabase main = dm.db(DbId::Main);
        {
            TxGuard tx(main);
            QSqlQuery c(main);
            c.prepare(QStringLiteral("insert into CLIENTE (Codigo, Nome, Rua, RuaCob, RuaEnt) values (:C, :N, 'A', 'B', 'C')"));
            for (int i = 1; i <= 2000; ++i) {
                c.bindValue(QStringLiteral(":C"), i);
                c.bindValue(QStringLiteral(":N"), QStringLiteral("CLIENTE %1").arg(i));
                c.exec();
            }
            QSqlQuery o(main);
            o.prepare(QStringLiteral("insert into BONIFCAP (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, DATAPEDIDO, VALORPEDIDO, TOTIPI, "
                                     "DESMUL, CONDICAOPAGAMENTO) values (:P, :R, :C, :D, 1000, 0, '5+3', '30/60')"));
            for (int n = 1; n <= kListedBonuses; ++n) {
                o.bindValue(QStringLiteral(":P"), n);
                o.bindValue(QStringLiteral(":R"), n == kWideBonus ? 7 : n % 20 + 1);
                o.bindValue(QStringLiteral(":C"), n == kWideBonus ? 15 : (n * 31) % 2000 + 1);
                o.bindValue(QStringLiteral(":D"), kBonusYear.addDays(n % 365));
                if (!o.exec())
                    qFatal("bench: cannot insert bonuses");
            }
            tx.commit();
        }
        kqbench::insertPictureItems(dm, QStringLiteral("BONIFCOR"), kWideBonus, kWideItems, QStringLiteral("BON"),
                                    QStringLiteral("PRODUTO BONIFICADO NUMERO %1"), folder);
    }
};

BonusWideBench& bonusWideBench() { return kqbench::soleSetUp<BonusWideBench>(); }

} // namespace

static void BM_PrintBonus_Layout14Pictures_20Pages(benchmark::State& state)
{
    kqbench::runDocumentPrint(state, bonusWideBench().dm, SalesDocumentKind::bonus(), 9, {kWideBonus, 7, 14});
}
KQ_BENCHMARK(BM_PrintBonus_Layout14Pictures_20Pages)->Unit(benchmark::kMillisecond)->Iterations(3);

// The baseline: the same rows in the same shared queries, the same template, each row's picture
// read and handed to its frame by a bare hook, prepared and written as the same plain PDF by the engine.
static void BM_PrintBonus_Layout14Pictures_BareEngine(benchmark::State& state)
{
    BonusWideBench& b = bonusWideBench();
    const DocKind& kind = printkind::bonus();
    const QString path = b.dir.path() + QStringLiteral("/bare-bonus-14.pdf");
    int pages = 0;
    kqbench::resetPeakRss();
    for (auto _ : state) {
        std::deque<SharedQueryDataset> datasets;
        report::Report r = kqbench::bareDocumentReport(b.dm, kind, kWideBonus, QStringLiteral("BONIFCAP"), QStringLiteral("frxReport24"),
                                                       datasets);
        kqbench::photoPerRow(r, b.dm.Q(kind.itemsQuery), b.folder);
        const report::PreparedReport prepared = r.prepare();
        prepared.writePdf(path, kind.archivalPdf, prepared.name);
        pages = prepared.pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["pdf_kb"] = double(QFile(path).size()) / 1024;
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_PrintBonus_Layout14Pictures_BareEngine)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_BonusList_087_20000(benchmark::State& state)
{
    BonusWideBench& b = bonusWideBench();
    const OrderListDescriptor& d = TRepForDet087::descriptor087();
    OrderListQuery q;
    q.from = kBonusYear;
    q.to = kBonusYear.addDays(400);
    int rows = 0;
    kqbench::resetPeakRss();
    for (auto _ : state) {
        OrderListModel m(d);
        m.setRows(OrderListSource::search(b.dm, d, q));
        rows = m.shownCount();
        benchmark::DoNotOptimize(m.shownRow(0));
    }
    state.counters["rows"] = rows;
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_BonusList_087_20000)->Unit(benchmark::kMillisecond);

// The baseline: the same joined columns fetched forward only into vectors of their values.
static void BM_BonusList_BareSelect(benchmark::State& state)
{
    BonusWideBench& b = bonusWideBench();
    size_t rows = 0;
    kqbench::resetPeakRss();
    for (auto _ : state)
        rows = kqbench::bareListSelect(b.dm.db(DbId::Main), SalesDocumentKind::bonus().headerTable, kBonusYear, kBonusYear.addDays(400));
    state.counters["rows"] = double(rows);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_BonusList_BareSelect)->Unit(benchmark::kMillisecond);

[[maybe_unused]] static const bool bonusWideComparedWithBaselines =
    kqbench::compare("BM_PrintBonus_Layout14Pictures_20Pages", {"BM_PrintBonus_Layout14Pictures_BareEngine"})
    && kqbench::compare("BM_BonusList_087_20000", {"BM_BonusList_BareSelect"});
