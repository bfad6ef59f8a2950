// The order reports of the period over 100 000 orders of three years with 1 000 000 items and
// 150 000 invoices: the ABC curve over three one-year periods, the order situation of a year by
// order date and the order value against invoiced value of a year, each beside bare grouped
// statements written for the benchmark; and each window run as a user runs it (the gathering on
// its worker, the pages prepared), with the longest stretch its event loop went without a turn,
// the confirmed orders' window over all three years among them. Peak memory is each case's own,
// above what the process held when the case began.
#include "bench/bench_report_window.h"
#include "bench/bench_support.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "reports/frame/report_run.h"
#include "reports/orders/abc_curve_096.h"
#include "reports/orders/confirmed_orders_053.h"
#include "reports/orders/order_invoiced_value_104.h"
#include "reports/orders/order_situation_098.h"
#include "platform/report/report_preview.h"
#include "ui/message_recorder.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <QSqlError>
#include <QSqlQuery>
#include <malloc.h>
#include <vector>

namespace {

// The rows below follow from these counts: 100 000 orders times 10 items is 1 000 000 items. The
// moduli 20, 30 and 2000 for companies, classes and customers stand as bare numbers in the set-up,
// each in the loop that makes the rows and again where orders or items refer to them, so both
// places have to change together.
constexpr int kOrders = 100000;
constexpr int kItemsPerOrder = 10;
constexpr int kProducts = 5000;
const QDate kFirstDay(2023, 1, 1);
// 1095 days, one less than the calendar has from 2023 to 2025, since 2024 is a leap year. No order
// therefore falls on 31/12/2025.
constexpr int kDays = 3 * 365;

// Spreads the orders evenly, about 91 a day, with dates that never go back as the number grows.
// Order 1 gives 0 days and 01/01/2023; order 100 000 gives 99 999 * 1095 / 100 000 = 1094 days and
// 30/12/2025. The multiplication is done in 64 bits before the division, so raising kOrders does
// not overflow an int.
QDate orderDate(int pedido) { return kFirstDay.addDays(qint64(pedido - 1) * kDays / kOrders); }

// Runs a prepared insert whose values are already bound. A failure ends the process through
// qFatal, because a benchmark over a partly filled database would still give timings, only of the
// wrong amount of data.
void mustExec(QSqlQuery& q, const char* what)
{
    if (!q.exec())
        qFatal("bench: cannot insert %s: %s", what, qPrintable(q.lastError().text()));
}

// Fills both databases once in its constructor: companies, classes, products and invoices in
// Trans, then customers, orders, items and commission movements in Main. Every value is worked out
// from the row's number, so each run measures the same data.
struct OrderReportsBench : kqbench::ProgramSetUp {
    OrderReportsBench() : ProgramSetUp(true)
    {
        QSqlDatabase trans = dm.db(DbId::Trans);
        {
            // One transaction holds all inserts of this database, which spares a commit for each
            // row. The inner block ends it before the one on Main begins.
            TxGuard tx(trans);
            for (int c = 1; c <= 20; ++c)
                Sql::exec(trans, QStringLiteral("insert into REPRES (CODIGO, NOME, NOMEFANTASIA, PERCENTUALCOMISSAO, COMIPI)"
                                                " values (:C, :N, :N, 5, :I)"),
                          {{QStringLiteral("C"), c}, {QStringLiteral("N"), QStringLiteral("FABRICA %1").arg(c)},
                           {QStringLiteral("I"), c % 2}});
            // Class codes start at 0, unlike the companies, to match the remainders p % 30 and
            // product % 30 used for products and items.
            for (int k = 0; k < 30; ++k)
                Sql::exec(trans, QStringLiteral("insert into CLASSE (CODIGO, DESCRICAO, REPRESENTADA) values (:C, :D, 0)"),
                          {{QStringLiteral("C"), k}, {QStringLiteral("D"), QStringLiteral("CLASSE %1").arg(k)}});
            // Prepared once and only rebound in the loop, so the statement is not parsed again for
            // every row. The other large tables are filled the same way.
            QSqlQuery pr(trans);
            pr.prepare(QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO)"
                                      " values (:R, :K, :S, :F, :D)"));
            for (int p = 0; p < kProducts; ++p) {
                pr.bindValue(QStringLiteral(":R"), 1 + p % 20);
                pr.bindValue(QStringLiteral(":K"), p % 30);
                pr.bindValue(QStringLiteral(":S"), p);
                // Pads the number to five digits, so product 20 becomes REF-00020. The items build
                // their PRODUTO with the same pattern; a change in one alone would leave items
                // that name no product.
                pr.bindValue(QStringLiteral(":F"), QStringLiteral("REF-%1").arg(p, 5, 10, QChar(u'0')));
                pr.bindValue(QStringLiteral(":D"), QStringLiteral("PRODUTO %1").arg(p));
                mustExec(pr, "products");
            }
            // one and a half invoices an order: every order one, every other order a second
            QSqlQuery n(trans);
            n.prepare(QStringLiteral("insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, COMISSAODIGITADA, DATAFATURAMENTO,"
                                     " CODCLI, QTDFAT) values (:R, :N, :P, 400, :D, 0, :F, 1, 40)"));
            for (int p = 1; p <= kOrders; ++p) {
                // An even order gets two invoices of 400, an odd one a single invoice: 100 000 +
                // 50 000 = 150 000.
                for (int k = 0; k < (p % 2 == 0 ? 2 : 1); ++k) {
                    n.bindValue(QStringLiteral(":R"), 1 + p % 20);
                    // The order number and k together keep invoice numbers distinct: order 4 has
                    // 4-0 and 4-1.
                    n.bindValue(QStringLiteral(":N"), QStringLiteral("%1-%2").arg(p).arg(k));
                    n.bindValue(QStringLiteral(":P"), p);
                    n.bindValue(QStringLiteral(":D"), orderDate(p));
                    // The first invoice comes 10 days after the order and the second 30 days
                    // after, so invoices of the last orders of 2025 are dated in 2026. Order 100
                    // 000, of 30/12/2025, is invoiced on 09/01/2026 and 29/01/2026.
                    n.bindValue(QStringLiteral(":F"), orderDate(p).addDays(10 + 20 * k));
                    mustExec(n, "invoices");
                }
            }
            tx.commit();
        }
        QSqlDatabase main = dm.db(DbId::Main);
        TxGuard tx(main);
        QSqlQuery c(main);
        c.prepare(QStringLiteral("insert into CLIENTE (Codigo, Nome, Cidade, Uf, Situacao, CGC) values (:C, :N, 'CIDADE', 'SP', 0, '1')"));
        // Codes 1 to 2000 cover exactly what 1 + p % 2000 yields for the orders, so each order's
        // join to its customer finds a row.
        for (int i = 1; i <= 2000; ++i) {
            c.bindValue(QStringLiteral(":C"), i);
            c.bindValue(QStringLiteral(":N"), QStringLiteral("CLIENTE %1").arg(i));
            mustExec(c, "customers");
        }
        QSqlQuery o(main);
        o.prepare(QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, CODIGOVENDEDOR, DATAPEDIDO,"
                                 " VALORPEDIDO, TOTIPI, TOTSUBTRI, QTDTOTAL, VALORENTREGUE, SALDOPEDIDO, SALDOCOMISSAO,"
                                 " PERCOMREP, PERCOMVEN, LANCADO, CANCELADO, DATAENTREGA, ORDCOM, COLECAO)"
                                 " values (:P, :R, :C, 1, :D, 1000, 50, 10, 100, :E, :S, 5, :PC, 40, :L, 0, '10/10/2025', 'OC',"
                                 " 'VERAO')"));
        QSqlQuery it(main);
        // :S stands three times, and one bindValue by name fills all three. :P and :Pr are
        // separate placeholders, as names are matched whole.
        it.prepare(QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO,"
                                  " QTDTOTAL, PRECOUNITARIO, PRECOTOTAL) values (:P, :R, :K, :S, '.', :S, :S, :Pr, 10, 10, 100)"));
        QSqlQuery v(main);
        v.prepare(QStringLiteral("insert into COMVEN (PEDIDO, SEQ, DATAMOVIMENTO, CODIGOCLIENTE, CODIGOVENDEDOR, PERREP, PERVEN,"
                                 " CODIGOREPRESENTADA, COMISSAOVENDEDOR) values (:P, 1, :D, 1, 1, 5, 40, :R, 8)"));
        for (int p = 1; p <= kOrders; ++p) {
            // The same formula as for the invoices in NFPED, so an order and its invoices carry
            // the same company. Order 20 falls back to company 1, order 21 goes to 2.
            const int rep = 1 + p % 20;
            // Two orders in three have 400 delivered, 600 open and one COMVEN movement; every
            // third has nothing delivered, the full 1000 open and no movement. That makes 66 667
            // movements.
            const bool invoiced = p % 3 != 0;
            o.bindValue(QStringLiteral(":P"), p);
            o.bindValue(QStringLiteral(":R"), rep);
            o.bindValue(QStringLiteral(":C"), 1 + p % 2000);
            o.bindValue(QStringLiteral(":D"), orderDate(p));
            o.bindValue(QStringLiteral(":E"), invoiced ? 400 : 0);
            o.bindValue(QStringLiteral(":S"), invoiced ? 600 : 1000);
            // Every fifth order has a PERCOMREP of 0 and every seventh a LANCADO of 2, so the
            // reports meet more than one value in these columns.
            o.bindValue(QStringLiteral(":PC"), p % 5 == 0 ? 0 : 3);
            o.bindValue(QStringLiteral(":L"), p % 7 == 0 ? 2 : 1);
            mustExec(o, "orders");
            for (int i = 1; i <= kItemsPerOrder; ++i) {
                // Steps of 13 keep the ten products of an order different, and the factor 7 moves
                // the next order to others. Order 1 takes products 20, 33, 46 and so on up to 137;
                // the remainder keeps the numbers below kProducts.
                const int product = (p * 7 + i * 13) % kProducts;
                it.bindValue(QStringLiteral(":P"), p);
                it.bindValue(QStringLiteral(":R"), rep);
                it.bindValue(QStringLiteral(":K"), product % 30);
                it.bindValue(QStringLiteral(":S"), i);
                it.bindValue(QStringLiteral(":Pr"), QStringLiteral("REF-%1").arg(product, 5, 10, QChar(u'0')));
                mustExec(it, "items");
            }
            if (invoiced) {
                v.bindValue(QStringLiteral(":P"), p);
                v.bindValue(QStringLiteral(":D"), orderDate(p));
                v.bindValue(QStringLiteral(":R"), rep);
                mustExec(v, "commission movements");
            }
        }
        tx.commit();
    }
};

