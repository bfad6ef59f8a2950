// The general reports over an agency's volumes: the customers with their last orders over
// 20 000 customers, 30 companies and 100 000 orders; the product share of a year for one
// customer with the others' purchases over 100 000 orders and 1 000 000 items; the price list
// of a company of 20 000 products with 8 price tables. Each gathered alone and run as its
// window, beside bare statements written for the benchmark that read the same figures.
#include "bench/bench_report_window.h"
#include "bench/bench_support.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "reports/frame/report_run.h"
#include "reports/general/customer_report_055.h"
#include "reports/general/customers_by_place_062.h"
#include "reports/general/last_orders_065.h"
#include "reports/general/price_list_091.h"
#include "reports/general/programmed_orders_070.h"
#include "reports/customers/products_per_customer_126.h"
#include "reports/general/product_share_074.h"

#include <stdexcept>
#include <benchmark/benchmark.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <vector>

namespace {

// Fills one year of orders with items, products and price tables, then times general reports over
// them. Cases reach the data through generalBench(): runGather hands a ReportRun to a callable,
// runBare drains a list of statements from either database, and generalWindow drives a window
// class. The gathered cases, windows and baselines share the request functions or repeat their
// values, so a changed period, customer or company has to reach both sides. Comparisons refer to
// cases by name as strings.
constexpr int kGeneralCustomers = 20000;
constexpr int kGeneralCompanies = 30;
constexpr int kGeneralOrders = 100000;
// Ten items at 100 each add up to the 1000 written as the value of the order.
constexpr int kGeneralItems = 10;
constexpr int kGeneralCodes = 2000; // product codes per company sold
// Only company 1 has this many; it includes the codes below 2000 that the orders use, so its sold
// items have a product row as well.
constexpr int kListProducts = 20000;
constexpr int kListTables = 8;
const QDate kGeneralFirstDay(2025, 1, 1);

// Pads to five digits, so 42 becomes P00042. The padding makes text order equal number order,
// which matters because the price list baseline sorts by this code. It holds up to 99999, well
// above the highest code here, P19999.
QString productCode(int n) { return QStringLiteral("P%1").arg(n, 5, 10, QChar(u'0')); }

// The constructor commits Trans first, with companies, products and prices, and then Main, with
// customers, orders and items. Items refer to products by company and code across the two
// databases, so both sides have to use productCode() and the same range of codes.
struct GeneralBench : kqbench::ProgramSetUp {
    GeneralBench() : ProgramSetUp(true)
    {
        QSqlDatabase trans = dm.db(DbId::Trans);
        {
            TxGuard tx(trans);
            for (int c = 1; c <= kGeneralCompanies; ++c)
                Sql::exec(tx.db(), QStringLiteral("insert into REPRES (CODIGO, NOME, NOMEFANTASIA, ESTADO) values (:C, :N, :N, 0)"),
                          {{QStringLiteral("C"), c}, {QStringLiteral("N"), QStringLiteral("FABRICA %1").arg(c)}});
            QSqlQuery p(tx.db()), pr(tx.db());
            p.prepare(QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, COD_BARRA, DESCRICAO,"
                                     " UNIDADE, EMBALAGEM1, PRECO_VENDA, PERCIPI, SUBTRI, LINHA) values (:R, :Cl, :S, :P, '789',"
                                     " :D, 'PR', 'CX', 10, 5, 1, 'VERAO')"));
            // A price row is found again through company, class and sequence. These three must be
            // bound to the same values as in the product insert, or the price list's join would
            // find no prices.
            pr.prepare(QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (:R, :Cl, :S, :T, :V)"));
            // company 1: the price list's 20 000 products with 8 tables; the others: the codes sold
            for (int c = 1; c <= kGeneralCompanies; ++c)
                for (int n = 0; n < (c == 1 ? kListProducts : kGeneralCodes); ++n) {
                    p.bindValue(QStringLiteral(":R"), c);
                    p.bindValue(QStringLiteral(":Cl"), n % 40);
                    // The running number is unique within the company, so the key stays unique
                    // although the 40 classes repeat.
                    p.bindValue(QStringLiteral(":S"), n);
                    p.bindValue(QStringLiteral(":P"), productCode(n));
                    p.bindValue(QStringLiteral(":D"), QStringLiteral("PRODUTO %1").arg(n));
                    if (!p.exec())
                        throw std::runtime_error(QString::asprintf("bench: cannot insert products: %s", qPrintable(p.lastError().text())).toStdString());
                    // Companies other than the first get products but no price tables. That leaves
                    // 160 000 price rows, all of company 1.
                    if (c != 1)
                        continue;
                    // Runs from TABELA 8 down to TABELA 1, so the rows go in opposite to the order
                    // of their names. Prices go from 18 down to 11 and thus differ from the
                    // product's own price of 10.
                    for (int t = kListTables; t >= 1; --t) {
                        pr.bindValue(QStringLiteral(":R"), c);
                        pr.bindValue(QStringLiteral(":Cl"), n % 40);
                        pr.bindValue(QStringLiteral(":S"), n);
                        pr.bindValue(QStringLiteral(":T"), QStringLiteral("TABELA %1").arg(t));
                        pr.bindValue(QStringLiteral(":V"), 10 + t);
                        if (!pr.exec())
                            throw std::runtime_error(QString::asprintf("bench: cannot insert prices: %s", qPrintable(pr.lastError().text())).toStdString());
                    }
                }
            tx.commit();
        }
        QSqlDatabase main = dm.db(DbId::Main);
        TxGuard tx(main);
        QSqlQuery c(main);
        c.prepare(QStringLiteral("insert into CLIENTE (Codigo, Nome, Cidade, Bairro, Uf, Situacao, CGC, CODGRU, CODVEN)"
                                 " values (:C, :N, :Cid, 'CENTRO', 'SP', 0, '1', 0, 1)"));
        for (int i = 1; i <= kGeneralCustomers; ++i) {
            c.bindValue(QStringLiteral(":C"), i);
            c.bindValue(QStringLiteral(":N"), QStringLiteral("CLIENTE %1").arg(i));
            // Two hundred city names over 20 000 customers put a hundred of them in each city, all
            // in the same district.
            c.bindValue(QStringLiteral(":Cid"), QStringLiteral("CIDADE %1").arg(i % 200));
            c.exec();
        }
        QSqlQuery o(main), it(main);
        o.prepare(QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, CODIGOVENDEDOR, DATAPEDIDO,"
                                 " VALORPEDIDO, CONDICAOPAGAMENTO, DESMUL, PROGRAMADO, DATAPROGRAMACAO)"
                                 " values (:P, :R, :C, 1, :D, 1000, '30/60', '5', :Pg, :DPg)"));
        // :S fills the user sequence, the sequence and the item number alike, so the lines of an
        // order are numbered 1 to 10 in all three.
        it.prepare(QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, DESCRICAO,"
                                  " QTDTOTAL, PRECOTOTAL) values (:P, :R, 1, :S, '.', :S, :S, :Pr, 'PRODUTO', 10, 100)"));
        for (int p = 1; p <= kGeneralOrders; ++p) {
            // Kept in a variable because the order and its items must carry the same company.
            const int company = 1 + p % kGeneralCompanies;
            o.bindValue(QStringLiteral(":P"), p);
            o.bindValue(QStringLiteral(":R"), company);
            // Gives each customer five orders, 20 000 numbers apart. Their companies repeat after
            // three: customer 77 has orders 2868, 22868, 42868, 62868 and 82868, with companies
            // 19, 9, 29, 19 and 9.
            o.bindValue(QStringLiteral(":C"), 1 + (p * 7) % kGeneralCustomers);
            // Offsets go from 0 to 364, so the orders fill 2025 exactly. Orders 1 to 274 fall on 1
            // January and order 275 on the 2nd. Dates never fall as numbers rise, which the last
            // orders baseline relies on.
            o.bindValue(QStringLiteral(":D"), kGeneralFirstDay.addDays(qint64(p - 1) * 365 / kGeneralOrders));
            // one order in ten programmed, for a month after it was taken
            o.bindValue(QStringLiteral(":Pg"), p % 10 == 0 ? 1 : 0);
            // The programmed date is the order's own date plus 30 days, so orders taken in
            // December run into January 2026 and lie outside the year. Orders that aren't
            // programmed bind a typed null and store no date.
            o.bindValue(QStringLiteral(":DPg"), p % 10 == 0 ? QVariant(kGeneralFirstDay.addDays(qint64(p - 1) * 365 / kGeneralOrders + 30))
                                                             : QVariant(QMetaType(QMetaType::QDate)));
            if (!o.exec())
                throw std::runtime_error(QString::asprintf("bench: cannot insert orders: %s", qPrintable(o.lastError().text())).toStdString());
            for (int i = 1; i <= kGeneralItems; ++i) {
                it.bindValue(QStringLiteral(":P"), p);
                it.bindValue(QStringLiteral(":R"), company);
                it.bindValue(QStringLiteral(":S"), i);
                // Steps of seven give an order ten different products: order 1 goes from P00020 to
                // P00083. The remainder keeps the code below 2000, where each company has a
                // product. Orders 20 000 apart get the same ten, so a customer buys the same codes
                // each time.
                it.bindValue(QStringLiteral(":Pr"), productCode((p * 13 + i * 7) % kGeneralCodes));
                if (!it.exec())
                    throw std::runtime_error(QString::asprintf("bench: cannot insert items: %s", qPrintable(it.lastError().text())).toStdString());
            }
        }
        tx.commit();
    }
};

