// The order reports over 100 000 orders of a year with 1 000 000 items and 66 667 invoices: the
// confirmed-orders gathering of the year for one company and one seller, beside the bare select
// of the same joined rows and the company names; the products sold over 1 000 marked orders,
// beside one grouped select of their items; and the invoiced, cancelled, by-region, detailed
// situation, sent-value and confirmed-quotes windows (100 000 quotes beside the orders) run over
// the whole year as a user runs them, each beside bare statements written for the benchmark.
#include "bench/bench_report_window.h"
#include "bench/bench_support.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "reports/frame/report_run.h"
#include "reports/orders/confirmed_documents.h"
#include "reports/orders/products_sold.h"
#include "reports/orders/cancelled_orders_100.h"
#include "reports/orders/confirmed_quotes_167.h"
#include "reports/orders/invoiced_orders_099.h"
#include "reports/orders/order_sent_value_165.h"
#include "reports/orders/order_situation_detail_116.h"
#include "reports/orders/orders_by_region_105.h"

#include <stdexcept>
#include <benchmark/benchmark.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <vector>

namespace {

// The generated rows follow from the order number p, so raising this grows the orders, quotes,
// items, invoices and cancellations together. The dates still spread over the same 365 days, at
// about 274 orders a day for 100 000.
constexpr int kReportOrders = 100000;
// Ten items of quantity 10 at price 10 add up to quantity 100 and value 1000, the totals written
// as literals into every CAPPED row below. Another count here would leave the order totals
// disagreeing with their items.
constexpr int kItemsPerOrder = 10;
// Has to divide kReportOrders exactly, since the step between marked orders is the integer
// quotient, here 100. With 3000 the step would be 33, and the baseline's mod test would pick 3031
// orders while markedOrders() still gave 3000.
constexpr int kMarkedOrders = 1000;
const QDate kReportFirstDay(2025, 1, 1);

// Integer division spreads the orders evenly and never moves a date backwards as the number grows:
// order 1 gives day 0 (1 January), order 100 000 gives 99 999 * 365 / 100 000 = 364 (31 December).
// A span of days is therefore also an unbroken span of order numbers.
QDate reportOrderDate(int pedido) { return kReportFirstDay.addDays(qint64(pedido - 1) * 365 / kReportOrders); }

// Fills both databases by arithmetic on the order number, with no random values, so row counts can
// be worked out by hand and repeat between runs. Companies, sellers, regions and invoices go to
// Trans; customers, quotes, orders, cancellations and items go to Main. That split is why the bare
// cases read invoices and company names in statements separate from the orders.
struct ReportsBench : kqbench::ProgramSetUp {
    ReportsBench() : ProgramSetUp(true)
    {
        QSqlDatabase trans = dm.db(DbId::Trans);
        // The 20 companies, 10 sellers and 30 regions cover exactly the codes that 1 + p % 20, 1 +
        // p % 10 and 1 + i % 30 yield further down, so the generated orders and customers find
        // their company, seller and region.
        for (int c = 1; c <= 20; ++c)
            Sql::exec(trans, QStringLiteral("insert into REPRES (CODIGO, NOME, NOMEFANTASIA) values (:C, :N, :N)"),
                      {{QStringLiteral("C"), c}, {QStringLiteral("N"), QStringLiteral("FABRICA %1").arg(c)}});
        for (int v = 1; v <= 10; ++v)
            Sql::exec(trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (:C, :N)"),
                      {{QStringLiteral("C"), v}, {QStringLiteral("N"), QStringLiteral("VENDEDOR %1").arg(v)}});
        for (int r = 1; r <= 30; ++r)
            Sql::exec(trans, QStringLiteral("insert into REGIAO (CODIGO, DESCRICAO) values (:C, :N)"),
                      {{QStringLiteral("C"), r}, {QStringLiteral("N"), QStringLiteral("REGIAO %1").arg(r)}});
        {
            // two orders in three invoiced, ten days after the order
            TxGuard tt(trans);
            QSqlQuery n(trans);
            n.prepare(QStringLiteral("insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, COMISSAODIGITADA, DATAFATURAMENTO,"
                                     " CODCLI, QTDFAT) values (:R, :N, :P, 500, :D, 0, :F, :C, 50)"));
            for (int p = 1; p <= kReportOrders; ++p) {
                if (p % 3 == 0)
                    continue;
                // Company and customer use the same formulas as the order rows written to Main
                // later, so an invoice agrees with its order although the two are never joined
                // while loading. Order 7 has company 8 and customer 8 in both places.
                n.bindValue(QStringLiteral(":R"), 1 + p % 20);
                n.bindValue(QStringLiteral(":N"), QStringLiteral("NF%1").arg(p));
                n.bindValue(QStringLiteral(":P"), p);
                n.bindValue(QStringLiteral(":D"), reportOrderDate(p));
                // Orders from the year's last ten days get invoice dates in the next January.
                // Order 97 261 falls on day 354 and is invoiced on 31 December; order 97 262 falls
                // on day 355 and is invoiced on 1 January. A read by invoice date over the year
                // thus finds 64 841 of the 66 667 invoices.
                n.bindValue(QStringLiteral(":F"), reportOrderDate(p).addDays(10));
                n.bindValue(QStringLiteral(":C"), 1 + p % 2000);
                if (!n.exec())
                    throw std::runtime_error(QString::asprintf("bench: cannot insert invoices: %s", qPrintable(n.lastError().text())).toStdString());
            }
            // Reached when all inserts succeeded; a failed one throws past it, so the cases do not
            // go on to measure a partly filled table.
            tt.commit();
        }
        QSqlDatabase main = dm.db(DbId::Main);
        // One transaction holds customers, quotes, orders, cancellations and items, well over a
        // million rows, and is committed once at the end of the constructor. Committing row by row
        // would make the load far slower.
        TxGuard tx(main);
        QSqlQuery c(main);
        c.prepare(QStringLiteral("insert into CLIENTE (Codigo, Nome, Cidade, Uf, Situacao, CGC, CodigoRegiao)"
                                 " values (:C, :N, :Cid, 'SP', 0, '1', :Reg)"));
        for (int i = 1; i <= 2000; ++i) {
            c.bindValue(QStringLiteral(":C"), i);
            // Customer 1 gets region 2 and customer 30 gets region 1. An order reaches its region
            // through its customer: order 1 belongs to customer 2, hence to region 3.
            c.bindValue(QStringLiteral(":Reg"), 1 + i % 30);
            c.bindValue(QStringLiteral(":N"), QStringLiteral("CLIENTE %1").arg(i));
            c.bindValue(QStringLiteral(":Cid"), QStringLiteral("CIDADE %1").arg(i % 50));
            c.exec();
        }
        QSqlQuery o(main);
        o.prepare(QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, CODIGOVENDEDOR, DATAPEDIDO, "
                                 "VALORPEDIDO, TOTIPI, TOTSUBTRI, QTDTOTAL, BORDERO, LANCADO, CONDICAOPAGAMENTO, DATAENTREGA, "
                                 "ORDCOM, COLECAO, CANCELADO) values (:P, :R, :C, :V, :D, 1000, 50, 10, 100, :B, 1, '30/60', "
                                 "'10/10/2025', 'OC', 'VERAO', :X)"));
        // as many quotes as orders, in the same days and companies
        QSqlQuery qt(main);
        qt.prepare(QStringLiteral("insert into ORCCAP (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, CODIGOVENDEDOR, DATAPEDIDO, VALORPEDIDO,"
                                  " TOTIPI, TOTSUBTRI, QTDTOTAL, BORDERO, LANCADO, CONDICAOPAGAMENTO, DATAENTREGA, ORDCOM, COLECAO)"
                                  " values (:P, :R, :C, :V, :D, 800, 40, 8, 80, 0, 1, '30/60', '10/10/2025', 'OC', 'VERAO')"));
        // Quotes reuse the order numbers 1 to 100 000 but live in their own table. Their BORDERO
        // is fixed at 0, so the quotes baseline's test for a value other than 3 drops none of
        // them.
        for (int p = 1; p <= kReportOrders; ++p) {
            qt.bindValue(QStringLiteral(":P"), p);
            qt.bindValue(QStringLiteral(":R"), 1 + p % 20);
            qt.bindValue(QStringLiteral(":C"), 1 + p % 2000);
            qt.bindValue(QStringLiteral(":V"), 1 + p % 10);
            qt.bindValue(QStringLiteral(":D"), reportOrderDate(p));
            if (!qt.exec())
                throw std::runtime_error(QString::asprintf("bench: cannot insert quotes: %s", qPrintable(qt.lastError().text())).toStdString());
        }
        // one order in 25 cancelled, five days after it was taken
        QSqlQuery x(main);
        x.prepare(QStringLiteral("insert into PEDCOM (PEDIDO, VALTOTPED, DATCANPED) values (:P, 1000, :D)"));
        QSqlQuery it(main);
        it.prepare(QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, DESCRICAO, "
                                  "QTDTOTAL, PRECOUNITARIO) values (:P, :R, :Cl, :S, '.', :S, :S, :Pr, :De, 10, 10)"));
        // Each pass writes an order, then its cancellation if it has one, then its ten items. The
        // statements were prepared once outside the loop and are only bound again here, which
        // saves parsing the same text a million times.
        for (int p = 1; p <= kReportOrders; ++p) {
            o.bindValue(QStringLiteral(":P"), p);
            o.bindValue(QStringLiteral(":R"), 1 + p % 20);
            o.bindValue(QStringLiteral(":C"), 1 + p % 2000);
            o.bindValue(QStringLiteral(":V"), 1 + p % 10);
            o.bindValue(QStringLiteral(":D"), reportOrderDate(p));
            // Cycles through 0, 1, 2, 3, so a quarter of the orders carry the 3 that some bare
            // statements exclude. Company 3 has the orders with p % 20 == 2, whose value here is
            // always 2, so that exclusion takes nothing from its 5 000 orders.
            o.bindValue(QStringLiteral(":B"), p % 4);
            // The bare statements read CANCELADO above 3 as cancelled and up to 3 as live, so 4
            // puts an order on the cancelled side. The test on p has to stay the same as the one
            // that writes the PEDCOM row below.
            o.bindValue(QStringLiteral(":X"), p % 25 == 0 ? 4 : 0);
            if (!o.exec())
                throw std::runtime_error(QString::asprintf("bench: cannot insert orders: %s", qPrintable(o.lastError().text())).toStdString());
            if (p % 25 == 0) {
                x.bindValue(QStringLiteral(":P"), p);
                // As with the invoices, the last days spill over: from order 98 632 on, five days
                // later is already next year. Of the 4 000 cancellations, 3 945 are dated within
                // the year.
                x.bindValue(QStringLiteral(":D"), reportOrderDate(p).addDays(5));
                if (!x.exec())
                    throw std::runtime_error(QString::asprintf("bench: cannot insert cancellations: %s", qPrintable(x.lastError().text())).toStdString());
            }
            for (int i = 1; i <= kItemsPerOrder; ++i) {
                // Order 1, item 1 gives (7 + 13) % 5000 = 20, stored as REF-00020 in class 20. The
                // ten items of an order differ by at most 117 before the remainder, so no product
                // repeats within an order, and over the whole load each of the 5 000 products
                // occurs 200 times.
                const int product = (p * 7 + i * 13) % 5000;
                it.bindValue(QStringLiteral(":P"), p);
                it.bindValue(QStringLiteral(":R"), 1 + p % 20);
                it.bindValue(QStringLiteral(":Cl"), product % 30);
                // One bound value fills three columns, SEQUSUARIO, SEQ and ITEM, because the
                // statement names :S three times.
                it.bindValue(QStringLiteral(":S"), i);
                // Padding to five digits keeps the text order of the references equal to their
                // numeric order.
                it.bindValue(QStringLiteral(":Pr"), QStringLiteral("REF-%1").arg(product, 5, 10, QChar(u'0')));
                it.bindValue(QStringLiteral(":De"), QStringLiteral("PRODUTO %1").arg(product));
                if (!it.exec())
                    throw std::runtime_error(QString::asprintf("bench: cannot insert items: %s", qPrintable(it.lastError().text())).toStdString());
            }
        }
        tx.commit();
    }
};

