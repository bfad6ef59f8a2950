// The order reports over 100 000 orders of a year with 1 000 000 items: the confirmed-orders
// gathering of the year for one company and one seller, beside the bare select of the same
// joined rows and the company names; the products sold over 1 000 marked orders, beside the
// bare grouped select of their items.
#include "bench/bench_support.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "reports/frame/report_run.h"
#include "reports/orders/confirmed_documents.h"
#include "reports/orders/products_sold.h"

#include <benchmark/benchmark.h>

#include <QSqlError>
#include <QSqlQuery>
#include <vector>

namespace {

constexpr int kReportOrders = 100000;
constexpr int kItemsPerOrder = 10;
constexpr int kMarkedOrders = 1000;
const QDate kReportFirstDay(2025, 1, 1);

QDate reportOrderDate(int pedido) { return kReportFirstDay.addDays(qint64(pedido - 1) * 365 / kReportOrders); }

struct ReportsBench : kqbench::ProgramSetUp {
    ReportsBench() : ProgramSetUp(true)
    {
        QSqlDatabase trans = dm.db(DbId::Trans);
        for (int c = 1; c <= 20; ++c)
            Sql::exec(trans, QStringLiteral("insert into REPRES (CODIGO, NOME, NOMEFANTASIA) values (:C, :N, :N)"),
                      {{QStringLiteral("C"), c}, {QStringLiteral("N"), QStringLiteral("FABRICA %1").arg(c)}});
        for (int v = 1; v <= 10; ++v)
            Sql::exec(trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (:C, :N)"),
                      {{QStringLiteral("C"), v}, {QStringLiteral("N"), QStringLiteral("VENDEDOR %1").arg(v)}});
        QSqlDatabase main = dm.db(DbId::Main);
        TxGuard tx(main);
        QSqlQuery c(main);
        c.prepare(QStringLiteral("insert into CLIENTE (Codigo, Nome, Cidade, Uf, Situacao, CGC) values (:C, :N, :Cid, 'SP', 0, '1')"));
        for (int i = 1; i <= 2000; ++i) {
            c.bindValue(QStringLiteral(":C"), i);
            c.bindValue(QStringLiteral(":N"), QStringLiteral("CLIENTE %1").arg(i));
            c.bindValue(QStringLiteral(":Cid"), QStringLiteral("CIDADE %1").arg(i % 50));
            c.exec();
        }
        QSqlQuery o(main);
        o.prepare(QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, CODIGOVENDEDOR, DATAPEDIDO, "
                                 "VALORPEDIDO, TOTIPI, TOTSUBTRI, QTDTOTAL, BORDERO, LANCADO, CONDICAOPAGAMENTO, DATAENTREGA, "
                                 "ORDCOM, COLECAO) values (:P, :R, :C, :V, :D, 1000, 50, 10, 100, :B, 1, '30/60', '10/10/2025', "
                                 "'OC', 'VERAO')"));
        QSqlQuery it(main);
        it.prepare(QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, DESCRICAO, "
                                  "QTDTOTAL, PRECOUNITARIO) values (:P, :R, :Cl, :S, '.', :S, :S, :Pr, :De, 10, 10)"));
        for (int p = 1; p <= kReportOrders; ++p) {
            o.bindValue(QStringLiteral(":P"), p);
            o.bindValue(QStringLiteral(":R"), 1 + p % 20);
            o.bindValue(QStringLiteral(":C"), 1 + p % 2000);
            o.bindValue(QStringLiteral(":V"), 1 + p % 10);
            o.bindValue(QStringLiteral(":D"), reportOrderDate(p));
            o.bindValue(QStringLiteral(":B"), p % 4);
            if (!o.exec())
                qFatal("bench: cannot insert orders: %s", qPrintable(o.lastError().text()));
            for (int i = 1; i <= kItemsPerOrder; ++i) {
                const int product = (p * 7 + i * 13) % 5000;
                it.bindValue(QStringLiteral(":P"), p);
                it.bindValue(QStringLiteral(":R"), 1 + p % 20);
                it.bindValue(QStringLiteral(":Cl"), product % 30);
                it.bindValue(QStringLiteral(":S"), i);
                it.bindValue(QStringLiteral(":Pr"), QStringLiteral("REF-%1").arg(product, 5, 10, QChar(u'0')));
                it.bindValue(QStringLiteral(":De"), QStringLiteral("PRODUTO %1").arg(product));
                if (!it.exec())
                    qFatal("bench: cannot insert items: %s", qPrintable(it.lastError().text()));
            }
        }
        tx.commit();
    }
};

ReportsBench& reportsBench() { return kqbench::soleSetUp<ReportsBench>(); }

// The year, company 3 and seller 3 (5 000 orders: company and seller move together).
reports::ReportRequest yearRequest()
{
    reports::ReportRequest q;
    q.from = kReportFirstDay;
    q.to = kReportFirstDay.addDays(364);
    q.today = q.to;
    q.fromText = q.from.toString(QStringLiteral("dd/MM/yyyy"));
    q.toText = q.to.toString(QStringLiteral("dd/MM/yyyy"));
    q.options.insert(reports::confirmed::kStatus, 4);
    q.filters.insert(QStringLiteral("company"), {3, {}, QStringLiteral("FABRICA 3")});
    q.filters.insert(QStringLiteral("seller"), {3, {}, QStringLiteral("VENDEDOR 3")});
    return q;
}