// Cases call this before their timing loop, so the seeding is not part of what they measure.
GeneralBench& generalBench() { return kqbench::soleSetUp<GeneralBench>(); }

// Shared by several reports, so it carries options for more than one of them. Customer 0 is passed
// where the request is meant for every customer. The last day is the first plus 364, which is 31
// December.
reports::ReportRequest yearOf(int customer)
{
    reports::ReportRequest q;
    q.from = kGeneralFirstDay;
    q.to = kGeneralFirstDay.addDays(364);
    q.fromText = q.from.toString(QStringLiteral("dd/MM/yyyy"));
    q.toText = q.to.toString(QStringLiteral("dd/MM/yyyy"));
    q.filters.insert(QStringLiteral("customer"), {customer, {}, QStringLiteral("CLIENTE")});
    q.options.insert(QLatin1String(reports::productShare::kOthers), true);
    // A date before any seeded order, so it leaves none of them out.
    q.options.insert(QLatin1String(reports::lastOrders::kSince), QStringLiteral("01/01/1900"));
    return q;
}

// Sets no period, since the price list baseline has no date condition either.
reports::ReportRequest companyOne()
{
    reports::ReportRequest q;
    q.filters.insert(QStringLiteral("company"), {1, {}, QStringLiteral("FABRICA 1")});
    return q;
}

