// The yearly follow-ups over one year of 20 000 orders, 100 000 items and 30 000 invoices: by
// region, by customer counting the pieces of a class, by product and by company on the
// invoices, each beside the bare grouped select its figures come from.
#include "bench/bench_support.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "reports/frame/report_run.h"
#include "reports/yearly/yearly_gather.h"

#include <benchmark/benchmark.h>

#include <QSqlError>
#include <QSqlQuery>
#include <vector>

namespace {

constexpr int kYearOrders = 20000;
constexpr int kYearItemsPerOrder = 5;
constexpr int kYearInvoices = 30000;
const QDate kYearFirstDay(2025, 1, 1);

QDate yearOrderDate(int pedido) { return kYearFirstDay.addDays(qint64(pedido - 1) * 365 / kYearOrders); }

struct YearlyBench : kqbench::ProgramSetUp {
    YearlyBench() : ProgramSetUp(true)
    {
        QSqlDatabase trans = dm.db(DbId::Trans);
        for (int c = 1; c <= 20; ++c)
            Sql::exec(trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (:C, :N)"),
                      {{QStringLiteral("C"), c}, {QStringLiteral("N"), QStringLiteral("FABRICA %1").arg(c)}});
        for (int r = 1; r <= 30; ++r)
            Sql::exec(trans, QStringLiteral("insert into REGIAO (CODIGO, DESCRICAO) values (:C, :N)"),
                      {{QStringLiteral("C"), r}, {QStringLiteral("N"), QStringLiteral("REGIAO %1").arg(r)}});
        QSqlDatabase main = dm.db(DbId::Main);
        {
            TxGuard tx(main);
            QSqlQuery c(main);
            c.prepare(QStringLiteral("insert into CLIENTE (Codigo, Nome, Uf, CodigoRegiao, CodGru) values (:C, :N, 'SP', :R, :G)"));
            for (int i = 1; i <= 2000; ++i) {
                c.bindValue(QStringLiteral(":C"), i);
                c.bindValue(QStringLiteral(":N"), QStringLiteral("CLIENTE %1").arg(i));
                c.bindValue(QStringLiteral(":R"), 1 + i % 30);
                c.bindValue(QStringLiteral(":G"), i % 7 == 0 ? QVariant(1 + i % 5) : QVariant());
                c.exec();
            }
            QSqlQuery o(main);
            o.prepare(QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, CODIGOVENDEDOR, DATAPEDIDO,"
                                     " VALORPEDIDO, TOTIPI, TOTSUBTRI, QTDTOTAL, BORDERO, COLECAO)"
                                     " values (:P, :R, :C, :V, :D, :Val, 50, 10, :Q, :B, 'VERAO')"));
            QSqlQuery it(main);
            it.prepare(QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO,"
                                      " DESCRICAO, QTDTOTAL, PRECOTOTAL) values (:P, :R, :Cl, :S, '.', :S, :S, :Pr, :De, 2.5, 25)"));
            for (int p = 1; p <= kYearOrders; ++p) {
                o.bindValue(QStringLiteral(":P"), p);
                o.bindValue(QStringLiteral(":R"), 1 + p % 20);
                o.bindValue(QStringLiteral(":C"), 1 + p % 2000);
                o.bindValue(QStringLiteral(":V"), 1 + p % 10);
                o.bindValue(QStringLiteral(":D"), yearOrderDate(p));
                o.bindValue(QStringLiteral(":Val"), 1000 + p % 97);
                o.bindValue(QStringLiteral(":Q"), 10.5 + p % 3);
                o.bindValue(QStringLiteral(":B"), p % 4);
                if (!o.exec())
                    qFatal("bench: cannot insert orders: %s", qPrintable(o.lastError().text()));
                for (int i = 1; i <= kYearItemsPerOrder; ++i) {
                    const int product = (p * 7 + i * 13) % 3000;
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
        TxGuard tx(trans);
        QSqlQuery n(trans);
        n.prepare(QStringLiteral("insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, DATAFATURAMENTO, COMISSAODIGITADA, CODCLI)"
                                 " values (:R, :Nf, :P, 500, :D, :D, 0, 1)"));
        for (int i = 1; i <= kYearInvoices; ++i) {
            const int pedido = 1 + (i * 2) % kYearOrders;
            n.bindValue(QStringLiteral(":R"), 1 + pedido % 20);
            n.bindValue(QStringLiteral(":Nf"), QStringLiteral("NF%1").arg(i));
            n.bindValue(QStringLiteral(":P"), pedido);
            n.bindValue(QStringLiteral(":D"), yearOrderDate(pedido).addDays(i % 20 > 17 ? 0 : i % 20));
            if (!n.exec())
                qFatal("bench: cannot insert invoices: %s", qPrintable(n.lastError().text()));
        }
        tx.commit();
    }
};

YearlyBench& yearlyBench() { return kqbench::soleSetUp<YearlyBench>(); }

reports::ReportRequest year(std::initializer_list<std::pair<const char*, QVariant>> options = {})
{
    reports::ReportRequest q;
    q.from = kYearFirstDay;
    q.to = QDate(2025, 12, 31);
    q.fromText = QStringLiteral("01/01/2025");
    q.toText = QStringLiteral("31/12/2025");
    for (const auto& [name, value] : options)
        q.options.insert(QLatin1String(name), value);
    return q;
}

template <typename Gather>
void runYearly(benchmark::State& state, const reports::ReportRequest& q, Gather gather)
{
    YearlyBench& b = yearlyBench();
    size_t rows = 0;
    for (auto _ : state) {
        reports::ReportRun run(b.dm, q);
        rows = gather(run).rows.rows.size();
    }
    state.counters["rows"] = double(rows);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}

void runBare(benchmark::State& state, DbId db, const QString& sql, int columns)
{
    YearlyBench& b = yearlyBench();
    size_t rows = 0;
    for (auto _ : state) {
        std::vector<QVariantList> out;
        QSqlQuery q(b.dm.db(db));
        q.setForwardOnly(true);
        q.prepare(sql);
        q.bindValue(QStringLiteral(":Ini"), kYearFirstDay);
        q.bindValue(QStringLiteral(":Fin"), QDate(2025, 12, 31));
        q.exec();
        rows = kqbench::drain(q, columns, out);
    }
    state.counters["rows"] = double(rows);
}

} // namespace

static void BM_Yearly_Regions157(benchmark::State& state)
{
    runYearly(state, year({{"SemIpiSt", true}}),
              [](reports::ReportRun& r) { return reports::yearly::gatherByHeader(r, reports::yearly::HeaderKey::Region); });
}
KQ_BENCHMARK(BM_Yearly_Regions157)->Unit(benchmark::kMillisecond);

static void BM_Yearly_Regions157_BareGrouped(benchmark::State& state)
{
    runBare(state, DbId::Main,
            QStringLiteral("select extract(month from c.DATAPEDIDO), c.CODIGOCLIENTE, sum(c.VALORPEDIDO - c.TOTIPI - c.TOTSUBTRI),"
                           " sum(c.QTDTOTAL) from CAPPED c where c.DATAPEDIDO between :Ini and :Fin and (c.BORDERO <= 2 or"
                           " c.BORDERO is null) group by extract(month from c.DATAPEDIDO), c.CODIGOCLIENTE"),
            4);
}
KQ_BENCHMARK(BM_Yearly_Regions157_BareGrouped)->Unit(benchmark::kMillisecond);

static void BM_Yearly_CustomersClass130(benchmark::State& state)
{
    reports::ReportRequest q = year({{"Agr", true}});
    q.filters.insert(QStringLiteral("productClass"), {7, {}, QStringLiteral("CLASSE 7")});
    runYearly(state, q, [](reports::ReportRun& r) { return reports::yearly::gatherByCustomer(r); });
}
KQ_BENCHMARK(BM_Yearly_CustomersClass130)->Unit(benchmark::kMillisecond);

static void BM_Yearly_CustomersClass130_BareGrouped(benchmark::State& state)
{
    runBare(state, DbId::Main,
            QStringLiteral("select c.PEDIDO, sum(i.QTDTOTAL) from IMPPED i join CAPPED c on c.PEDIDO = i.PEDIDO"
                           " where c.DATAPEDIDO between :Ini and :Fin and (c.BORDERO <= 2 or c.BORDERO is null) and i.CLASSE = 7"
                           " group by c.PEDIDO"),
            2);
}
KQ_BENCHMARK(BM_Yearly_CustomersClass130_BareGrouped)->Unit(benchmark::kMillisecond);

static void BM_Yearly_Products097(benchmark::State& state)
{
    runYearly(state, year(), [](reports::ReportRun& r) { return reports::yearly::gatherByProduct(r); });
}
KQ_BENCHMARK(BM_Yearly_Products097)->Unit(benchmark::kMillisecond);

static void BM_Yearly_Products097_BareGrouped(benchmark::State& state)
{
    runBare(state, DbId::Main,
            QStringLiteral("select i.PRODUTO, extract(month from c.DATAPEDIDO), sum(i.PRECOTOTAL), sum(i.QTDTOTAL)"
                           " from CAPPED c join IMPPED i on i.PEDIDO = c.PEDIDO where c.DATAPEDIDO between :Ini and :Fin"
                           " group by i.PRODUTO, extract(month from c.DATAPEDIDO)"),
            4);
}
KQ_BENCHMARK(BM_Yearly_Products097_BareGrouped)->Unit(benchmark::kMillisecond);

static void BM_Yearly_CompanyInvoices124(benchmark::State& state)
{
    runYearly(state, year({{"PorVaFat", true}}), [](reports::ReportRun& r) { return reports::yearly::gatherByInvoice(r); });
}
KQ_BENCHMARK(BM_Yearly_CompanyInvoices124)->Unit(benchmark::kMillisecond);

static void BM_Yearly_CompanyInvoices124_BareGrouped(benchmark::State& state)
{
    runBare(state, DbId::Trans,
            QStringLiteral("select n.PEDIDO, extract(month from n.DATAFATURAMENTO), sum(n.VALOR), count(*) from NFPED n"
                           " where n.DATAFATURAMENTO between :Ini and :Fin group by n.PEDIDO, extract(month from n.DATAFATURAMENTO)"),
            4);
}
KQ_BENCHMARK(BM_Yearly_CompanyInvoices124_BareGrouped)->Unit(benchmark::kMillisecond);

namespace {
[[maybe_unused]] const bool yearlyCompared =
    kqbench::compare("BM_Yearly_Regions157", {"BM_Yearly_Regions157_BareGrouped"})
    && kqbench::compare("BM_Yearly_CustomersClass130", {"BM_Yearly_CustomersClass130_BareGrouped"})
    && kqbench::compare("BM_Yearly_Products097", {"BM_Yearly_Products097_BareGrouped"})
    && kqbench::compare("BM_Yearly_CompanyInvoices124", {"BM_Yearly_CompanyInvoices124_BareGrouped"});
} // namespace