// Cases call this before their timing loop, so the load is not part of the measured time.
ReportsBench& reportsBench() { return kqbench::soleSetUp<ReportsBench>(); }

// The year, company 3 and seller 3 (5 000 orders: company and seller move together).
reports::ReportRequest yearRequest()
{
    reports::ReportRequest q;
    q.from = kReportFirstDay;
    q.to = kReportFirstDay.addDays(364);
    // Pinned to the period's last day instead of the clock, so the request is the same whenever
    // the benchmark is run.
    q.today = q.to;
    q.fromText = q.from.toString(QStringLiteral("dd/MM/yyyy"));
    q.toText = q.to.toString(QStringLiteral("dd/MM/yyyy"));
    q.options.insert(reports::confirmed::kStatus, 4);
    // Code 3 for company and seller is repeated as literals in the bare select; change them
    // together, or the two cases no longer read the same orders. A seller other than 3 would match
    // nothing, as company 3's orders all have p % 10 == 2.
    q.filters.insert(QStringLiteral("company"), {3, {}, QStringLiteral("FABRICA 3")});
    q.filters.insert(QStringLiteral("seller"), {3, {}, QStringLiteral("VENDEDOR 3")});
    return q;
}

QList<int> markedOrders()
{
    QList<int> out;
    // Gives 1, 101, 201 and so on to 99 901. The grouped baseline finds the same orders by
    // mod(PEDIDO - 1, 100) = 0, so the start at 1 and the step must match on both sides.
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
        // The run is built anew inside the timed loop, so its construction counts in the figure
        // and nothing it holds carries over to the next iteration.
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
        // Declared inside the loop so that an iteration pays for filling and freeing its own rows,
        // as a fresh gathering does.
        std::vector<QVariantList> orders, companies;
        QSqlQuery o(b.dm.db(DbId::Main));
        // Has to be set before the query is executed; Qt then need not keep rows already passed,
        // and the copy in the vector is the one the case pays for.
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
        // The 24 is the number of columns in the select list above and must follow it when a
        // column is added or removed.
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

// The baseline: the items of the 1 000 orders (every hundredth number, as marked) summed per
// product by the engine in one statement, with the description of each product's first item,
// into vectors of their values.
static void BM_Reports_ProductsSold_BareGroupedSelect(benchmark::State& state)
{
    ReportsBench& b = reportsBench();
    size_t rows = 0;
    for (auto _ : state) {
        std::vector<QVariantList> sums;
        // With the rows loaded here the result is 500 products: the marked orders reach 50
        // different remainders for each of the ten item positions. Each product sums 20 items of
        // quantity 10, giving 200. Its description is the same on every item, so min() returns it
        // without a second read.
        QSqlQuery s = kqbench::read(b.dm.db(DbId::Main),
                                    QStringLiteral("select PRODUTO, sum(QTDTOTAL), min(DESCRICAO), min(PEDIDO) from IMPPED"
                                                   " where mod(PEDIDO - 1, :Step) = 0 group by PRODUTO"),
                                    {{QStringLiteral(":Step"), kReportOrders / kMarkedOrders}});
        rows = kqbench::drain(s, 4, sums);
    }
    state.counters["rows"] = double(rows);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_Reports_ProductsSold_BareGroupedSelect)->Unit(benchmark::kMillisecond);

// Evaluated for its effect while the program starts; the value itself is not needed. The names are
// plain strings and must equal the registered case names, so renaming a function means renaming it
// here too.
[[maybe_unused]] const bool reportsCompared =
    kqbench::compare("BM_Reports_ConfirmedOrders_Year", {"BM_Reports_ConfirmedOrders_BareSelect"})
    && kqbench::compare("BM_Reports_ProductsSold_1000", {"BM_Reports_ProductsSold_BareGroupedSelect"});

namespace {
// The whole year, no filter.
reports::ReportRequest wholeYear()
{
    reports::ReportRequest q;
    q.from = kReportFirstDay;
    q.to = kReportFirstDay.addDays(364);
    // The window cases pass this request to fillPanel, which types these texts into the period
    // fields and does not read the dates themselves. Both forms have to name the same days.
    q.fromText = q.from.toString(QStringLiteral("dd/MM/yyyy"));
    q.toText = q.to.toString(QStringLiteral("dd/MM/yyyy"));
    return q;
}

// Bare statements of the year, each drained into vectors; the rows counted are the first's.
// ":Lo" and ":Hi", where a statement names them, are the lowest and highest order number the
// first statement's second column holds.
void bareYear(benchmark::State& state, std::initializer_list<std::pair<DbId, QString>> statements,
              kqbench::Connections on = kqbench::Connections::SessionOpen)
{
    // Comes before the CasePeak below, so that memory taken by loading the data counts as already
    // held and not as the statements' own.
    ReportsBench& b = reportsBench();
    const kqbench::CasePeak peak;
    std::vector<DbId> used;
    for (const auto& [db, sql] : statements)
        used.push_back(db);
    size_t rows = 0;
    for (auto _ : state) {
        rows = 0;
        // An upper bound below the lower one means no order number seen yet. If the first
        // statement returns nothing, it stays so, and a later "between :Lo and :Hi" matches no
        // row.
        qint64 lo = 0, hi = -1;
        bool first = true;
        // Made once per iteration and kept until its last statement is drained. The queries live
        // in the inner loop, so they are gone before the connections they read through.
        kqbench::IterationConnections connections(on, b.dm, used);
        TDMTab& dm = connections.dm();
        for (const auto& [db, sql] : statements) {
            // All four values are handed over for each statement, though some, such as the company
            // names, use none of them.
            QSqlQuery s = kqbench::read(dm.db(db), sql,
                                        {{QStringLiteral(":Ini"), kReportFirstDay}, {QStringLiteral(":Fin"), kReportFirstDay.addDays(364)},
                                         {QStringLiteral(":Lo"), lo}, {QStringLiteral(":Hi"), hi}});
            // Freed before the next statement runs, so the peak reflects the largest single result
            // and not the sum of them all.
            std::vector<QVariantList> out;
            const size_t n = kqbench::drain(s, s.record().count(), out);
            if (first) {
                rows = n;
                for (const QVariantList& r : out) {
                    const qint64 v = r.value(1).toLongLong();
                    // Must run before the line that raises hi, because hi < lo is what marks the
                    // first row. Values 7, 3, 9 give 7..7, then 3..7, then 3..9. With hi raised
                    // first, the 7 would be compared with the starting 0 and lo would stay 0.
                    lo = hi < lo ? v : std::min(lo, v);
                    hi = std::max(hi, v);
                }
            }
            first = false;
        }
    }
    state.counters["rows"] = double(rows);
    peak.report(state);
}

// Reads all 20 companies, since the whole-year cases have no company filter.
const QString kCompanies = QStringLiteral("select CODIGO, NOME, NOMEFANTASIA from REPRES");
} // namespace

// The invoices of the year, and the invoiced orders with their customers by the invoices' range.
static void BM_Reports_Invoiced099_Bare(benchmark::State& state)
{
    // The invoice numbers' range stands in for a join between the two databases. It runs from 1 to
    // 97 261 and so also brings in the orders in between that have no invoice: 97 261 orders for
    // 64 841 invoices.
    bareYear(state, {{DbId::Trans, QStringLiteral("select DATAFATURAMENTO, PEDIDO, NF, VALOR from NFPED"
                                                  " where DATAFATURAMENTO between :Ini and :Fin")},
                     {DbId::Main, QStringLiteral("select o.PEDIDO, o.ORDCOM, o.CODIGOFORNECEDOR, l.NOME, l.UF, l.CODIGOREGIAO"
                                                 " from CAPPED o join CLIENTE l on l.CODIGO = o.CODIGOCLIENTE"
                                                 " where o.PEDIDO between :Lo and :Hi")},
                     {DbId::Trans, kCompanies}});
}
KQ_BENCHMARK(BM_Reports_Invoiced099_Bare)->Unit(benchmark::kMillisecond);

// The orders cancelled in the year with their customers; also on connections of its own per run.
static void cancelled100(benchmark::State& state, kqbench::Connections on)
{
    // The period applies to the cancellation date, not the order date. The inner join starts from
    // PEDCOM, which has rows for cancelled orders alone, so 3 945 rows come back.
    bareYear(state, {{DbId::Main, QStringLiteral("select m.DATCANPED, o.PEDIDO, o.CODIGOFORNECEDOR, o.DATAPEDIDO, o.ORDCOM,"
                                                 " o.VALORPEDIDO, o.QTDTOTAL, o.MOTIVO, l.NOME from PEDCOM m"
                                                 " join CAPPED o on o.PEDIDO = m.PEDIDO join CLIENTE l on l.CODIGO = o.CODIGOCLIENTE"
                                                 " where m.DATCANPED between :Ini and :Fin and o.CANCELADO > 3")},
                     {DbId::Trans, kCompanies}},
             on);
}
static void BM_Reports_Cancelled100_Bare(benchmark::State& state)
{
    cancelled100(state, kqbench::Connections::SessionOpen);
}
KQ_BENCHMARK(BM_Reports_Cancelled100_Bare)->Unit(benchmark::kMillisecond);
static void BM_Reports_Cancelled100_BareOwnConnections(benchmark::State& state)
{
    cancelled100(state, kqbench::Connections::OwnPerRun);
}
KQ_BENCHMARK(BM_Reports_Cancelled100_BareOwnConnections)->Unit(benchmark::kMillisecond);

// The year's orders with their customers' regions and names, and the regions.
static void BM_Reports_Regions105_Bare(benchmark::State& state)
{
    // Cancelled orders and those with BORDERO 3 are not excluded here, so all 100 000 orders are
    // read.
    bareYear(state, {{DbId::Main, QStringLiteral("select l.CODIGOREGIAO, o.PEDIDO, o.DATAPEDIDO, o.VALORPEDIDO, o.QTDTOTAL, o.TOTIPI,"
                                                 " o.TOTSUBTRI, o.CODIGOFORNECEDOR, o.ORDCOM, l.NOME from CAPPED o"
                                                 " join CLIENTE l on l.CODIGO = o.CODIGOCLIENTE"
                                                 " where o.DATAPEDIDO between :Ini and :Fin")},
                     {DbId::Trans, QStringLiteral("select CODIGO, DESCRICAO from REGIAO")},
                     {DbId::Trans, kCompanies}});
}
KQ_BENCHMARK(BM_Reports_Regions105_Bare)->Unit(benchmark::kMillisecond);

// The year's orders with their customers, their items summed per order, and their invoices by
// the orders' range.
static void BM_Reports_SituationDetail116_Bare(benchmark::State& state)
{
    // Dropping BORDERO 3 (25 000 orders) and cancelled ones (4 000, of which 1 000 are in both
    // groups) leaves 72 000 rows, numbered 1 to 99 998. The item sums have no such filter and
    // return a row for each of the 100 000 orders.
    bareYear(state, {{DbId::Main, QStringLiteral("select o.DATAPEDIDO, o.PEDIDO, o.CODIGOFORNECEDOR, l.NOME from CAPPED o"
                                                 " left join CLIENTE l on l.CODIGO = o.CODIGOCLIENTE"
                                                 " where o.DATAPEDIDO between :Ini and :Fin and coalesce(o.CANCELADO, 0) <= 3"
                                                 " and coalesce(o.BORDERO, 0) <> 3")},
                     {DbId::Main, QStringLiteral("select i.PEDIDO, sum(i.QTDTOTAL), sum(i.PRECOTOTAL) from IMPPED i"
                                                 " join CAPPED o on o.PEDIDO = i.PEDIDO where o.DATAPEDIDO between :Ini and :Fin"
                                                 " group by i.PEDIDO")},
                     {DbId::Trans, QStringLiteral("select PEDIDO, DATAFATURAMENTO, NF, VALOR, QTDFAT from NFPED"
                                                  " where PEDIDO between :Lo and :Hi")},
                     {DbId::Trans, kCompanies}});
}
KQ_BENCHMARK(BM_Reports_SituationDetail116_Bare)->Unit(benchmark::kMillisecond);

// The year's orders in date order with their customers and their complements' values.
static void BM_Reports_SentValue165_Bare(benchmark::State& state)
{
    // The left join keeps the 96 000 orders without a PEDCOM row, with a null VALTOTPED; an inner
    // join would reduce the result to the cancelled ones.
    bareYear(state, {{DbId::Main, QStringLiteral("select o.DATAPEDIDO, o.PEDIDO, o.CODIGOFORNECEDOR, o.VALORPEDIDO, o.QTDTOTAL,"
                                                 " l.NOME, m.VALTOTPED from CAPPED o left join CLIENTE l on l.CODIGO = o.CODIGOCLIENTE"
                                                 " left join PEDCOM m on m.PEDIDO = o.PEDIDO where o.DATAPEDIDO between :Ini and :Fin"
                                                 " order by o.DATAPEDIDO, o.PEDIDO")},
                     {DbId::Trans, kCompanies}});
}
KQ_BENCHMARK(BM_Reports_SentValue165_Bare)->Unit(benchmark::kMillisecond);

// The year's quotes with their customers in the companies' order, and the companies' names.
static void BM_Reports_Quotes167_Bare(benchmark::State& state)
{
    bareYear(state, {{DbId::Main, QStringLiteral("select o.CODIGOFORNECEDOR, o.PEDIDO, o.DATAPEDIDO, o.CONDICAOPAGAMENTO, o.DATAENTREGA,"
                                                 " o.COLECAO, o.ORDCOM, o.VALORPEDIDO, o.TOTIPI, o.TOTSUBTRI, o.QTDTOTAL, o.LANCADO,"
                                                 " l.NOME, l.CIDADE, l.UF from ORCCAP o left join CLIENTE l on l.CODIGO = o.CODIGOCLIENTE"
                                                 " where o.DATAPEDIDO between :Ini and :Fin and coalesce(o.BORDERO, 0) <> 3"
                                                 " order by o.CODIGOFORNECEDOR, o.DATAPEDIDO, o.PEDIDO")},
                     {DbId::Trans, kCompanies}});
}
KQ_BENCHMARK(BM_Reports_Quotes167_Bare)->Unit(benchmark::kMillisecond);

namespace {
// Makes the body of a window case without running it: the data is loaded and the window opened
// when the benchmark calls the returned function. No press is passed on, so runWindow picks the
// button itself.
template <class Window>
std::function<void(benchmark::State&)> orderWindow()
{
    return [](benchmark::State& s) {
        // Called for its effect, the reference being dropped: the rows must exist before the
        // window opens, and loading them ahead of runWindowOn keeps them out of its time and
        // memory figures.
        reportsBench();
        kqbench::runWindowOn<Window>(s, wholeYear());
    };
}

// Rows become cases named "BM_Reports_Window/099" and so on. The third entry must be the exact
// name of a bare case above, and the comparison that follows for "BM_Reports_Window/100" relies on
// the same naming.
[[maybe_unused]] const bool orderWindows = kqbench::windowTable(
    "BM_Reports_Window",
    {{"099", orderWindow<TRepForDet099>(), "BM_Reports_Invoiced099_Bare"},
     {"100", orderWindow<TRepForDet100>(), "BM_Reports_Cancelled100_Bare"},
     {"105", orderWindow<TRepForDet105>(), "BM_Reports_Regions105_Bare"},
     {"116", orderWindow<TRepForDet116>(), "BM_Reports_SituationDetail116_Bare"},
     {"165", orderWindow<TRepForDet165>(), "BM_Reports_SentValue165_Bare"},
     {"167", orderWindow<TRepForDet167>(), "BM_Reports_Quotes167_Bare"}});
// what every run pays, beside the reads on connections of their own per run
[[maybe_unused]] const bool cancelledOwnConnectionsCompared =
    kqbench::compare("BM_Reports_Window/100", {"BM_Reports_Cancelled100_BareOwnConnections"});
} // namespace
