// The commission reports over 100 000 orders of a year, 1 000 000 items, 200 000 commission
// movements and 150 000 invoices, 200 companies of which a fifth pay no rate (their products'
// rates decide): the seller's statement, the forecast and the comparison of commission received
// and paid, each beside the bare grouped query over the same rows; and each window run as a user
// runs it, beside bare statements written for the benchmark that read the rows it lists with
// their names. KQ_BENCH_COMMISSION_SCALE (a fraction, 1 by default) shrinks every volume alike.
#include "bench/bench_report_window.h"
#include "bench/bench_support.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "reports/commissions/commission_comparison.h"
#include "reports/commissions/commission_forecast.h"
#include "reports/commissions/commission_statement.h"
#include "reports/commissions/commission_comparison_131.h"
#include "reports/commissions/commission_forecast_063.h"
#include "reports/commissions/seller_commission_078.h"

#include <stdexcept>
#include <benchmark/benchmark.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

double scale()
{
    bool ok = false;
    const double s = qEnvironmentVariable("KQ_BENCH_COMMISSION_SCALE").toDouble(&ok);
    return ok && s > 0 ? s : 1.0;
}
int scaled(int n) { return std::max(1, int(n * scale())); }

constexpr int kCompanies = 200, kSellers = 50, kCustomers = 5000, kProductsPerCompany = 50;
const QDate kYearStart(2025, 1, 1), kYearEnd(2025, 12, 31);

void run(QSqlQuery& q)
{
    if (!q.exec())
        throw std::runtime_error(QString::asprintf("seed: %s", qPrintable(q.lastError().text())).toStdString());
}

