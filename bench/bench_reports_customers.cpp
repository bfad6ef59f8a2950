// The customer analyses over 100 000 orders of 20 000 customers and 30 companies: the last
// purchase per customer and its company matrix, the customer share, the customers without
// purchases and the movement by collection, each gathered alone and run as its window, beside
// bare grouped statements written for the benchmark (the customers' names joined in).
#include "bench/bench_report_window.h"
#include "bench/bench_support.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "reports/customers/birthdays_150.h"
#include "reports/customers/collection_movement_146.h"
#include "reports/customers/customer_contacts_144.h"
#include "reports/customers/customer_debts_081.h"
#include "reports/customers/customer_export_149.h"
#include "reports/customers/customer_share_127.h"
#include "reports/customers/last_purchase_119.h"
#include "reports/customers/no_purchase_123.h"
#include "reports/customers/quantity_ceilings_121.h"
#include "reports/frame/report_run.h"
#include "ui/lookup_filter.h"

#include <stdexcept>
#include <benchmark/benchmark.h>

#include <QSqlError>
#include <QSqlQuery>
#include <vector>

namespace {

// Generates companies, instalments, customers, contacts and orders in a constructor, then times
// the reports over them in three styles. Each case fetches that data through bench() first:
// runDefinition gathers a report definition, runBare drains a plain statement, and customerWindow
// drives a window class. The small request and parameter functions have to describe the same
// period and filters, or a report and its baseline would measure different work. Pairs are tied
// together during static initialisation by case names written as strings, so renaming a case means
// changing those strings too.
constexpr int kOrders = 100000;
constexpr int kCustomers = 20000;
constexpr int kCompanies = 30;
const QDate kFirstDay(2023, 1, 1);
// The day offsets run from 0 to 1094. 2024 has 366 days, so the last order is dated 2025-12-30 and
// the seeded orders stay inside the year that yearRequest() ends with.
constexpr int kDays = 3 * 365;
// The position in this list matters: orders pick an entry by number modulo the size, and both
// fourCollections() and the 146 baseline take the first four entries.
const QStringList kCollections = {"VERAO", "INVERNO", "OUTONO", "PRIMAVERA", "BASICOS"};

// Spreads the order numbers evenly over the days by integer division, so a higher number never has
// an earlier date. Order 92 gives 91 * 1095 / 100000 = 0, still 1 January 2023; order 93 gives 1,
// the 2nd. Numbers start at 1, hence the minus one.
QDate orderDate(int pedido) { return kFirstDay.addDays(qint64(pedido - 1) * kDays / kOrders); }

// Runs a prepared insert with the values bound so far and throws on failure, so a broken seed ends
// the set-up instead of leaving cases to time a half-filled table.
void mustExec(QSqlQuery& q, const char* what)
{
    if (!q.exec())
        throw std::runtime_error(QString::asprintf("bench: cannot insert %s: %s", what, qPrintable(q.lastError().text())).toStdString());
}

// The seeding happens in the constructor, in two transactions: Trans is filled and committed in
// its own inner scope before Main begins. Order number, company and customer link the two sides
// and are computed by the same formulas in each, so a change to one loop has to be repeated in the
// other.
struct CustomerReportsBench : kqbench::ProgramSetUp {
    CustomerReportsBench() : ProgramSetUp(true)
    {
        QSqlDatabase trans = dm.db(DbId::Trans);
        {
            TxGuard tx(trans);
            for (int c = 1; c <= kCompanies; ++c)
                Sql::exec(trans, QStringLiteral("insert into REPRES (CODIGO, NOME, NOMEFANTASIA, ESTADO) values (:C, :N, :N, 0)"),
                          {{QStringLiteral("C"), c}, {QStringLiteral("N"), QStringLiteral("FABRICA %1").arg(c)}});
            // every other order owes an instalment due a month after it, a third of them paid
            QSqlQuery d(trans);
            // :P fills both SEQ and NRPEDIDO, so an instalment carries the number of the order it
            // belongs to, and the debts case can find its orders by that number.
            d.prepare(QStringLiteral("insert into DEBCLI (REPRESENTADA, SEQ, DATAVENCIMENTO, VALOR, NRPEDIDO, SITUACAO, SALDOPEDIDO,"
                                     " TITULO, CODCLI, CODVEN, NF, DATAPAGAMENTO, TIPO) values (:R, :P, :V, 250, :P, :S, 250, :T, :C, 1,"
                                     " :N, :Pg, 0)"));
            // Steps over the even numbers, which gives 50 000 instalments.
            for (int p = 2; p <= kOrders; p += 2) {
                d.bindValue(QStringLiteral(":R"), 1 + p % kCompanies);
                d.bindValue(QStringLiteral(":V"), orderDate(p).addDays(30));
                d.bindValue(QStringLiteral(":P"), p);
                // With p even, a multiple of three is a multiple of six: order 6 is paid, orders 2
                // and 4 stay open. The payment date below has to use the same test, so that a paid
                // state and a date come together.
                d.bindValue(QStringLiteral(":S"), p % 3 == 0 ? 1 : 0);
                d.bindValue(QStringLiteral(":T"), QStringLiteral("T%1").arg(p));
                // No diversion to a neighbour is needed here, unlike in the order loop: p is even,
                // so the customer code is odd and never a multiple of four. The instalment's
                // customer therefore matches the order's.
                d.bindValue(QStringLiteral(":C"), 1 + (p * 7) % kCustomers);
                d.bindValue(QStringLiteral(":N"), QStringLiteral("NF%1").arg(p));
                // Paid instalments are settled five days after their due date. The others bind a
                // null that still has the date type, which is stored as NULL rather than as some
                // early day.
                d.bindValue(QStringLiteral(":Pg"), p % 3 == 0 ? QVariant(orderDate(p).addDays(35)) : QVariant(QMetaType(QMetaType::QDate)));
                mustExec(d, "debts");
            }
            tx.commit();
        }
        QSqlDatabase main = dm.db(DbId::Main);
        TxGuard tx(main);
        for (int g = 1; g <= 200; ++g)
            Sql::exec(main, QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (:C, :D)"),
                      {{QStringLiteral("C"), g}, {QStringLiteral("D"), QStringLiteral("GRUPO %1").arg(g)}});
        QSqlQuery c(main);
        // Each customer gets SITUACAO 0, so the baselines that filter on it keep the whole seeded
        // set. Columns not listed here, such as NOMEFAN, are left to the table's defaults.
        c.prepare(QStringLiteral("insert into CLIENTE (CODIGO, NOME, CIDADE, UF, SITUACAO, CGC, CODGRU, SELECIONADO)"
                                 " values (:C, :N, :Ci, 'SP', 0, '1', :G, 0)"));
        for (int i = 1; i <= kCustomers; ++i) {
            c.bindValue(QStringLiteral(":C"), i);
            c.bindValue(QStringLiteral(":N"), QStringLiteral("CLIENTE %1").arg(i));
            c.bindValue(QStringLiteral(":Ci"), QStringLiteral("CIDADE %1").arg(i % 300));
            // A third of the customers belong to a group. The code stays within 1 to 200, the
            // range inserted into GRUCLI above: customer 3 gets group 4, customer 399 gets group
            // 200, and customer 1 gets 0.
            c.bindValue(QStringLiteral(":G"), i % 3 == 0 ? 1 + i % 200 : 0);
            mustExec(c, "customers");
        }
        // two contacts a customer, their birthdays spread over the year
        QSqlQuery k(main);
        k.prepare(QStringLiteral("insert into CONTATOS (CODIGO, ASSOCIA, CODASS, NOME, CARGO, TELEFONE, RAMAL, CELULAR, EMAIL,"
                                 " DIAMESANI, OBSERVACAO) values (:K, 1, :C, :N, 'COMPRADOR', '1133334444', '12', '11999998888',"
                                 " 'compras@cliente.com', :D, ' ')"));
        for (int i = 1; i <= 2 * kCustomers; ++i) {
            k.bindValue(QStringLiteral(":K"), i);
            // Wraps round after 20 000, so contacts 1 and 20001 both belong to customer 1.
            k.bindValue(QStringLiteral(":C"), 1 + (i - 1) % kCustomers);
            k.bindValue(QStringLiteral(":N"), QStringLiteral("CONTATO %1").arg(i));
            // 2024 is a leap year, so the 366 offsets cover each calendar day including 29/02. The
            // day is stored as text, day first: contact 1 gets 02/01. The birthday baseline
            // depends on this form, because it matches the month at the end of the text.
            k.bindValue(QStringLiteral(":D"), QDate(2024, 1, 1).addDays(i % 366).toString(QStringLiteral("dd/MM")));
            mustExec(k, "contacts");
        }
        QSqlQuery o(main);
        o.prepare(QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, CODIGOVENDEDOR, DATAPEDIDO,"
                                 " VALORPEDIDO, TOTIPI, TOTSUBTRI, QTDTOTAL, CANCELADO, BORDERO, COLECAO)"
                                 " values (:P, :R, :C, 1, :D, :V, 50, 10, 100, :X, 0, :Col)"));
        for (int p = 1; p <= kOrders; ++p) {
            o.bindValue(QStringLiteral(":P"), p);
            o.bindValue(QStringLiteral(":R"), 1 + p % kCompanies);
            // three customers in four order: the fourth never orders after the first year
            const int cli = 1 + (p * 7) % kCustomers;
            // Seven and 20 000 share no factor, so any 20 000 consecutive orders reach each
            // customer once before this diversion. Customer 4 is due orders 11429, 31429, 51429
            // and so on; the first two are below the limit of 33333 and stay, while 51429 goes to
            // customer 3. Customers divisible by four thus have a last purchase in 2023 and none
            // in 2025, which gives the report on missing purchases something to find.
            o.bindValue(QStringLiteral(":C"), cli % 4 == 0 && p > kOrders / 3 ? cli - 1 : cli);
            o.bindValue(QStringLiteral(":D"), orderDate(p));
            o.bindValue(QStringLiteral(":V"), 500 + p % 1000);
            // One order in fifty carries 4, just above the limit of 3 that the last purchase
            // baseline accepts.
            o.bindValue(QStringLiteral(":X"), p % 50 == 0 ? 4 : 0);
            o.bindValue(QStringLiteral(":Col"), kCollections.at(p % kCollections.size()));
            mustExec(o, "orders");
        }
        tx.commit();
    }
};