// The year of company 1, every customer.
reports::ReportRequest company1Year()
{
    reports::ReportRequest q = yearOf(0);
    q.filters.insert(QStringLiteral("company"), {1, {}, QStringLiteral("FABRICA 1")});
    return q;
}

// Times a callable that takes the run and returns a gathered result. It is a template so that
// reports gathered by a free function and those gathered through a definition object can share the
// loop.
template <class Gather>
void runGather(benchmark::State& state, const reports::ReportRequest& q, Gather g)
{
    GeneralBench& b = generalBench();
    size_t rows = 0;
    for (auto _ : state) {
        // Built inside the loop, so each iteration gathers with a run object of its own.
        reports::ReportRun run(b.dm, q);
        rows = g(run).rows.rows.size();
    }
    state.counters["rows"] = double(rows);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}

// Takes a list because the figures come from two databases that one statement here can't join. The
// whole parameter map goes to each statement, including those that name none of the placeholders.
void runBare(benchmark::State& state, std::initializer_list<std::pair<DbId, QString>> statements, const QVariantMap& params)
{
    GeneralBench& b = generalBench();
    size_t rows = 0;
    for (auto _ : state) {
        // Reset so that the counter shows the rows of one iteration, summed over its statements,
        // and not a total that grows with the number of iterations.
        rows = 0;
        for (const auto& [db, sql] : statements) {
            // Lives for one statement only, so the rows of one are released before the next is
            // read.
            std::vector<QVariantList> out;
            QSqlQuery s = kqbench::read(b.dm.db(db), sql, params);
            // The column count comes from the statement's own record, so a changed select list
            // needs no second edit.
            rows += kqbench::drain(s, s.record().count(), out);
        }
    }
    state.counters["rows"] = double(rows);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}

} // namespace