struct CommissionDb : kqbench::InstalledSetUp {
    int orders = scaled(100000), items = 10, movements = scaled(200000), invoices = scaled(150000);
    kqbench::ProgramModule program{*dm};
    CommissionDb()
    {
        const QSqlDatabase trans = dm->db(DbId::Trans), main = dm->db(DbId::Main);
        {
            TxGuard tx(trans);
            QSqlQuery c(tx.db());
            c.prepare(QStringLiteral("insert into REPRES (CODIGO, NOME, NOMEFANTASIA, PERCENTUALCOMISSAO, COMIPI) values (:C, :N, :N, :R, :I)"));
            for (int i = 1; i <= kCompanies; ++i) {
                c.bindValue(QStringLiteral(":C"), i);
                c.bindValue(QStringLiteral(":N"), QStringLiteral("REPRESENTADA %1").arg(i));
                c.bindValue(QStringLiteral(":R"), i % 5 == 0 ? 0.0 : 5.0 + i % 7);
                c.bindValue(QStringLiteral(":I"), i % 2);
                run(c);
            }
            QSqlQuery s(tx.db());
            s.prepare(QStringLiteral("insert into VENDEDOR (CODIGO, NOME, EMAIL, COMISSAO) values (:C, :N, 'v@a.com', 30)"));
            for (int i = 1; i <= kSellers; ++i) {
                s.bindValue(QStringLiteral(":C"), i);
                s.bindValue(QStringLiteral(":N"), QStringLiteral("VENDEDOR %1").arg(i));
                run(s);
            }
            QSqlQuery p(tx.db());
            p.prepare(QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, PERCOM) values (:L, 1, :S, :F, 8)"));
            for (int i = 1; i <= kCompanies; ++i)
                for (int k = 1; k <= kProductsPerCompany; ++k) {
                    p.bindValue(QStringLiteral(":L"), i);
                    p.bindValue(QStringLiteral(":S"), k);
                    p.bindValue(QStringLiteral(":F"), QStringLiteral("REF-%1").arg(k));
                    run(p);
                }
            QSqlQuery n(tx.db());
            n.prepare(QStringLiteral("insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, COMISSAODIGITADA, DATAFATURAMENTO, CODCLI)"
                                     " values (:R, :N, :P, 500, '2025-03-01', :C, '2025-03-05', 1)"));
            for (int i = 1; i <= invoices; ++i) {
                const int pedido = 1 + (i - 1) % orders;
                n.bindValue(QStringLiteral(":R"), 1 + pedido % kCompanies);
                n.bindValue(QStringLiteral(":N"), QStringLiteral("NF%1").arg(i));
                n.bindValue(QStringLiteral(":P"), pedido);
                n.bindValue(QStringLiteral(":C"), i % 3 == 0 ? 25.0 : 0.0);
                run(n);
            }
            tx.commit();
        }
        TxGuard tx(main);
        QSqlQuery c(tx.db());
        c.prepare(QStringLiteral("insert into CLIENTE (CODIGO, NOME, NOMEFAN, CIDADE) values (:C, :N, :N, 'SAO PAULO')"));
        for (int i = 1; i <= kCustomers; ++i) {
            c.bindValue(QStringLiteral(":C"), i);
            c.bindValue(QStringLiteral(":N"), QStringLiteral("CLIENTE %1 LTDA").arg(i));
            run(c);
        }
        QSqlQuery o(tx.db());
        o.prepare(QStringLiteral("insert into CAPPED (PEDIDO, DATAPEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, CODIGOVENDEDOR, VALORPEDIDO,"
                                 " TOTIPI, TOTSUBTRI, SALDOPEDIDO, PERCOMREP, PERCOMVEN, LANCADO, BORDERO, ORDCOM)"
                                 " values (:P, :D, :Cli, :Rep, :Ven, 1100, 100, 0, 400, 0, 0, 1, 2, 'OC')"));
        QSqlQuery it(tx.db());
        it.prepare(QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL,"
                                  " PRECOTOTAL, VALORDIGITADO, IPIPER, SUBTRI) values (:P, :F, 1, 1, '.', :S, :S, :Pr, 2, 110, 55, 10, 0)"));
        for (int p = 1; p <= orders; ++p) {
            const int company = 1 + p % kCompanies;
            o.bindValue(QStringLiteral(":P"), p);
            o.bindValue(QStringLiteral(":D"), kYearStart.addDays(p % 365));
            o.bindValue(QStringLiteral(":Cli"), 1 + p % kCustomers);
            o.bindValue(QStringLiteral(":Rep"), company);
            o.bindValue(QStringLiteral(":Ven"), 1 + p % kSellers);
            run(o);
            for (int s = 1; s <= items; ++s) {
                it.bindValue(QStringLiteral(":P"), p);
                it.bindValue(QStringLiteral(":F"), company);
                it.bindValue(QStringLiteral(":S"), s);
                it.bindValue(QStringLiteral(":Pr"), QStringLiteral("REF-%1").arg(1 + (p + s) % kProductsPerCompany));
                run(it);
            }
        }
        QSqlQuery m(tx.db());
        m.prepare(QStringLiteral("insert into COMVEN (PEDIDO, SEQ, DATAMOVIMENTO, CODIGOCLIENTE, CODIGOVENDEDOR, PERREP, PERVEN,"
                                 " CODIGOREPRESENTADA, VALORENTREGUE, COMISSAOPEDIDO, COMISSAOVENDEDOR, NF, ID)"
                                 " values (:P, :S, :D, :Cli, :Ven, 5, 30, :Rep, 500, 25, 7.5, :N, :Id)"));
        for (int i = 1; i <= movements; ++i) {
            const int pedido = 1 + (i - 1) % orders;
            m.bindValue(QStringLiteral(":P"), pedido);
            m.bindValue(QStringLiteral(":S"), 1 + (i - 1) / orders);
            m.bindValue(QStringLiteral(":D"), kYearStart.addDays((pedido + 20) % 365));
            m.bindValue(QStringLiteral(":Cli"), 1 + pedido % kCustomers);
            m.bindValue(QStringLiteral(":Ven"), 1 + pedido % kSellers);
            m.bindValue(QStringLiteral(":Rep"), 1 + pedido % kCompanies);
            m.bindValue(QStringLiteral(":N"), i % 10 == 0 ? QStringLiteral("T%1**").arg(i) : QStringLiteral("NF%1").arg(i));
            m.bindValue(QStringLiteral(":Id"), i);
            run(m);
        }
        tx.commit();
    }

    // The bare grouped read the reports stand beside: one statement, fetched forward only.
    double bare(const QString& sql)
    {
        QSqlQuery q(dm->db(DbId::Main));
        q.setForwardOnly(true);
        q.prepare(sql);
        q.bindValue(QStringLiteral(":De"), kYearStart);
        q.bindValue(QStringLiteral(":Ate"), kYearEnd);
        if (!q.exec())
            throw std::runtime_error(QString::asprintf("bare: %s", qPrintable(q.lastError().text())).toStdString());
        double sum = 0;
        while (q.next())
            sum += q.value(1).toDouble();
        return sum;
    }
};
CommissionDb& commissionDb() { return kqbench::soleSetUp<CommissionDb>(); }

} // namespace

