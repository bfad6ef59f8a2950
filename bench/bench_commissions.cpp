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
#include "reports/commissions/column_values.h"
#include "reports/commissions/commission_comparison_131.h"
#include "reports/commissions/commission_forecast_063.h"
#include "reports/commissions/seller_commission_078.h"

#include <stdexcept>
#include <benchmark/benchmark.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QHash>
#include <QSqlRecord>
#include <algorithm>
#include <vector>

namespace {

// Scale factor from the environment. An unset, unparsable, zero or negative value gives 1.0; with
// 0.01 the seed shrinks to 1,000 orders, 2,000 movements and 1,500 invoices. It is read again on
// each call.
double scale()
{
    bool ok = false;
    const double s = qEnvironmentVariable("KQ_BENCH_COMMISSION_SCALE").toDouble(&ok);
    return ok && s > 0 ? s : 1.0;
}
// Truncates, but never below 1. The seed divides by the order count and takes remainders with it,
// so a tiny scale that rounded to 0 would end in a division by zero.
int scaled(int n) { return std::max(1, int(n * scale())); }

// These counts stay fixed whatever the scale. The seed derives its keys as 1 + n % count, so every
// company, seller, customer and product it refers to has a row.
constexpr int kCompanies = 200, kSellers = 50, kCustomers = 5000, kProductsPerCompany = 50;
// Both ends count, as the statements use "between". 2025 has 365 days, so an offset of n % 365
// from the start always stays inside the period.
const QDate kYearStart(2025, 1, 1), kYearEnd(2025, 12, 31);

// Runs one prepared insert and turns a failure into an exception with the driver's text, so a
// half-seeded database is not measured as if it were complete.
void run(QSqlQuery& q)
{
    if (!q.exec())
        throw std::runtime_error(QString::asprintf("seed: %s", qPrintable(q.lastError().text())).toStdString());
}

// Seeds the rows once, every value derived from a row number, so runs at one scale see the same
// data. The company, seller and customer of an order are worked out from its number by the same
// formulas in orders, items, invoices and movements; a formula changed in one place must change in
// the others. Order 250 belongs to company 51, seller 1 and customer 251 everywhere.
struct CommissionDb : kqbench::InstalledSetUp {
    // `items` is a count per order and is not scaled itself: the item total shrinks with the
    // orders. At full scale an order has two movements, and the first half of the orders have two
    // invoices, the rest one.
    int orders = scaled(100000), items = 10, movements = scaled(200000), invoices = scaled(150000);
    // Built from the base class's `dm`, which exists before the members do, and kept as a member
    // so that it lives as long as the seeded data.
    kqbench::ProgramModule program{*dm};
    CommissionDb()
    {
        // Companies, sellers, products and invoices go to Trans; customers, orders, items and
        // movements go to Main. The bare reads further down follow the same split and match rows
        // of the two in memory.
        const QSqlDatabase trans = dm->db(DbId::Trans), main = dm->db(DbId::Main);
        {
            // One transaction for all of Trans, in a block of its own so that its guard and
            // queries are gone before the one for Main begins.
            TxGuard tx(trans);
            QSqlQuery c(tx.db());
            // `:N` stands twice in the statement and is bound once: Qt gives a repeated named
            // placeholder the same value in each place.
            c.prepare(QStringLiteral("insert into REPRES (CODIGO, NOME, NOMEFANTASIA, PERCENTUALCOMISSAO, COMIPI) values (:C, :N, :N, :R, :I)"));
            for (int i = 1; i <= kCompanies; ++i) {
                c.bindValue(QStringLiteral(":C"), i);
                c.bindValue(QStringLiteral(":N"), QStringLiteral("REPRESENTADA %1").arg(i));
                // Every fifth company has no rate, the others 5 to 11: company 5 gets 0, company 8
                // gets 6. The bare forecast picks out the companies without a rate with
                // mod(CODIGOFORNECEDOR, 5) = 0, so the two must change together.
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
            // Each company gets the codes REF-1 to REF-50, each once and at rate 8. The item rows
            // build their codes with the same text, and the lookup by company and code depends on
            // it.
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
                // Invoices go round the orders in turn: at full scale invoice 100,001 is back at
                // order 1. Movements use the same formula, so invoice i and movement i always
                // belong to the same order.
                const int pedido = 1 + (i - 1) % orders;
                n.bindValue(QStringLiteral(":R"), 1 + pedido % kCompanies);
                n.bindValue(QStringLiteral(":N"), QStringLiteral("NF%1").arg(i));
                n.bindValue(QStringLiteral(":P"), pedido);
                // Every third invoice carries a typed commission of 25, the others 0. The zero
                // ones still mark their order as invoiced in the bare forecast.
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
        // The amounts agree with the item rows below: ten items of 110 make the 1100 of the order,
        // and 1100 less 100 of TOTIPI leaves 1000. PERCOMREP is 0 on every order, so no order
        // brings a company rate of its own.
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
                // Ten consecutive codes, wrapping after 50, so no product repeats within an order.
                // Order 48 starts at REF-50 and goes on with REF-1.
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
            // The round the movement belongs to, which keeps PEDIDO and SEQ distinct together: at
            // full scale movement 1 is order 1, SEQ 1, and movement 100,001 is order 1, SEQ 2.
            m.bindValue(QStringLiteral(":S"), 1 + (i - 1) / orders);
            // Twenty days on from the order's date, wrapped within the year so that every movement
            // falls in the measured period.
            m.bindValue(QStringLiteral(":D"), kYearStart.addDays((pedido + 20) % 365));
            m.bindValue(QStringLiteral(":Cli"), 1 + pedido % kCustomers);
            m.bindValue(QStringLiteral(":Ven"), 1 + pedido % kSellers);
            m.bindValue(QStringLiteral(":Rep"), 1 + pedido % kCompanies);
            // Movement i names invoice i, except that every tenth gets a number no invoice has.
            // Typed commissions sit on multiples of 3, so those on multiples of 30 are left
            // without a movement: invoice 33 is booked, invoice 30 is not. At full scale that
            // leaves 5,000 invoices of 25 for the forecast to add.
            m.bindValue(QStringLiteral(":N"), i % 10 == 0 ? QStringLiteral("T%1**").arg(i) : QStringLiteral("NF%1").arg(i));
            m.bindValue(QStringLiteral(":Id"), i);
            run(m);
        }
        tx.commit();
    }

    // A read of the year, forward only, its period bound where it names one.
    QSqlQuery yearRead(DbId id, const QString& sql)
    {
        return kqbench::read(dm->db(id), sql, {{QStringLiteral(":De"), kYearStart}, {QStringLiteral(":Ate"), kYearEnd}});
    }

    // The bare grouped read the reports stand beside: one statement, fetched forward only.
    double bare(const QString& sql)
    {
        // Reads from Main only, and takes the second column as the figure, so a statement passed
        // here must select its key first and its sum second. The total is returned so that the
        // caller can keep the fetch from being optimised away.
        QSqlQuery q = yearRead(DbId::Main, sql);
        double sum = 0;
        while (q.next())
            sum += q.value(1).toDouble();
        return sum;
    }
};
// Benchmarks call this ahead of their timed loop, so that the seeding, which takes place on first
// use, stays out of the measured time.
CommissionDb& commissionDb() { return kqbench::soleSetUp<CommissionDb>(); }

} // namespace

static void BM_CommissionStatement078(benchmark::State& state)
{
    // The order matters: the data is seeded first and the peak memory reset after it, so that the
    // figure reported is not that of the seeding. The report object is built inside the loop, and
    // its construction is timed with the run.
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

// Adds up the sellers' commission by the order's company. Every movement has a seeded order and
// customer, so the inner joins drop none: at full scale each of the 200 companies has 1,000
// movements of 7.50, which makes 7,500.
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
    // The same order of steps as in the statement's benchmark: seed, reset the peak, then time.
    // `rows` holds the count of the last run, and the total is handed to DoNotOptimize so that the
    // work counts as used.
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

// Sums the item totals by company with no commission worked out, so it stands for the cost of
// reading and grouping alone. At full scale a company has 500 orders of ten items at 110, or
// 550,000.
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
    // Fetched before the peak is taken and the loop begins, so that seeding counts in neither.
    CommissionDb& db = commissionDb();
    const kqbench::CasePeak peak;
    size_t rows = 0;
    for (auto _ : state) {
        rows = 0;
        bool first = true;
        for (const auto& [id, sql] : statements) {
            QSqlQuery q = db.yearRead(id, sql);
            // Belongs to a single statement and is freed before the next one runs, so the rows of
            // two statements are never held together.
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

// Holds :De and :Ate, which yearRead binds. The customer is joined through the movement and not
// the order; in the seeded rows both name the same one.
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
    // The movements must come first, because bareRows reports the row count of the first
    // statement. Names are read by statements of their own, since REPRES and VENDEDOR are in Trans
    // and the movements in Main.
    bareRows(state, {{DbId::Main, kMovementRows},
                     {DbId::Trans, QStringLiteral("select CODIGO, NOME, PERCENTUALCOMISSAO, COMIPI from REPRES")},
                     {DbId::Trans, QStringLiteral("select CODIGO, NOME, COMISSAO from VENDEDOR")}});
}
KQ_BENCHMARK(BM_CommissionWindowBare_Movements)->Unit(benchmark::kMillisecond);

// The forecast of the year's orders: the orders with their customers and company-seller rates,
// the invoices' typed commissions by order and invoice less those a commission movement booked,
// the item lines of the orders of the companies without a rate (every fifth, as seeded), the
// products' rates and the companies' and sellers'; each order's forecast worked out, and the
// totals checked once against the window's.
static void BM_CommissionWindowBare_Forecast(benchmark::State& state)
{
    // Reads each table once into memory and joins there by hash, then passes each order to
    // CommissionForecast::forecast. The rule for one order is thus the report's own, and the
    // comparison is about how the rows are gathered.
    CommissionDb& db = commissionDb();
    const kqbench::CasePeak peak;
    const auto exec = [&](DbId id, const QString& sql) { return db.yearRead(id, sql); };
    struct Figures {
        int rows = 0;
        Money valor, comissao;
    } first;
    // Only the first run's figures are kept, to be compared after the loop, where the check is not
    // timed.
    bool firstRun = true;
    size_t rows = 0;
    for (auto _ : state) {
        struct Company {
            QString nome;
            Money rate;
            // Optional, so that a null COMIPI stays apart from a stored 0.
            std::optional<int> comIpi;
        };
        QHash<int, Company> companies;
        for (QSqlQuery q = exec(DbId::Trans, QStringLiteral("select CODIGO, NOME, PERCENTUALCOMISSAO, COMIPI from REPRES"));
             q.next();)
            companies.insert(q.value(0).toInt(), {q.value(1).toString(), Money::fromVariant(q.value(2)),
                                                  q.value(3).isNull() ? std::nullopt : std::optional<int>(q.value(3).toInt())});
        QHash<int, Money> sellers;
        for (QSqlQuery q = exec(DbId::Trans, QStringLiteral("select CODIGO, COMISSAO from VENDEDOR")); q.next();)
            sellers.insert(q.value(0).toInt(), Money::fromVariant(q.value(1)));
        struct Order {
            ForecastOrder o;
            QString cliente;
        };
        std::vector<Order> orders;
        // Order number to its position in `orders`. Positions are used and not pointers, because
        // the vector moves its elements as it grows.
        QHash<int, size_t> at;
        // Left joins, so an order without a customer or without a rate for its company and seller
        // is still read.
        for (QSqlQuery q = exec(DbId::Main, QStringLiteral("select C.PEDIDO, C.CODIGOFORNECEDOR, C.CODIGOVENDEDOR, C.VALORPEDIDO,"
                                                           " C.TOTIPI, C.TOTSUBTRI, C.SALDOPEDIDO, C.PERCOMREP, C.PERCOMVEN,"
                                                           " C.LANCADO, L.NOME, R.PERCOM, R.CODVEN from CAPPED C"
                                                           " left join CLIENTE L on L.CODIGO = C.CODIGOCLIENTE"
                                                           " left join VENREPCOM R on R.CODVEN = C.CODIGOVENDEDOR"
                                                           " and R.CODREP = C.CODIGOFORNECEDOR"
                                                           " where C.DATAPEDIDO between :De and :Ate"));
             q.next();) {
            Order l;
            ForecastOrder& o = l.o;
            o.pedido = q.value(0).toInt();
            const auto company = companies.constFind(q.value(1).toInt());
            if (company != companies.cend()) {
                o.companyRate = company->rate;
                o.comIpi = company->comIpi;
            }
            o.sellerGeneralRate = sellers.value(q.value(2).toInt());
            o.valorPedido = optionalMoney(q.value(3));
            o.totIpi = optionalMoney(q.value(4));
            o.totSubTri = optionalMoney(q.value(5));
            o.saldoPedido = optionalMoney(q.value(6));
            o.perComRep = Money::fromVariant(q.value(7));
            o.perComVen = Money::fromVariant(q.value(8));
            if (!q.value(9).isNull())
                o.lancado = q.value(9).toInt();
            l.cliente = q.value(10).toString();
            // CODVEN tells whether the join found a VENREPCOM row. Testing PERCOM would not do: a
            // row that exists with a null rate would look like no row at all.
            if (!q.value(12).isNull())
                o.companySellerRate = Money::fromVariant(q.value(11));
            // The size before the push is the position the order is about to take. The number is
            // also read before the move, as `o` refers into `l`.
            at.insert(o.pedido, orders.size());
            orders.push_back(std::move(l));
        }
        // typed commissions by order and invoice; a movement of the same order and invoice booked it
        QHash<QPair<int, QString>, Money> typed;
        for (QSqlQuery q = exec(DbId::Trans, QStringLiteral("select PEDIDO, NF, sum(COMISSAODIGITADA) from NFPED group by 1, 2"));
             q.next();) {
            const auto o = at.constFind(q.value(0).toInt());
            if (o == at.cend())
                continue;
            // Set before the amount is looked at, so an invoice whose typed commission is zero
            // still marks the order. Invoices of orders outside the period were skipped just
            // above.
            orders[*o].o.temNota = true;
            if (const Money c = Money::fromVariant(q.value(2)); !c.isZero())
                typed.insert({q.value(0).toInt(), q.value(1).toString()}, c);
        }
        // Removing a key that is not there does nothing, so all movements can be read without a
        // period. With the seeded rows only the invoices numbered in multiples of 30 remain.
        for (QSqlQuery q = exec(DbId::Main, QStringLiteral("select PEDIDO, NF from COMVEN")); q.next();)
            typed.remove({q.value(0).toInt(), q.value(1).toString()});
        // Each key left here passed the lookup in `at` when it was stored. Without that, value()
        // would return 0 for an unknown order and add the amount to the first one.
        for (auto it = typed.cbegin(); it != typed.cend(); ++it)
            orders[at.value(it.key().first)].o.totalComNasNF += it.value();
        // the products' rates, the first row of a company's code
        QHash<QPair<int, QString>, std::optional<Money>> products;
        for (QSqlQuery q = exec(DbId::Trans, QStringLiteral("select COD_LINHA, COD_DA_FABRICA, PERCOM from PRODUTO"
                                                            " order by COD_LINHA, COD_CLASSE, SEQ_USUARIO"));
             q.next();) {
            const QPair<int, QString> key{q.value(0).toInt(), q.value(1).toString()};
            // Keeps the first row of a repeated code; the statement's order makes that the lowest
            // class, then the lowest sequence. A plain insert would keep the last.
            if (!products.contains(key))
                products.insert(key, optionalMoney(q.value(2)));
        }
        struct Item {
            size_t order;
            int item;
            CommissionArithmetic::ItemLine line;
        };
        std::vector<Item> items;
        // Reads items only where the products' rates decide: at full scale 40 companies with 500
        // orders each, hence 200,000 of the 1,000,000 items. The period is the one used for the
        // orders, so each item finds its order in `at`.
        for (QSqlQuery q = exec(DbId::Main, QStringLiteral("select I.PEDIDO, I.ITEM, I.FORNECEDOR, I.PRODUTO, I.QTDTOTAL,"
                                                           " I.PRECOTOTAL, I.VALORDIGITADO, I.IPIPER, I.SUBTRI from IMPPED I"
                                                           " join CAPPED C on C.PEDIDO = I.PEDIDO where C.DATAPEDIDO between :De"
                                                           " and :Ate and mod(C.CODIGOFORNECEDOR, 5) = 0"
                                                           " and coalesce(C.PERCOMREP, 0) = 0"));
             q.next();) {
            CommissionArithmetic::ItemLine line;
            line.quantity = Money::fromVariant(q.value(4));
            line.precoTotal = Money::fromVariant(q.value(5));
            line.valorDigitado = Money::fromVariant(q.value(6));
            line.ipiPer = optionalMoney(q.value(7));
            line.subTri = optionalMoney(q.value(8));
            // A product found with a null rate gives zero; for a code not found the field keeps
            // its initial value.
            if (const auto p = products.constFind({q.value(2).toInt(), q.value(3).toString()}); p != products.cend())
                line.productPerCom = p->value_or(Money());
            items.push_back({at.value(q.value(0).toInt()), q.value(1).toInt(), std::move(line)});
        }
        // The statement asks for no order, so the lines are sorted by order position and item
        // number before they are handed out, which gives each order its items in ITEM sequence.
        std::sort(items.begin(), items.end(),
                  [](const Item& a, const Item& b) { return a.order != b.order ? a.order < b.order : a.item < b.item; });
        for (Item& i : items)
            orders[i.order].o.items << std::move(i.line);
        Figures f;
        for (const Order& l : orders) {
            // An order with no forecast, or a forecast of zero, counts in neither the rows nor the
            // totals.
            const auto v = CommissionForecast::forecast(l.o);
            if (!v || v->isZero())
                continue;
            ++f.rows;
            // The value needs all three amounts; if one is null the order still counts as a row
            // and adds its commission. A seeded order adds 1100 - 100 - 0 = 1000.
            if (l.o.valorPedido && l.o.totIpi && l.o.totSubTri)
                f.valor += *l.o.valorPedido - *l.o.totIpi - *l.o.totSubTri;
            f.comissao += *v;
        }
        rows = size_t(f.rows);
        if (firstRun)
            first = f;
        firstRun = false;
    }
    // The report run over the same year, outside the timed loop, to show that the bare version
    // arrives at the same result and not merely at a faster one.
    const CommissionForecastResult w = CommissionForecast(*db.dm).run({kYearStart, kYearEnd});
    const auto text = [](int n, Money v, Money c) {
        // Both sides become text with four decimals, so a difference in the row count, the value
        // or the commission shows in one comparison.
        return QStringLiteral("%1 orders, %2, %3").arg(n).arg(v.toString(4, false), c.toString(4, false));
    };
    kqbench::sameFigure(QStringLiteral("the forecast"), text(first.rows, first.valor, first.comissao),
                        text(int(w.rows.size()), w.totalValor, w.totalComissao));
    state.counters["rows"] = double(rows);
    peak.report(state);
}
KQ_BENCHMARK(BM_CommissionWindowBare_Forecast)->Unit(benchmark::kMillisecond);

namespace {
// Wraps the run of one window type so that the table below can hold different windows alike.
// Building the function seeds nothing; that waits until the benchmark runs.
template <class Window>
std::function<void(benchmark::State&)> commissionWindow()
{
    return [](benchmark::State& s) {
        // Called for its effect: the data must be in place before the window opens. Both dates are
        // then entered as text, 01/01/2025 and 31/12/2025.
        commissionDb();
        kqbench::runWindow<Window>(s, [](Window& w) {
            w.setPeriodText(kYearStart.toString(QStringLiteral("dd/MM/yyyy")), kYearEnd.toString(QStringLiteral("dd/MM/yyyy")));
        });
    };
}

// Initialised at program start, which is what registers the three windows; the value itself is not
// read. Two of them share the movements baseline, and the names given must match the benchmark
// functions above.
[[maybe_unused]] const bool commissionWindows = kqbench::windowTable(
    "BM_Commission_Window",
    {{"078", commissionWindow<TRepForDet078>(), "BM_CommissionWindowBare_Movements"},
     {"063", commissionWindow<TRepForDet063>(), "BM_CommissionWindowBare_Forecast"},
     {"131", commissionWindow<TRepForDet131>(), "BM_CommissionWindowBare_Movements"}});
} // namespace

// the statement and the comparison list every movement: beside the grouped sums (what
// bench/compare keeps) and beside the bare read of the rows they list with their names
static const bool compared = kqbench::compare("BM_CommissionStatement078", {"BM_CommissionStatementBare"}) &&
                             kqbench::compare("BM_CommissionStatement078", {"BM_CommissionWindowBare_Movements"}) &&
                             kqbench::compare("BM_CommissionForecast063", {"BM_CommissionForecastBare"}) &&
                             kqbench::compare("BM_CommissionComparison131", {"BM_CommissionComparisonBare"}) &&
                             kqbench::compare("BM_CommissionComparison131", {"BM_CommissionWindowBare_Movements"});