static void BM_General_LastOrders(benchmark::State& state)
{
    // Customer 0 asks for all of them, matching the baseline, which has no condition on a
    // customer.
    runGather(state, yearOf(0), [](reports::ReportRun& r) { return reports::lastOrders::gather(r); });
}
KQ_BENCHMARK(BM_General_LastOrders)->Unit(benchmark::kMillisecond);

// The baseline: each active customer's last order with each company (the highest number: the
// seeding dates orders as they are numbered) joined to its customer, and the companies' names.
static void BM_General_LastOrders_BareGrouped(benchmark::State& state)
{
    // Five orders over three companies give a customer three rows. Customer 77 keeps 82868 for
    // company 9, 42868 for company 29 and 62868 for company 19. The inner query finds these
    // numbers and the join back to CAPPED fetches the rest of each order.
    runBare(state,
            {{DbId::Main, QStringLiteral("select l.CODIGO, l.NOME, l.CONTATO, l.RUA, l.NUMERO, l.BAIRRO, l.CIDADE, l.EMAIL,"
                                         " l.TELEFONE, x.REP, o.PEDIDO, o.DATAPEDIDO, o.CONDICAOPAGAMENTO, o.DESMUL, o.VALORPEDIDO"
                                         " from (select CODIGOCLIENTE as CLI, CODIGOFORNECEDOR as REP, max(PEDIDO) as ULTIMO"
                                         " from CAPPED group by 1, 2) x join CAPPED o on o.PEDIDO = x.ULTIMO"
                                         " join CLIENTE l on l.CODIGO = x.CLI where l.SITUACAO = 0")},
             {DbId::Trans, QStringLiteral("select CODIGO, NOME from REPRES")}},
            {});
}
KQ_BENCHMARK(BM_General_LastOrders_BareGrouped)->Unit(benchmark::kMillisecond);

static void BM_General_ProductShare_Others(benchmark::State& state)
{
    runGather(state, yearOf(77), [](reports::ReportRun& r) { return reports::productShare::gather(r); });
}
KQ_BENCHMARK(BM_General_ProductShare_Others)->Unit(benchmark::kMillisecond);

// The baseline: the customer's items and the others' items of the year summed per product, and
// the products' descriptions.
static void BM_General_ProductShare_BareGrouped(benchmark::State& state)
{
    // The request is used for its dates alone; the customer is bound separately as 77 and has to
    // match the one in the gathered case.
    const reports::ReportRequest q = yearOf(77);
    // The first statement groups by company and product: customer 77 gets 30 rows, with a quantity
    // of 20 for the companies that had two orders and 10 for the third. The second groups by
    // product code alone, so equal codes of different companies add up in one row. The third reads
    // the products of all companies, without a condition.
    runBare(state,
            {{DbId::Main, QStringLiteral("select c.CODIGOFORNECEDOR, i.PRODUTO, sum(i.QTDTOTAL), sum(i.PRECOTOTAL) from IMPPED i"
                                         " join CAPPED c on c.PEDIDO = i.PEDIDO where c.DATAPEDIDO between :Ini and :Fin"
                                         " and c.CODIGOCLIENTE = :Cli group by c.CODIGOFORNECEDOR, i.PRODUTO")},
             {DbId::Main, QStringLiteral("select i.PRODUTO, sum(i.QTDTOTAL) from IMPPED i join CAPPED c on c.PEDIDO = i.PEDIDO"
                                         " where c.DATAPEDIDO between :Ini and :Fin and c.CODIGOCLIENTE <> :Cli group by i.PRODUTO")},
             {DbId::Trans, QStringLiteral("select COD_LINHA, COD_DA_FABRICA, DESCRICAO, PRECO_VENDA from PRODUTO")}},
            {{QStringLiteral(":Ini"), q.from}, {QStringLiteral(":Fin"), q.to}, {QStringLiteral(":Cli"), 77}});
}
KQ_BENCHMARK(BM_General_ProductShare_BareGrouped)->Unit(benchmark::kMillisecond);

static void BM_General_PriceList(benchmark::State& state)
{
    runGather(state, companyOne(), [](reports::ReportRun& r) { return reports::priceList091().gather(r); });
}
KQ_BENCHMARK(BM_General_PriceList)->Unit(benchmark::kMillisecond);