// The cases call this before they create their CasePeak and enter the timed loop, so that any
// filling of the databases it sets off counts in neither the peak nor the time.
OrderReportsBench& bench() { return kqbench::soleSetUp<OrderReportsBench>(); }

const QDate kLastYear(2025, 1, 1);

// The request for 2025, both ends included: 01/01 plus 364 days is 31/12. The set-up has 33 242
// orders in it, numbers 66 759 to 100 000.
reports::ReportRequest yearRequest()
{
    reports::ReportRequest q;
    q.from = kLastYear;
    q.to = kLastYear.addDays(364);
    // Fixed to the end of the period instead of the clock's date, so the result does not depend on
    // the day the benchmark runs.
    q.today = q.to;
    q.fromText = q.from.toString(QStringLiteral("dd/MM/yyyy"));
    q.toText = q.to.toString(QStringLiteral("dd/MM/yyyy"));
    return q;
}

// 2023, 2024 and 2025 as the three periods.
reports::ReportRequest threeYears()
{
    reports::ReportRequest q = yearRequest();
    // The date fields lie in pairs, the start at 2 * y and the end at 2 * y + 1: y = 1 fills
    // fields 2 and 3 with 01/01/2024 and 31/12/2024. The request's own from and to stay those of
    // 2025.
    for (int y = 0; y < 3; ++y) {
        q.options.insert(reports::abc::kDateFields.at(2 * y), QStringLiteral("01/01/%1").arg(2023 + y));
        q.options.insert(reports::abc::kDateFields.at(2 * y + 1), QStringLiteral("31/12/%1").arg(2023 + y));
    }
    return q;
}