// Hands out a reference, so the cases work on the seeded object itself and not on a copy.
CustomerReportsBench& bench() { return kqbench::soleSetUp<CustomerReportsBench>(); }

// The period, its printed texts and the current day are all fixed, so the results don't shift with
// the date on which the benchmark runs. yearParams() repeats the same two dates for the bare
// statements and has to follow any change here.
reports::ReportRequest yearRequest()
{
    reports::ReportRequest q;
    q.from = QDate(2025, 1, 1);
    q.to = QDate(2025, 12, 31);
    q.today = q.to;
    q.fromText = q.from.toString(QStringLiteral("dd/MM/yyyy"));
    q.toText = q.to.toString(QStringLiteral("dd/MM/yyyy"));
    return q;
}

void runDefinition(benchmark::State& state, const reports::ReportDefinition& def, const reports::ReportRequest& q)
{
    // Fetched ahead of the loop, because the library starts its clock at the first iteration and
    // the seeding must not be counted.
    CustomerReportsBench& b = bench();
    size_t rows = 0;
    int statements = 0;
    for (auto _ : state) {
        // A new run per iteration means that nothing held in the run object carries over to the
        // next one. Its construction and destruction are part of the measured time.
        reports::ReportRun run(b.dm, q);
        const reports::ReportResult r = reports::gather(def, run);
        rows = r.rows.rows.size();
        statements = r.statements;
    }
    state.counters["rows"] = double(rows);
    state.counters["statements"] = double(statements);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}