// The baseline: the company's products joined to their price rows in the code's order, and the
// classes' names.
static void BM_General_PriceList_BareSelect(benchmark::State& state)
{
    // The left join keeps a product that has no price row. With eight tables, each of the 20 000
    // products comes back eight times, and the sort by code puts those rows next to each other.
    runBare(state,
            {{DbId::Trans, QStringLiteral("select p.COD_DA_FABRICA, p.DESCRICAO, p.UNIDADE, p.EMBALAGEM1, p.PRECO_VENDA, p.PERCIPI,"
                                          " p.COD_BARRA, t.REFERENCIA, t.PRECO from PRODUTO p left join PREPRO t"
                                          " on t.LINHA = p.COD_LINHA and t.CLASSE = p.COD_CLASSE and t.SEQ = p.SEQ_USUARIO"
                                          " where p.COD_LINHA = :Rep order by p.COD_DA_FABRICA")},
             {DbId::Trans, QStringLiteral("select CODIGO, DESCRICAO from CLASSE")}},
            {{QStringLiteral(":Rep"), 1}});
}
KQ_BENCHMARK(BM_General_PriceList_BareSelect)->Unit(benchmark::kMillisecond);

// The pairs are given as strings, so the 126 cases can be named here although their functions
// follow further down. The && chain goes on only while each call returns true.
[[maybe_unused]] const bool generalReportsCompared =
    kqbench::compare("BM_General_LastOrders", {"BM_General_LastOrders_BareGrouped"})
    && kqbench::compare("BM_General_Products126", {"BM_General_Products126_BareGrouped"})
    && kqbench::compare("BM_General_ProductShare_Others", {"BM_General_ProductShare_BareGrouped"})
    && kqbench::compare("BM_General_PriceList", {"BM_General_PriceList_BareSelect"});

// The registry reports' baselines: every customer with the names of its seller, region and
// group; the active customers by city and district.
static void BM_General_Customers055_BareSelect(benchmark::State& state)
{
    // Sellers and regions are in Trans while the customers are in Main, so the names are read as
    // separate lists and not joined. There is no condition on SITUACAO, unlike in the baseline by
    // place.
    runBare(state,
            {{DbId::Main, QStringLiteral("select CODIGO, NOME, NOMEFAN, CGC, IE, CONTATO, RUA, NUMERO, COMPLEMENTO, BAIRRO, CIDADE,"
                                         " UF, CEP, TELEFONE, FAX, EMAIL, SITUACAO, CODIGOREGIAO, CODVEN, CODGRU from CLIENTE"
                                         " order by NOME")},
             {DbId::Trans, QStringLiteral("select CODIGO, NOME from VENDEDOR")},
             {DbId::Trans, QStringLiteral("select CODIGO, DESCRICAO from REGIAO")},
             {DbId::Main, QStringLiteral("select CODIGO, DESCRICAO from GRUCLI")}},
            {});
}
KQ_BENCHMARK(BM_General_Customers055_BareSelect)->Unit(benchmark::kMillisecond);

static void BM_General_Places062_BareSelect(benchmark::State& state)
{
    // The sort refers to select positions: city, district, name. A column added at the front of
    // the list would change it silently.
    runBare(state,
            {{DbId::Main, QStringLiteral("select CIDADE, BAIRRO, NOME, CODIGO, NOMEFAN, CGC, CONTATO, RUA, NUMERO, UF, CEP,"
                                         " TELEFONE, EMAIL from CLIENTE where SITUACAO = 0 order by 1, 2, 3")}},
            {});
}
KQ_BENCHMARK(BM_General_Places062_BareSelect)->Unit(benchmark::kMillisecond);

// Company 1's year: the products per customer gathered alone.
static void BM_General_Products126(benchmark::State& state)
{
    runGather(state, company1Year(), [](reports::ReportRun& r) { return reports::productsPerCustomer126().gather(r); });
}
KQ_BENCHMARK(BM_General_Products126)->Unit(benchmark::kMillisecond);