using kqbench::CasePeak;

// Reads a whole statement into out and returns the number of rows, so a baseline pays for fetching
// and holding its result, too. The columns argument has to equal the number of columns in the
// select; it must be changed along with the SQL.
template <class Fill>
size_t drained(QSqlDatabase db, const QString& sql, const QVariantMap& params, int columns, Fill&& out)
{
    QSqlQuery s = kqbench::read(db, sql, params);
    return kqbench::drain(s, columns, out);
}

// Times the gathering of a report without its window. Rows and statements are kept from the last
// iteration and handed to the counters after the loop, outside the measured time.
void runDefinition(benchmark::State& state, const reports::ReportDefinition& def, const reports::ReportRequest& q)
{
    OrderReportsBench& b = bench();
    const CasePeak peak;
    size_t rows = 0;
    int statements = 0;
    for (auto _ : state) {
        // A new run for each iteration, so that no state held in the run passes from one gathering
        // to the next.
        reports::ReportRun run(b.dm, q);
        const reports::ReportResult r = reports::gather(def, run);
        rows = r.rows.rows.size();
        statements = r.statements;
    }
    state.counters["rows"] = double(rows);
    state.counters["statements"] = double(statements);
    peak.report(state);
}

// The window, run by its print button (bench/bench_report_window.h).
template <class Window, class Fill>
void runWindow(benchmark::State& state, Fill fill)
{
    bench();
    // The qualification is needed: without it the call would find this function template itself
    // and recurse.
    kqbench::runWindow<Window>(state, fill);
}