// Times one statement on the Main database, from reading to the last fetched row. The column count
// goes to drain as the caller gives it and isn't taken from the statement.
void runBare(benchmark::State& state, const QString& sql, const QVariantMap& params, int columns,
             kqbench::Connections on = kqbench::Connections::SessionOpen)
{
    CustomerReportsBench& b = bench();
    size_t rows = 0;
    for (auto _ : state) {
        // Declared before the query so that it is destroyed after it: a QSqlQuery must be gone
        // before the connection it uses is closed. Only Main is listed, so the statements passed
        // in can read no tables of Trans.
        kqbench::IterationConnections connections(on, b.dm, {DbId::Main});
        QSqlQuery s = kqbench::read(connections.dm().db(DbId::Main), sql, params);
        std::vector<QVariantList> out;
        rows = kqbench::drain(s, columns, out);
    }
    state.counters["rows"] = double(rows);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}

// Company 1's movement over four collections, grouped by the customers' groups.
reports::ReportRequest fourCollections()
{
    reports::ReportRequest q;
    q.filters.insert(QStringLiteral("company"), {1, {}, QStringLiteral("FABRICA 1")});
    for (int n = 1; n <= 4; ++n)
        q.filters.insert(reports::collectionMovement::column(n).name, {0, kCollections.at(n - 1), kCollections.at(n - 1)});
    q.options.insert(reports::collectionMovement::kGroups, true);
    return q;
}