// The items of company 1's orders of the year per order and product with their customers, and
// the companies' names.
static void BM_General_Products126_BareGrouped(benchmark::State& state)
{
    // Supplies the dates only; the company is bound below as 1, the one that company1Year()
    // filters on.
    const reports::ReportRequest q = yearOf(0);
    // Company 1 has each order whose number is a multiple of 30, which makes 3333 orders. Their
    // ten items have different products, so the grouping merges none of them and gives 33 330
    // rows. The minima are there to return one unit price and one discount for a group.
    runBare(state,
            {{DbId::Main, QStringLiteral("select o.DATAPEDIDO, o.PEDIDO, o.CODIGOCLIENTE, l.NOME, i.PRODUTO, i.DESCRICAO,"
                                         " sum(i.QTDTOTAL), min(i.PRECOUNITARIO), min(i.PERCDES) from IMPPED i"
                                         " join CAPPED o on o.PEDIDO = i.PEDIDO left join CLIENTE l on l.CODIGO = o.CODIGOCLIENTE"
                                         " where o.DATAPEDIDO between :Ini and :Fin and o.CODIGOFORNECEDOR = :Rep"
                                         " group by 1, 2, 3, 4, 5, 6 order by 1, 2")},
             {DbId::Trans, QStringLiteral("select CODIGO, NOME from REPRES")}},
            {{QStringLiteral(":Ini"), q.from}, {QStringLiteral(":Fin"), q.to}, {QStringLiteral(":Rep"), 1}});
}
KQ_BENCHMARK(BM_General_Products126_BareGrouped)->Unit(benchmark::kMillisecond);

// The orders programmed in the year with their customers, and the companies' names.
static void BM_General_Programmed070_BareSelect(benchmark::State& state)
{
    const reports::ReportRequest q = yearOf(0);
    // Filters on the programmed date, not the order date. Of the 10 000 programmed orders, 9178
    // are dated within 2025; those numbered above 91780 fall in the next year.
    runBare(state,
            {{DbId::Main, QStringLiteral("select o.PEDIDO, o.PEDIDOVENDEDOR, o.CODIGOFORNECEDOR, o.CODIGOCLIENTE, o.CONDICAOPAGAMENTO,"
                                         " o.DATAPROGRAMACAO, o.DATAENTREGA, o.DESMUL, o.VALORPEDIDO, o.QTDTOTAL, l.NOME"
                                         " from CAPPED o left join CLIENTE l on l.CODIGO = o.CODIGOCLIENTE"
                                         " where o.PROGRAMADO <> 0 and o.DATAPROGRAMACAO between :Ini and :Fin order by o.PEDIDO")},
             {DbId::Trans, QStringLiteral("select CODIGO, NOME from REPRES")}},
            {{QStringLiteral(":Ini"), q.from}, {QStringLiteral(":Fin"), q.to}});
}
KQ_BENCHMARK(BM_General_Programmed070_BareSelect)->Unit(benchmark::kMillisecond);

// Each window run by its print button over the same rows, beside the baseline of its gathering.
// The product share's question (leave the others out?) is answered no, as the gathering above.
namespace {
// Wraps a window class as a benchmark body, holding its own copy of the request function because
// the body runs after this call has returned.
template <class Window>
std::function<void(benchmark::State&)> generalWindow(std::function<reports::ReportRequest()> request)
{
    return [request](benchmark::State& s) {
        // Makes sure that the data exists before the window is run; the returned reference isn't
        // needed here.
        generalBench();
        kqbench::runWindowOn<Window>(s, request());
    };
}

// Rows whose request needs an argument wrap the call in a lambda, while companyOne and
// company1Year are passed as they are. Reports 055 and 062 start from an empty request, as their
// baselines bind no parameters. The third entry has to repeat a baseline's registered name
// exactly.
[[maybe_unused]] const bool generalWindows = kqbench::windowTable(
    "BM_General_Window",
    {{"065", generalWindow<TRepForDet065>([] { return yearOf(0); }), "BM_General_LastOrders_BareGrouped"},
     {"074", generalWindow<TRepForDet074>([] { return yearOf(77); }), "BM_General_ProductShare_BareGrouped"},
     {"091", generalWindow<TRepForDet091>(companyOne), "BM_General_PriceList_BareSelect"},
     {"055", generalWindow<TRepForDet055>([] { return reports::ReportRequest{}; }), "BM_General_Customers055_BareSelect"},
     {"062", generalWindow<TRepForDet062>([] { return reports::ReportRequest{}; }), "BM_General_Places062_BareSelect"},
     {"126", generalWindow<TRepForDet126>(company1Year), "BM_General_Products126_BareGrouped"},
     {"070", generalWindow<TRepForDet070>([] { return yearOf(0); }), "BM_General_Programmed070_BareSelect"}});
} // namespace