// Enters the year as text, as a user would type it, taken from the same request the definition
// cases use, so window and definition cover the same period.
void yearFields(reports::ReportWindow& w)
{
    const reports::ReportRequest q = yearRequest();
    w.setPeriodText(q.fromText, q.toText);
}

} // namespace

static void BM_OrderReports_Abc096_Window(benchmark::State& state)
{
    // Fills every date field from threeYears(), so the window and the case without it work on the
    // same three periods.
    runWindow<TRepForDet096>(state, [](TRepForDet096& w) {
        const reports::ReportRequest q = threeYears();
        for (const QString& f : reports::abc::kDateFields)
            w.textField(f)->setText(q.text(f));
    });
}
// One iteration only, as a window run is long; the cases without this setting are repeated until
// the library has enough time measured.
KQ_BENCHMARK(BM_OrderReports_Abc096_Window)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_OrderReports_Situation098_Window(benchmark::State& state)
{
    runWindow<TRepForDet098>(state, yearFields);
}
KQ_BENCHMARK(BM_OrderReports_Situation098_Window)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_OrderReports_InvoicedValue104_Window(benchmark::State& state)
{
    runWindow<TRepForDet104>(state, yearFields);
}
KQ_BENCHMARK(BM_OrderReports_InvoicedValue104_Window)->Unit(benchmark::kMillisecond)->Iterations(1);

// The confirmed orders of all three years (every order), grouped by company as the window's
// first layout prints them.
static void BM_OrderReports_Confirmed053_Window(benchmark::State& state)
{
    runWindow<TRepForDet053>(state, [](TRepForDet053& w) {
        w.setPeriodText(kFirstDay.toString(QStringLiteral("dd/MM/yyyy")), QDate(2025, 12, 31).toString(QStringLiteral("dd/MM/yyyy")));
    });
}
KQ_BENCHMARK(BM_OrderReports_Confirmed053_Window)->Unit(benchmark::kMillisecond)->Iterations(1);