// The keys include the colon, unlike those given to Sql::exec in the seeding.
QVariantMap yearParams()
{
    return {{QStringLiteral(":Ini"), QDate(2025, 1, 1)}, {QStringLiteral(":Fin"), QDate(2025, 12, 31)}};
}

} // namespace

static void BM_CustomerReports_LastPurchase119_Year(benchmark::State& state)
{
    runDefinition(state, reports::lastPurchase119(), yearRequest());
}
KQ_BENCHMARK(BM_CustomerReports_LastPurchase119_Year)->Unit(benchmark::kMillisecond);

static void BM_CustomerReports_LastPurchase119_BareMax(benchmark::State& state)
{
    // The inner join drops customers without an order in the year. The coalesce counts an order
    // with a NULL CANCELADO as kept, while the seeded orders with 4 fall out.
    runBare(state,
            QStringLiteral("select cl.CODIGO, cl.NOME, cl.NOMEFAN, cl.CIDADE, cl.UF, max(o.DATAPEDIDO) from CLIENTE cl"
                           " join CAPPED o on o.CODIGOCLIENTE = cl.CODIGO where o.DATAPEDIDO between :Ini and :Fin"
                           " and coalesce(o.CANCELADO, 0) <= 3 group by cl.CODIGO, cl.NOME, cl.NOMEFAN, cl.CIDADE, cl.UF"),
            yearParams(), 2);
}
KQ_BENCHMARK(BM_CustomerReports_LastPurchase119_BareMax)->Unit(benchmark::kMillisecond);

static void BM_CustomerReports_Matrix119_Year(benchmark::State& state)
{
    reports::ReportRequest q = yearRequest();
    // The matrix comes from the same definition as the plain list and differs by this option
    // alone.
    q.options.insert(reports::lastPurchase::kMatrix, true);
    runDefinition(state, reports::lastPurchase119(), q);
}
KQ_BENCHMARK(BM_CustomerReports_Matrix119_Year)->Unit(benchmark::kMillisecond);

static void BM_CustomerReports_Matrix119_BareMax(benchmark::State& state)
{
    // Grouping by company as well gives one row per customer and company pair, so a customer who
    // bought from two companies in the year appears twice.
    runBare(state,
            QStringLiteral("select cl.CODIGO, cl.NOME, cl.CIDADE, o.CODIGOFORNECEDOR, max(o.DATAPEDIDO), sum(o.VALORPEDIDO)"
                           " from CLIENTE cl join CAPPED o on o.CODIGOCLIENTE = cl.CODIGO where o.DATAPEDIDO between :Ini and :Fin"
                           " group by cl.CODIGO, cl.NOME, cl.CIDADE, o.CODIGOFORNECEDOR"),
            yearParams(), 6);
}
KQ_BENCHMARK(BM_CustomerReports_Matrix119_BareMax)->Unit(benchmark::kMillisecond);