static void BM_CommissionStatement078(benchmark::State& state)
{
    CommissionDb& db = commissionDb();
    kqbench::resetPeakRss();
    size_t rows = 0;
    for (auto _ : state) {
        const auto r = CommissionStatement(*db.dm).run({kYearStart, kYearEnd});
        rows = size_t(r.rows.size());
        benchmark::DoNotOptimize(r.figures.c);
    }
    state.counters["rows"] = double(rows);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_CommissionStatement078)->Unit(benchmark::kMillisecond);

static void BM_CommissionStatementBare(benchmark::State& state)
{
    CommissionDb& db = commissionDb();
    for (auto _ : state)
        benchmark::DoNotOptimize(db.bare(QStringLiteral(
            "select C.CODIGOFORNECEDOR, sum(V.COMISSAOVENDEDOR) from COMVEN V join CAPPED C on C.PEDIDO = V.PEDIDO"
            " join CLIENTE L on L.CODIGO = C.CODIGOCLIENTE where V.DATAMOVIMENTO between :De and :Ate group by C.CODIGOFORNECEDOR")));
}
KQ_BENCHMARK(BM_CommissionStatementBare)->Unit(benchmark::kMillisecond);

static void BM_CommissionForecast063(benchmark::State& state)
{
    CommissionDb& db = commissionDb();
    kqbench::resetPeakRss();
    size_t rows = 0;
    for (auto _ : state) {
        const auto r = CommissionForecast(*db.dm).run({kYearStart, kYearEnd});
        rows = size_t(r.rows.size());
        benchmark::DoNotOptimize(r.totalComissao);
    }
    state.counters["rows"] = double(rows);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_CommissionForecast063)->Unit(benchmark::kMillisecond);

static void BM_CommissionForecastBare(benchmark::State& state)
{
    CommissionDb& db = commissionDb();
    for (auto _ : state)
        benchmark::DoNotOptimize(db.bare(QStringLiteral(
            "select C.CODIGOFORNECEDOR, sum(I.PRECOTOTAL) from IMPPED I join CAPPED C on C.PEDIDO = I.PEDIDO"
            " where C.DATAPEDIDO between :De and :Ate group by C.CODIGOFORNECEDOR")));
}
KQ_BENCHMARK(BM_CommissionForecastBare)->Unit(benchmark::kMillisecond);

static void BM_CommissionComparison131(benchmark::State& state)
{
    CommissionDb& db = commissionDb();
    kqbench::resetPeakRss();
    size_t rows = 0;
    for (auto _ : state) {
        const auto r = CommissionComparison(*db.dm).run({kYearStart, kYearEnd});
        rows = size_t(r.rows.size());
        benchmark::DoNotOptimize(r.received);
    }
    state.counters["rows"] = double(rows);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_CommissionComparison131)->Unit(benchmark::kMillisecond);

static void BM_CommissionComparisonBare(benchmark::State& state)
{
    CommissionDb& db = commissionDb();
    for (auto _ : state)
        benchmark::DoNotOptimize(db.bare(QStringLiteral(
            "select V.CODIGOCLIENTE, sum(V.COMISSAOPEDIDO - V.COMISSAOVENDEDOR) from COMVEN V join CAPPED C on C.PEDIDO = V.PEDIDO"
            " join CLIENTE L on L.CODIGO = V.CODIGOCLIENTE where V.DATAMOVIMENTO between :De and :Ate group by V.CODIGOCLIENTE")));
}
KQ_BENCHMARK(BM_CommissionComparisonBare)->Unit(benchmark::kMillisecond);

namespace {
// The bare reads of a window baseline, each drained into vectors: the rows it counts are the
// first statement's.
void bareRows(benchmark::State& state, std::initializer_list<std::pair<DbId, QString>> statements)
{
    CommissionDb& db = commissionDb();
    const kqbench::CasePeak peak;
    size_t rows = 0;
    for (auto _ : state) {
        rows = 0;
        bool first = true;
        for (const auto& [id, sql] : statements) {
            QSqlQuery q(db.dm->db(id));
            q.setForwardOnly(true);
            q.prepare(sql);
            if (sql.contains(QLatin1String(":De")))
                q.bindValue(QStringLiteral(":De"), kYearStart);
            if (sql.contains(QLatin1String(":Ate")))
                q.bindValue(QStringLiteral(":Ate"), kYearEnd);
            if (!q.exec())
                throw std::runtime_error(QString::asprintf("bare: %s", qPrintable(q.lastError().text())).toStdString());
            std::vector<QVariantList> out;
            const size_t n = kqbench::drain(q, q.record().count(), out);
            if (first)
                rows = n;
            first = false;
        }
    }
    state.counters["rows"] = double(rows);
    peak.report(state);
}

const QString kMovementRows = QStringLiteral(
    "select V.PEDIDO, V.SEQ, V.DATAMOVIMENTO, V.NF, V.VALORENTREGUE, V.COMISSAOPEDIDO, V.COMISSAOVENDEDOR, V.PERREP, V.PERVEN,"
    " C.CODIGOFORNECEDOR, C.CODIGOVENDEDOR, C.DATAPEDIDO, C.VALORPEDIDO, L.NOME, L.CIDADE from COMVEN V"
    " join CAPPED C on C.PEDIDO = V.PEDIDO join CLIENTE L on L.CODIGO = V.CODIGOCLIENTE"
    " where V.DATAMOVIMENTO between :De and :Ate");
} // namespace