QList<int> markedOrders()
{
    QList<int> out;
    for (int i = 0; i < kMarkedOrders; ++i)
        out << 1 + i * (kReportOrders / kMarkedOrders);
    return out;
}

} // namespace

static void BM_Reports_ConfirmedOrders_Year(benchmark::State& state)
{
    ReportsBench& b = reportsBench();
    const reports::ReportRequest q = yearRequest();
    size_t rows = 0;
    for (auto _ : state) {
        reports::ReportRun run(b.dm, q);
        rows = reports::confirmed::gather(run, reports::confirmed::Source::Orders).rows.rows.size();
    }
    state.counters["rows"] = double(rows);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_Reports_ConfirmedOrders_Year)->Unit(benchmark::kMillisecond);

// The baseline: the same joined rows of the year, company and seller, and the company names,
// forward only, into vectors of their values.
static void BM_Reports_ConfirmedOrders_BareSelect(benchmark::State& state)
{
    ReportsBench& b = reportsBench();
    const reports::ReportRequest q = yearRequest();
    size_t rows = 0;
    for (auto _ : state) {
        std::vector<QVariantList> orders, companies;
        QSqlQuery o(b.dm.db(DbId::Main));
        o.setForwardOnly(true);
        o.prepare(QStringLiteral("select c.PEDIDO, c.DATAPEDIDO, c.CONDICAOPAGAMENTO, c.DATAENTREGA, c.ORDCOM, c.COLECAO, "
                                 "c.VALORPEDIDO, c.TOTIPI, c.TOTSUBTRI, c.QTDTOTAL, c.LANCADO, c.REFERENCIA, c.CODIGOFORNECEDOR, "
                                 "c.CODIGOCLIENTE, c.CODIGOVENDEDOR, c.PEDIDOVENDEDOR, c.DESMUL, cl.CODIGO, cl.NOME, cl.NOMEFAN, "
                                 "cl.CGC, cl.CIDADE, cl.UF, cl.SITUACAO from CAPPED c left join CLIENTE cl on cl.CODIGO = "
                                 "c.CODIGOCLIENTE where c.DATAPEDIDO between :Ini and :Fin and c.CODIGOFORNECEDOR = :Rep and "
                                 "c.CODIGOVENDEDOR = :Ven and coalesce(c.BORDERO, 0) <> 3 order by c.DATAPEDIDO, c.PEDIDO"));
        o.bindValue(QStringLiteral(":Ini"), q.from);
        o.bindValue(QStringLiteral(":Fin"), q.to);
        o.bindValue(QStringLiteral(":Rep"), 3);
        o.bindValue(QStringLiteral(":Ven"), 3);
        o.exec();
        rows = kqbench::drain(o, 24, orders);
        QSqlQuery r(b.dm.db(DbId::Trans));
        r.setForwardOnly(true);
        r.prepare(QStringLiteral("select CODIGO, NOME, NOMEFANTASIA from REPRES where CODIGO = :Codigo"));
        r.bindValue(QStringLiteral(":Codigo"), 3);
        r.exec();
        kqbench::drain(r, 3, companies);
    }
    state.counters["rows"] = double(rows);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_Reports_ConfirmedOrders_BareSelect)->Unit(benchmark::kMillisecond);

static void BM_Reports_ProductsSold_1000(benchmark::State& state)
{
    ReportsBench& b = reportsBench();
    reports::ReportRequest q = yearRequest();
    q.marked = markedOrders();
    size_t rows = 0;
    for (auto _ : state) {
        reports::ReportRun run(b.dm, q);
        rows = reports::productsSold::gather(run).rows.rows.size();
    }
    state.counters["rows"] = double(rows);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_Reports_ProductsSold_1000)->Unit(benchmark::kMillisecond);

// The baseline: the items of the 1 000 orders summed per product by the engine, in the same
// slices of 500 numbers, into vectors of their values.
static void BM_Reports_ProductsSold_BareGroupedSelect(benchmark::State& state)
{
    ReportsBench& b = reportsBench();
    const QList<int> orders = markedOrders();
    size_t rows = 0;
    for (auto _ : state) {
        std::vector<QVariantList> sums;
        for (int first = 0; first < orders.size(); first += 500) {
            QStringList names;
            for (int i = first; i < first + 500; ++i)
                names << QStringLiteral(":P%1").arg(i - first);
            QSqlQuery s(b.dm.db(DbId::Main));
            s.setForwardOnly(true);
            s.prepare(QStringLiteral("select PRODUTO, sum(QTDTOTAL) from IMPPED where PEDIDO in (%1) group by PRODUTO")
                          .arg(names.join(QStringLiteral(", "))));
            for (int i = first; i < first + 500; ++i)
                s.bindValue(names.at(i - first), orders.at(i));
            s.exec();
            kqbench::drain(s, 2, sums);
        }
        rows = sums.size();
    }
    state.counters["rows"] = double(rows);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_Reports_ProductsSold_BareGroupedSelect)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool reportsCompared =
    kqbench::compare("BM_Reports_ConfirmedOrders_Year", {"BM_Reports_ConfirmedOrders_BareSelect"})
    && kqbench::compare("BM_Reports_ProductsSold_1000", {"BM_Reports_ProductsSold_BareGroupedSelect"});