static void BM_CustomerReports_Share127_Year(benchmark::State& state)
{
    runDefinition(state, reports::customerShare127(), yearRequest());
}
KQ_BENCHMARK(BM_CustomerReports_Share127_Year)->Unit(benchmark::kMillisecond);

static void BM_CustomerReports_Share127_BareSum(benchmark::State& state)
{
    // The seeding writes BORDERO 0 on each order, so that condition is evaluated but removes none
    // of them.
    runBare(state,
            QStringLiteral("select cl.CODIGO, cl.NOME, cl.CIDADE, sum(o.VALORPEDIDO), sum(o.QTDTOTAL) from CLIENTE cl"
                           " join CAPPED o on o.CODIGOCLIENTE = cl.CODIGO where o.DATAPEDIDO between :Ini and :Fin"
                           " and o.BORDERO < 3 group by cl.CODIGO, cl.NOME, cl.CIDADE"),
            yearParams(), 5);
}
KQ_BENCHMARK(BM_CustomerReports_Share127_BareSum)->Unit(benchmark::kMillisecond);

static void BM_CustomerReports_NoPurchase123_Year(benchmark::State& state)
{
    runDefinition(state, reports::noPurchase123(), yearRequest());
}
KQ_BENCHMARK(BM_CustomerReports_NoPurchase123_Year)->Unit(benchmark::kMillisecond);

static void BM_CustomerReports_NoPurchase123_BareMax(benchmark::State& state)
{
    // The left join keeps customers with no order, and no period is applied, since the last
    // purchase may lie years back. The two maxima are taken separately; they describe the same
    // order because seeded dates never fall as numbers rise.
    runBare(state,
            QStringLiteral("select cl.CODIGO, cl.NOME, cl.NOMEFAN, cl.CIDADE, cl.UF, max(o.DATAPEDIDO), max(o.PEDIDO)"
                           " from CLIENTE cl left join CAPPED o on o.CODIGOCLIENTE = cl.CODIGO where cl.SITUACAO = 0"
                           " group by cl.CODIGO, cl.NOME, cl.NOMEFAN, cl.CIDADE, cl.UF"),
            {}, 7);
}
KQ_BENCHMARK(BM_CustomerReports_NoPurchase123_BareMax)->Unit(benchmark::kMillisecond);

static void BM_CustomerReports_Collections146_Four(benchmark::State& state)
{
    runDefinition(state, reports::collectionMovement146(), fourCollections());
}
KQ_BENCHMARK(BM_CustomerReports_Collections146_Four)->Unit(benchmark::kMillisecond);

static void BM_CustomerReports_Collections146_BareSum(benchmark::State& state)
{
    // Binds the company and the four collections that fourCollections() puts in its filters. The
    // placeholders :C1 to :C4 are built from n and must match the names in the statement.
    QVariantMap p{{QStringLiteral(":Rep"), 1}};
    for (int n = 1; n <= 4; ++n)
        p.insert(QStringLiteral(":C%1").arg(n), kCollections.at(n - 1));
    runBare(state,
            QStringLiteral("select cl.CODIGO, cl.NOME, cl.CODGRU, o.COLECAO, sum(o.QTDTOTAL) from CAPPED o"
                           " join CLIENTE cl on cl.CODIGO = o.CODIGOCLIENTE where o.CODIGOFORNECEDOR = :Rep"
                           " and o.COLECAO in (:C1, :C2, :C3, :C4) group by cl.CODIGO, cl.NOME, cl.CODGRU, o.COLECAO"),
            p, 5);
}
KQ_BENCHMARK(BM_CustomerReports_Collections146_BareSum)->Unit(benchmark::kMillisecond);