// The baselines of the windows: the movements of the year with their orders and customers, and
// the companies' and sellers' names.
static void BM_CommissionWindowBare_Movements(benchmark::State& state)
{
    bareRows(state, {{DbId::Main, kMovementRows},
                     {DbId::Trans, QStringLiteral("select CODIGO, NOME, PERCENTUALCOMISSAO, COMIPI from REPRES")},
                     {DbId::Trans, QStringLiteral("select CODIGO, NOME, COMISSAO from VENDEDOR")}});
}
KQ_BENCHMARK(BM_CommissionWindowBare_Movements)->Unit(benchmark::kMillisecond);

// The orders of the year with their customers, the invoices' typed commissions summed per order,
// the items of the companies without a rate (every fifth, as seeded) summed per order and
// product, and the products' rates and the companies'.
static void BM_CommissionWindowBare_Forecast(benchmark::State& state)
{
    bareRows(state,
             {{DbId::Main, QStringLiteral("select C.PEDIDO, C.DATAPEDIDO, C.CODIGOFORNECEDOR, C.CODIGOVENDEDOR, C.VALORPEDIDO,"
                                          " C.TOTIPI, C.TOTSUBTRI, C.SALDOPEDIDO, C.PERCOMREP, C.PERCOMVEN, L.NOME from CAPPED C"
                                          " join CLIENTE L on L.CODIGO = C.CODIGOCLIENTE where C.DATAPEDIDO between :De and :Ate")},
              {DbId::Trans, QStringLiteral("select PEDIDO, sum(COMISSAODIGITADA), count(*) from NFPED group by PEDIDO")},
              {DbId::Main, QStringLiteral("select I.PEDIDO, I.PRODUTO, sum(I.PRECOTOTAL), sum(I.VALORDIGITADO), max(I.IPIPER)"
                                          " from IMPPED I join CAPPED C on C.PEDIDO = I.PEDIDO where C.DATAPEDIDO between :De"
                                          " and :Ate and mod(C.CODIGOFORNECEDOR, 5) = 0 group by 1, 2")},
              {DbId::Trans, QStringLiteral("select COD_LINHA, COD_DA_FABRICA, PERCOM from PRODUTO")},
              {DbId::Trans, QStringLiteral("select CODIGO, NOME, PERCENTUALCOMISSAO, COMIPI from REPRES")}});
}
KQ_BENCHMARK(BM_CommissionWindowBare_Forecast)->Unit(benchmark::kMillisecond);

namespace {
template <class Window>
std::function<void(benchmark::State&)> commissionWindow()
{
    return [](benchmark::State& s) {
        commissionDb();
        kqbench::runWindow<Window>(s, [](Window& w) {
            w.DatPedIni->setText(kYearStart.toString(QStringLiteral("dd/MM/yyyy")));
            w.DatPedFin->setText(kYearEnd.toString(QStringLiteral("dd/MM/yyyy")));
        });
    };
}

[[maybe_unused]] const bool commissionWindows = kqbench::windowTable(
    "BM_Commission_Window",
    {{"078", commissionWindow<TRepForDet078>(), "BM_CommissionWindowBare_Movements"},
     {"063", commissionWindow<TRepForDet063>(), "BM_CommissionWindowBare_Forecast"},
     {"131", commissionWindow<TRepForDet131>(), "BM_CommissionWindowBare_Movements"}});
} // namespace

static const bool compared = kqbench::compare("BM_CommissionStatement078", {"BM_CommissionStatementBare"}) &&
                             kqbench::compare("BM_CommissionForecast063", {"BM_CommissionForecastBare"}) &&
                             kqbench::compare("BM_CommissionComparison131", {"BM_CommissionComparisonBare"});