// The baseline: the orders of the three years with the customer's name, city and state in the
// company's order, the count, pieces and value summed per company, and the companies' names.
static void BM_OrderReports_Confirmed053_BareGroupedSelect(benchmark::State& state)
{
    OrderReportsBench& b = bench();
    const CasePeak peak;
    const QVariantMap p{{QStringLiteral(":Ini"), kFirstDay}, {QStringLiteral(":Fin"), QDate(2025, 12, 31)}};
    size_t rows = 0;
    for (auto _ : state) {
        // Declared inside the loop, so each iteration starts with empty vectors and the peak holds
        // one pass, not the sum of several.
        std::vector<QVariantList> orders, sums, companies;
        // Only the order rows go into the counter, 100 000 of them here. The sums and company
        // names below are read for their cost and not counted.
        rows = drained(b.dm.db(DbId::Main),
                       QStringLiteral("select c.CODIGOFORNECEDOR, c.DATAPEDIDO, c.PEDIDO, c.CONDICAOPAGAMENTO, c.DATAENTREGA,"
                                      " c.COLECAO, c.ORDCOM, c.VALORPEDIDO, c.QTDTOTAL, c.LANCADO, cl.NOME, cl.CIDADE, cl.UF"
                                      " from CAPPED c left join CLIENTE cl on cl.CODIGO = c.CODIGOCLIENTE"
                                      " where c.DATAPEDIDO between :Ini and :Fin"
                                      " order by c.CODIGOFORNECEDOR, c.DATAPEDIDO, c.PEDIDO"),
                       p, 13, orders);
        drained(b.dm.db(DbId::Main),
                QStringLiteral("select CODIGOFORNECEDOR, count(*), sum(QTDTOTAL), sum(cast(VALORPEDIDO as numeric(18, 4)))"
                               " from CAPPED where DATAPEDIDO between :Ini and :Fin group by CODIGOFORNECEDOR"),
                p, 4, sums);
        drained(b.dm.db(DbId::Trans), QStringLiteral("select CODIGO, NOME from REPRES"), {}, 2, companies);
    }
    state.counters["rows"] = double(rows);
    peak.report(state);
}
KQ_BENCHMARK(BM_OrderReports_Confirmed053_BareGroupedSelect)->Unit(benchmark::kMillisecond);

static void BM_OrderReports_Abc096_ThreeYears(benchmark::State& state)
{
    runDefinition(state, reports::abcCurve096(), threeYears());
}
KQ_BENCHMARK(BM_OrderReports_Abc096_ThreeYears)->Unit(benchmark::kMillisecond);

// The baseline: the items of the three years summed per product and company and period, bare.
static void BM_OrderReports_Abc096_BareGroupedSelect(benchmark::State& state)
{
    OrderReportsBench& b = bench();
    const CasePeak peak;
    QVariantMap p;
    QStringList sums, periods;
    for (int y = 0; y < 3; ++y) {
        p.insert(QStringLiteral(":Ini%1").arg(y), QDate(2023 + y, 1, 1));
        p.insert(QStringLiteral(":Fin%1").arg(y), QDate(2023 + y, 12, 31));
        // arg(y) replaces every %1 in the text, so each period gets its own :Ini and :Fin names.
        // The case expressions let a single pass over the items sum all three periods, giving two
        // sums each and, with product and company, the 8 columns read below.
        sums << QStringLiteral("sum(case when c.DATAPEDIDO between :Ini%1 and :Fin%1 then i.QTDTOTAL else 0 end),"
                               " sum(case when c.DATAPEDIDO between :Ini%1 and :Fin%1 then i.PRECOTOTAL else 0 end)")
                    .arg(y);
        periods << QStringLiteral("c.DATAPEDIDO between :Ini%1 and :Fin%1").arg(y);
    }
    const QString sql = QStringLiteral("select i.PRODUTO, c.CODIGOFORNECEDOR, ") + sums.join(QStringLiteral(", "))
                        + QStringLiteral(" from IMPPED i join CAPPED c on c.PEDIDO = i.PEDIDO where ")
                        + periods.join(QStringLiteral(" or ")) + QStringLiteral(" group by i.PRODUTO, c.CODIGOFORNECEDOR");
    size_t rows = 0;
    for (auto _ : state) {
        std::vector<QVariantList> out;
        // From the set-up's data this yields 50 000 rows: each of the 20 companies meets 2500
        // different products.
        rows = drained(b.dm.db(DbId::Main), sql, p, 8, out);
    }
    state.counters["rows"] = double(rows);
    peak.report(state);
}
KQ_BENCHMARK(BM_OrderReports_Abc096_BareGroupedSelect)->Unit(benchmark::kMillisecond);