// The flag exists so that the calls run during static initialisation. They are chained with &&, so
// a call that returned false would keep the later ones from running.
[[maybe_unused]] const bool customerReportsCompared =
    kqbench::compare("BM_CustomerReports_LastPurchase119_Year", {"BM_CustomerReports_LastPurchase119_BareMax"})
    && kqbench::compare("BM_CustomerReports_Matrix119_Year", {"BM_CustomerReports_Matrix119_BareMax"})
    && kqbench::compare("BM_CustomerReports_Share127_Year", {"BM_CustomerReports_Share127_BareSum"})
    && kqbench::compare("BM_CustomerReports_NoPurchase123_Year", {"BM_CustomerReports_NoPurchase123_BareMax"})
    && kqbench::compare("BM_CustomerReports_Collections146_Four", {"BM_CustomerReports_Collections146_BareSum"});

// The windows without a gathering case: the quantities of the year per customer under seven
// ceilings, and every customer of the year's orders exported with the last of them.
static void BM_CustomerReports_Ceilings121_BareSum(benchmark::State& state)
{
    // The ceilings themselves don't appear in the statement, which reads one total per customer.
    // The group by refers to select positions, so reordering the columns changes the grouping.
    runBare(state,
            QStringLiteral("select o.CODIGOCLIENTE, l.NOME, l.CODGRU, sum(o.QTDTOTAL) from CAPPED o"
                           " left join CLIENTE l on l.CODIGO = o.CODIGOCLIENTE where o.DATAPEDIDO between :Ini and :Fin"
                           " group by 1, 2, 3"),
            yearParams(), 4);
}
KQ_BENCHMARK(BM_CustomerReports_Ceilings121_BareSum)->Unit(benchmark::kMillisecond);

// Every registry column the export carries, with each customer's latest order of the period
// (its day and its company).
static void BM_CustomerReports_Export149_BareMax(benchmark::State& state)
{
    // Ranks each customer's orders inside the period and keeps the first. About ninety orders
    // share a day, so the order number breaks ties and leaves one row per customer. A plain max of
    // the date could not also return the company of that same order.
    runBare(state,
            QStringLiteral("select l.CODIGO, l.NOME, l.NOMEFAN, l.CODVEN, l.DATACADASTRO, l.IE, l.CGC, l.CONTATO, l.RUA, l.BAIRRO,"
                           " l.CIDADE, l.UF, l.CEP, l.TELEFONE, l.FAX, l.EMAIL, l.RUACOB, l.BAIRROCOB, l.CIDADECOB, l.UFCOB,"
                           " l.CEPCOB, l.TELEFONECOB, l.FAXCOB, l.CGCCOB, l.IECOB, l.RUAENT, l.CIDADEENT, l.BAIRROENT,"
                           " l.UFENT, l.CEPENT, l.CGCENT, l.IEENT, o.DATAPEDIDO, o.CODIGOFORNECEDOR from CLIENTE l join"
                           " (select CODIGOCLIENTE, DATAPEDIDO, CODIGOFORNECEDOR, row_number() over (partition by CODIGOCLIENTE"
                           " order by DATAPEDIDO desc, PEDIDO desc) as N from CAPPED where DATAPEDIDO between :Ini and :Fin) o"
                           " on o.CODIGOCLIENTE = l.CODIGO and o.N = 1"),
            yearParams(), 34);
}
KQ_BENCHMARK(BM_CustomerReports_Export149_BareMax)->Unit(benchmark::kMillisecond);

