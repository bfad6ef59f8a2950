// A 20-page layout-14 bonus (landscape item list, a product picture per row, every product with a
// picture of its own of 2000 x 1500) through the document printer to PDF, beside the bare engine
// writing the same template over the same rows with the same pictures loaded row by row; and the
// bonus look-up's list of 20 000 bonuses beside the bare joined SELECT.
#include "bench/bench_print.h"
#include "bench/bench_support.h"
#include "bonus/bonus_lookup_087.h"
#include "data/dm_tab.h"
#include "data/session.h"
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

// The bare engine's share: the bonus's rows opened bare in the shared queries and report 24 of
// the bonus set over them, each link on its query in `datasets`.
report::Report bareWideReport(TDMTab& dm, std::deque<SharedQueryDataset>& datasets)
{
    const QVariantMap bonus{{QStringLiteral("B"), kWideBonus}};
    dm.Q(QStringLiteral("QBonifCap")).open(QStringLiteral("select * from BONIFCAP where PEDIDO = :B"), bonus);
    dm.Q(QStringLiteral("QBonifCor")).open(QStringLiteral("select * from BONIFCOR where PEDIDO = :B order by ITEM"), bonus);
    dm.Q(QStringLiteral("QCli")).open(QStringLiteral("select * from CLIENTE where CODIGO = 15"));
    dm.Q(QStringLiteral("QRep")).open(QStringLiteral("select * from REPRES where CODIGO = 7"));
    dm.Q(QStringLiteral("QUsu")).open(QStringLiteral("select * from USUARIO where CODIGO = :C"), {{QStringLiteral("C"), session().CodUS}});
    for (const char* q : {"QTra", "QRed"})
        dm.Q(QLatin1String(q)).open(QStringLiteral("select * from TRANSP where CODIGO = 0"));
    dm.Q(QStringLiteral("QVen")).open(QStringLiteral("select * from VENDEDOR where CODIGO = 0"));
    dm.Q(QStringLiteral("QRepTam")).open(QStringLiteral("select * from REPTAM where CODIGOREP = 7 and SEQ = 1"));
    const DocKind& kind = printkind::bonus();
    report::Report r = PrintRequest::openTemplate(kind, QStringLiteral("frxReport24"));
    for (const DatasetLink& link : kind.links) {
        datasets.emplace_back(dm.Q(link.query));
        r.setDataset(link.name, &datasets.back());
    }
    return r;
}

} // namespace

static void BM_PrintBonus_Layout14Pictures_20Pages(benchmark::State& state)
{
    BonusWideBench& b = bonusWideBench();
    DocumentPrinter printer(&b.dm);
    PrintResult r;
    kqbench::resetPeakRss();
    for (auto _ : state) {
        r = printer.printDocument(SalesDocumentKind::bonus(), 9, {kWideBonus, 7, 14});
        if (!r.done)
            state.SkipWithError(r.reason.toUtf8().constData());
    }
    state.counters["pages"] = kqbench::pdfPages(r.pdfPath);
    state.counters["pdf_kb"] = double(QFile(r.pdfPath).size()) / 1024;
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
BENCHMARK(BM_PrintBonus_Layout14Pictures_20Pages)->Unit(benchmark::kMillisecond)->Iterations(3);

// The baseline: the same rows in the same shared queries, the same template, each row's picture
// loaded into its frame by a bare hook, prepared and written as the same plain PDF by the engine.
static void BM_PrintBonus_Layout14Pictures_BareEngine(benchmark::State& state)
{
    BonusWideBench& b = bonusWideBench();
    const DocKind& kind = printkind::bonus();
    const QString path = b.dir.path() + QStringLiteral("/bare-bonus-14.pdf");
    int pages = 0;
    kqbench::resetPeakRss();
    for (auto _ : state) {
        std::deque<SharedQueryDataset> datasets;
        report::Report r = bareWideReport(b.dm, datasets);
        SharedQuery& items = b.dm.Q(QStringLiteral("QBonifCor"));
        r.setBeforePrint([&](report::PrintEvent& e) {
            if (e.band.type() != report::BandType::MasterData)
                return;
            if (report::PictureObject* pic = e.report.findPicture(QStringLiteral("ImaFor")))
                pic->loadFile(b.folder + u'/' + items.text(QStringLiteral("PRODUTO")) + QStringLiteral(".JPG"));
        });
        const report::PreparedReport prepared = r.prepare();
        prepared.writePdf(path, kind.archivalPdf, prepared.name);
        pages = prepared.pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["pdf_kb"] = double(QFile(path).size()) / 1024;
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
BENCHMARK(BM_PrintBonus_Layout14Pictures_BareEngine)->Unit(benchmark::kMillisecond)->Iterations(3);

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
BENCHMARK(BM_BonusList_087_20000)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_BonusList_BareSelect)->Unit(benchmark::kMillisecond);

[[maybe_unused]] static const bool bonusWideComparedWithBaselines =
    kqbench::compare("BM_PrintBonus_Layout14Pictures_20Pages", {"BM_PrintBonus_Layout14Pictures_BareEngine"})
    && kqbench::compare("BM_BonusList_087_20000", {"BM_BonusList_BareSelect"});