static void BM_OrderReports_Situation098_Year(benchmark::State& state)
{
    runDefinition(state, reports::orderSituation098(), yearRequest());
}
KQ_BENCHMARK(BM_OrderReports_Situation098_Year)->Unit(benchmark::kMillisecond);

// The baseline: the year's order headers with their customers and the movements summed per
// order, bare.
static void BM_OrderReports_Situation098_BareGroupedSelect(benchmark::State& state)
{
    OrderReportsBench& b = bench();
    const CasePeak peak;
    const QVariantMap p{{QStringLiteral(":Ini"), kLastYear}, {QStringLiteral(":Fin"), kLastYear.addDays(364)}};
    size_t rows = 0;
    for (auto _ : state) {
        std::vector<QVariantList> orders, paid;
        rows = drained(b.dm.db(DbId::Main),
                       QStringLiteral("select c.PEDIDO, c.PEDIDOVENDEDOR, c.CODIGOFORNECEDOR, c.CONDICAOPAGAMENTO, c.DATAPEDIDO,"
                                      " c.DATAENTREGA, c.DESMUL, c.VALORPEDIDO, c.QTDTOTAL, c.VALORENTREGUE, c.SALDOPEDIDO,"
                                      " c.SALDOCOMISSAO, c.PERCOMREP, c.TOTIPI, c.TOTSUBTRI, c.ORDCOM, c.LANCADO, cl.NOME,"
                                      " cl.NOMEFAN from CAPPED c left join CLIENTE cl on cl.CODIGO = c.CODIGOCLIENTE"
                                      " where c.DATAPEDIDO between :Ini and :Fin and coalesce(c.CANCELADO, 0) <= 3"),
                       p, 19, orders);
        // Repeats the period and CANCELADO conditions through the join, so that only movements of
        // the orders read above are summed. Orders without a movement have no row here.
        drained(b.dm.db(DbId::Main),
                QStringLiteral("select x.PEDIDO, sum(x.COMISSAOVENDEDOR) from COMVEN x join CAPPED c on c.PEDIDO = x.PEDIDO"
                               " where c.DATAPEDIDO between :Ini and :Fin and coalesce(c.CANCELADO, 0) <= 3 group by x.PEDIDO"),
                p, 2, paid);
    }
    state.counters["rows"] = double(rows);
    peak.report(state);
}
KQ_BENCHMARK(BM_OrderReports_Situation098_BareGroupedSelect)->Unit(benchmark::kMillisecond);

static void BM_OrderReports_InvoicedValue104_Year(benchmark::State& state)
{
    reports::ReportRequest q = yearRequest();
    // Given as text with a decimal comma, like a typed value. The window case fills in the period
    // only, so this option is set just here.
    q.options.insert(reports::invoicedValue::kFreight, QStringLiteral("10,00"));
    runDefinition(state, reports::orderInvoicedValue104(), q);
}
KQ_BENCHMARK(BM_OrderReports_InvoicedValue104_Year)->Unit(benchmark::kMillisecond);