// The active customers' contacts in the names' order; the contacts of a month's birthdays with
// their customers.
static void BM_CustomerReports_Contacts144_BareSelect(benchmark::State& state)
{
    // The sort uses select positions: customer name, customer code, contact name. The code keeps
    // the contacts of two customers with the same name apart.
    runBare(state,
            QStringLiteral("select l.NOME, l.CODIGO, k.NOME, k.CARGO, k.TELEFONE, k.CELULAR, k.EMAIL, k.DIAMESANI from CONTATOS k"
                           " join CLIENTE l on l.CODIGO = k.CODASS where k.ASSOCIA = 1 and l.SITUACAO = 0 order by 1, 2, 3"),
            {}, 8);
}
KQ_BENCHMARK(BM_CustomerReports_Contacts144_BareSelect)->Unit(benchmark::kMillisecond);

// The month's birthdays; also on a connection of its own per run.
static void birthdays150(benchmark::State& state, kqbench::Connections on)
{
    runBare(state,
            QStringLiteral("select k.DIAMESANI, k.NOME, k.CARGO, k.TELEFONE, k.EMAIL, l.CODIGO, l.NOME from CONTATOS k"
                           " left join CLIENTE l on l.CODIGO = k.CODASS and k.ASSOCIA = 1 where k.DIAMESANI like '%/03'"),
            {}, 7, on);
}
static void BM_CustomerReports_Birthdays150_BareSelect(benchmark::State& state)
{
    birthdays150(state, kqbench::Connections::SessionOpen);
}
KQ_BENCHMARK(BM_CustomerReports_Birthdays150_BareSelect)->Unit(benchmark::kMillisecond);
static void BM_CustomerReports_Birthdays150_BareSelectOwnConnection(benchmark::State& state)
{
    birthdays150(state, kqbench::Connections::OwnPerRun);
}
KQ_BENCHMARK(BM_CustomerReports_Birthdays150_BareSelectOwnConnection)->Unit(benchmark::kMillisecond);

// The instalments due in the year, and their orders with their customers by the instalments'
// range of order numbers.
static void BM_CustomerReports_Debts081_BareSelect(benchmark::State& state)
{
    // Written out instead of using runBare, because the second statement needs bounds computed
    // from the first one's rows, and the two tables are in different databases.
    CustomerReportsBench& b = bench();
    const kqbench::CasePeak peak;
    size_t rows = 0;
    for (auto _ : state) {
        std::vector<QVariantList> debts, orders;
        QSqlQuery d = kqbench::read(b.dm.db(DbId::Trans),
                                    QStringLiteral("select NRPEDIDO, REPRESENTADA, DATAVENCIMENTO, VALOR, DATAPAGAMENTO, TITULO, NF,"
                                                   " DOCUMENTO from DEBCLI where DATAVENCIMENTO between :Ini and :Fin"),
                                    yearParams());
        rows = kqbench::drain(d, 8, debts);
        // A high bound below the low one means that no row has been seen yet. With order numbers
        // 40 and then 12, the first row sets both bounds to 40 and the second lowers lo to 12.
        // Without any instalments the range stays 0 to -1, and the query below runs but matches
        // nothing.
        qint64 lo = 0, hi = -1;
        for (const QVariantList& r : debts) {
            lo = hi < lo ? r.value(0).toLongLong() : std::min(lo, r.value(0).toLongLong());
            hi = std::max(hi, r.value(0).toLongLong());
        }
        QSqlQuery o = kqbench::read(b.dm.db(DbId::Main),
                                    QStringLiteral("select o.PEDIDO, o.CODIGOFORNECEDOR, o.VALORPEDIDO, o.TOTIPI, o.TOTSUBTRI,"
                                                   " o.QTDTOTAL, l.NOME, l.CGC, l.CIDADE, l.UF, l.CODGRU from CAPPED o"
                                                   " left join CLIENTE l on l.CODIGO = o.CODIGOCLIENTE where o.PEDIDO between :Lo and :Hi"),
                                    {{QStringLiteral(":Lo"), lo}, {QStringLiteral(":Hi"), hi}});
        kqbench::drain(o, 11, orders);
    }
    // Counts the instalments only; the orders are fetched and timed but not added.
    state.counters["rows"] = double(rows);
    peak.report(state);
}
KQ_BENCHMARK(BM_CustomerReports_Debts081_BareSelect)->Unit(benchmark::kMillisecond);