// The baseline: the year's order headers bare with their customers, and the invoices of the
// year's order numbers, found by their range in one read.
static void BM_OrderReports_InvoicedValue104_BareSelect(benchmark::State& state)
{
    OrderReportsBench& b = bench();
    const CasePeak peak;
    const QVariantMap p{{QStringLiteral(":Ini"), kLastYear}, {QStringLiteral(":Fin"), kLastYear.addDays(364)}};
    size_t rows = 0;
    for (auto _ : state) {
        std::vector<QVariantList> orders, invoices;
        drained(b.dm.db(DbId::Main),
                QStringLiteral("select c.PEDIDO, c.CODIGOFORNECEDOR, c.DATAPEDIDO, c.VALORPEDIDO, c.TOTIPI, c.TOTSUBTRI,"
                               " c.QTDTOTAL, c.ORDCOM, c.PERCOMREP, c.PERCOMVEN, cl.NOME from CAPPED c"
                               " left join CLIENTE cl on cl.CODIGO = c.CODIGOCLIENTE where c.DATAPEDIDO between :Ini and :Fin"),
                p, 11, orders);
        // An empty range, low above high: with no orders in the year, the second select matches
        // nothing.
        qint64 lo = 0, hi = -1;
        for (const QVariantList& o : orders) {
            const qint64 n = o.value(0).toLongLong();
            // lo must be set before hi, because hi < lo marks the first order only while hi is
            // still -1. Orders 70 and 50 give 70 to 70, then 50 to 70; with hi set first, lo would
            // stay at 0 and the range would take in every earlier order.
            lo = hi < lo ? n : std::min(lo, n);
            hi = std::max(hi, n);
        }
        // One range replaces a list of 33 242 numbers. It fits because order numbers rise with
        // their dates here, so 66 759 to 100 000 holds no order of another year.
        drained(b.dm.db(DbId::Trans),
                QStringLiteral("select n.PEDIDO, n.NF, n.VALOR, n.DATAFATURAMENTO from NFPED n where n.PEDIDO >= :Lo and n.PEDIDO <= :Hi"),
                {{QStringLiteral(":Lo"), lo}, {QStringLiteral(":Hi"), hi}}, 4, invoices);
        // Counts invoices, not orders: 33 242 first ones and 16 621 second ones make 49 863.
        rows = invoices.size();
    }
    state.counters["rows"] = double(rows);
    peak.report(state);
}
KQ_BENCHMARK(BM_OrderReports_InvoicedValue104_BareSelect)->Unit(benchmark::kMillisecond);

// The variable exists only so that its initialiser runs before main. The cases are named by
// strings, so renaming a benchmark means changing it here as well. The chain goes from left to
// right and would stop at a compare that returned false. Each baseline but that of the confirmed
// orders serves twice, for the bare gathering and for the window.
[[maybe_unused]] const bool orderReportsCompared =
    kqbench::compare("BM_OrderReports_Abc096_ThreeYears", {"BM_OrderReports_Abc096_BareGroupedSelect"})
    && kqbench::compare("BM_OrderReports_Situation098_Year", {"BM_OrderReports_Situation098_BareGroupedSelect"})
    && kqbench::compare("BM_OrderReports_InvoicedValue104_Year", {"BM_OrderReports_InvoicedValue104_BareSelect"})
    && kqbench::compare("BM_OrderReports_Confirmed053_Window", {"BM_OrderReports_Confirmed053_BareGroupedSelect"})
    && kqbench::compare("BM_OrderReports_Abc096_Window", {"BM_OrderReports_Abc096_BareGroupedSelect"})
    && kqbench::compare("BM_OrderReports_Situation098_Window", {"BM_OrderReports_Situation098_BareGroupedSelect"})
    && kqbench::compare("BM_OrderReports_InvoicedValue104_Window", {"BM_OrderReports_InvoicedValue104_BareSelect"});