namespace {
// The same month as the pattern in the birthday baseline. The texts are written out here, so they
// have to be changed along with the dates.
reports::ReportRequest march()
{
    reports::ReportRequest q;
    q.from = QDate(2025, 3, 1);
    q.to = QDate(2025, 3, 31);
    q.fromText = QStringLiteral("01/03/2025");
    q.toText = QStringLiteral("31/03/2025");
    return q;
}

reports::ReportRequest sevenCeilings()
{
    reports::ReportRequest q = yearRequest();
    const int ceilings[] = {100, 200, 300, 500, 800, 1000, 2000};
    // Field n takes the entry at n - 1, as text: field 1 gets 100 and field 7 gets 2000. The loop
    // bound and the length of the array have to stay equal.
    for (int n = 1; n <= 7; ++n)
        q.options.insert(reports::ceilings::ceilingField(n), QString::number(ceilings[n - 1]));
    q.options.insert(reports::ceilings::kGroups, true);
    return q;
}

reports::ReportRequest everyCustomer()
{
    reports::ReportRequest q = yearRequest();
    q.options.insert(reports::customerExport::kRecency, QStringLiteral("0"));
    return q;
}
} // namespace

// Each window run by its button over the same rows, beside the baseline of its gathering.
namespace {
// Builds a benchmark body for one window class. Window has to be named explicitly, since a lambda
// passed as press gives the compiler nothing to deduce it from.
template <class Window>
std::function<void(benchmark::State&)> customerWindow(std::function<reports::ReportRequest()> request,
                                                      std::function<void(Window&)> press = {})
{
    // Captures by value, because the body runs long after this call has returned. The request is
    // built when the case starts, not while the table is being set up.
    return [request, press](benchmark::State& s) {
        // Called for its effect: the seeded data must be in place before the window is run.
        bench();
        kqbench::runWindowOn<Window>(s, request(), press);
    };
}

// Each row gives a suffix, the body to run and the name of its baseline. A suffix is appended
// after a slash, as in the comparison of BM_CustomerReports_Window/150 below. The matrix row uses
// the same request as the plain one and reaches the matrix by pressing a button of the window
// instead of setting the option.
[[maybe_unused]] const bool customerWindows = kqbench::windowTable(
    "BM_CustomerReports_Window",
    {{"119", customerWindow<TRepForDet119>(yearRequest), "BM_CustomerReports_LastPurchase119_BareMax"},
     {"119_Matrix", customerWindow<TRepForDet119>(yearRequest, [](TRepForDet119& w) { w.SpeedButton3Click(); }),
      "BM_CustomerReports_Matrix119_BareMax"},
     {"127", customerWindow<TRepForDet127>(yearRequest), "BM_CustomerReports_Share127_BareSum"},
     {"123", customerWindow<TRepForDet123>(yearRequest), "BM_CustomerReports_NoPurchase123_BareMax"},
     {"146", customerWindow<TRepForDet146>(fourCollections), "BM_CustomerReports_Collections146_BareSum"},
     {"121", customerWindow<TRepForDet121>(sevenCeilings), "BM_CustomerReports_Ceilings121_BareSum"},
     {"149", customerWindow<TRepForDet149>(everyCustomer), "BM_CustomerReports_Export149_BareMax"},
     {"144", customerWindow<TRepForDet144>([] { return reports::ReportRequest{}; }), "BM_CustomerReports_Contacts144_BareSelect"},
     {"150", customerWindow<TRepForDet150>(march), "BM_CustomerReports_Birthdays150_BareSelect"},
     {"081", customerWindow<TRepForDet081>(yearRequest), "BM_CustomerReports_Debts081_BareSelect"}});
// what every run pays, beside the read on a connection of its own per run
[[maybe_unused]] const bool birthdaysOwnConnectionCompared =
    kqbench::compare("BM_CustomerReports_Window/150", {"BM_CustomerReports_Birthdays150_BareSelectOwnConnection"});
} // namespace
