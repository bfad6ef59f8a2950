// The yearly follow-ups over one year of 100 000 orders, 1 000 000 items and 150 000 invoices:
// by region, by customer counting the pieces of a class, by product and by company on the
// invoices, each gathered alone; and every follow-up window (regions, collections, sellers,
// customers, products, companies) run as a user runs it. Each beside bare grouped statements
// written for the benchmark that read its figures and the names it shows.
#include "bench/bench_report_window.h"
#include "bench/bench_support.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "reports/frame/report_run.h"
#include "reports/yearly/yearly_follow_up.h"
#include "reports/yearly/yearly_gather.h"
#include "reports/yearly/yearly_windows.h"

#include <stdexcept>
#include <benchmark/benchmark.h>

#include <QSqlError>
#include <QHash>
#include <QSqlQuery>
#include <map>
#include <vector>

namespace {

// Order numbers run from 1 to this count, and both yearOrderDate and the invoices' order numbers
// are worked out from it, so changing it moves dates and invoices as well as the volume.
constexpr int kYearOrders = 100000;
constexpr int kYearItemsPerOrder = 10;
constexpr int kYearInvoices = 150000;
const QStringList kYearCollections = {"VERAO", "INVERNO", "OUTONO", "PRIMAVERA"};
// The same year is written three times: here, in kYear for the baselines and in year() for the
// windows. They have to move together, or the figures compared at the end cover different periods.
const QDate kYearFirstDay(2025, 1, 1);
// the year's period as the baselines bind it
const QVariantMap kYear{{QStringLiteral(":Ini"), kYearFirstDay}, {QStringLiteral(":Fin"), QDate(2025, 12, 31)}};

// Spreads the orders evenly over the 365 days by integer division, in number order. Orders 1 to
// 274 fall on 1 January, order 275 gives 274 * 365 / 100000 = 1 and falls on the 2nd, and order
// 100000 gives 364, which is 31 December.
QDate yearOrderDate(int pedido) { return kYearFirstDay.addDays(qint64(pedido - 1) * 365 / kYearOrders); }

// Fills both databases in its constructor: names and invoices go to Trans; customers, orders and
// items go to Main. Codes are remainders of running numbers, so the data is the same on every run
// and the loops that write names must cover the ranges the orders draw from: 20 companies, 10
// sellers, 30 regions.
struct YearlyBench : kqbench::ProgramSetUp {
    YearlyBench() : ProgramSetUp(true)
    {
        QSqlDatabase trans = dm.db(DbId::Trans);
        for (int c = 1; c <= 20; ++c)
            Sql::exec(trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (:C, :N)"),
                      {{QStringLiteral("C"), c}, {QStringLiteral("N"), QStringLiteral("FABRICA %1").arg(c)}});
        for (int v = 1; v <= 10; ++v)
            Sql::exec(trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (:C, :N)"),
                      {{QStringLiteral("C"), v}, {QStringLiteral("N"), QStringLiteral("VENDEDOR %1").arg(v)}});
        // LINHA gets a numeric code, but the orders below store the collection's text in COLECAO,
        // so both take it from kYearCollections.
        for (int l = 0; l < kYearCollections.size(); ++l)
            Sql::exec(trans, QStringLiteral("insert into LINHA (CODIGO, DESCRICAO, ATIVADO) values (:C, :N, 1)"),
                      {{QStringLiteral("C"), l + 1}, {QStringLiteral("N"), kYearCollections.at(l)}});
        for (int r = 1; r <= 30; ++r)
            Sql::exec(trans, QStringLiteral("insert into REGIAO (CODIGO, DESCRICAO) values (:C, :N)"),
                      {{QStringLiteral("C"), r}, {QStringLiteral("N"), QStringLiteral("REGIAO %1").arg(r)}});
        QSqlDatabase main = dm.db(DbId::Main);
        {
            // One transaction holds the customers, orders and items, which spares a commit for
            // each of more than a million inserts. The enclosing block ends it before the invoices
            // open theirs on the other database.
            TxGuard tx(main);
            QSqlQuery c(main);
            c.prepare(QStringLiteral("insert into CLIENTE (Codigo, Nome, Uf, CodigoRegiao, CodGru) values (:C, :N, 'SP', :R, :G)"));
            for (int i = 1; i <= 2000; ++i) {
                c.bindValue(QStringLiteral(":C"), i);
                c.bindValue(QStringLiteral(":N"), QStringLiteral("CLIENTE %1").arg(i));
                // Gives 1 to 30, the codes written to REGIAO: customer 29 gets region 30 and
                // customer 30 gets region 1.
                c.bindValue(QStringLiteral(":R"), 1 + i % 30);
                // One customer in seven has a group and the rest hold null, so both cases occur.
                // Customer 7 gets 1 + 7 % 5 = 3.
                c.bindValue(QStringLiteral(":G"), i % 7 == 0 ? QVariant(1 + i % 5) : QVariant());
                c.exec();
            }
            QSqlQuery o(main);
            o.prepare(QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, CODIGOVENDEDOR, DATAPEDIDO,"
                                     " VALORPEDIDO, TOTIPI, TOTSUBTRI, QTDTOTAL, BORDERO, COLECAO)"
                                     " values (:P, :R, :C, :V, :D, :Val, 50, 10, :Q, :B, :Col)"));
            QSqlQuery it(main);
            it.prepare(QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO,"
                                      " DESCRICAO, QTDTOTAL, PRECOTOTAL) values (:P, :R, :Cl, :S, '.', :S, :S, :Pr, :De, 2.5, 25)"));
            for (int p = 1; p <= kYearOrders; ++p) {
                o.bindValue(QStringLiteral(":P"), p);
                o.bindValue(QStringLiteral(":R"), 1 + p % 20);
                // Each of the 2000 customers receives 50 orders, 2000 numbers apart.
                o.bindValue(QStringLiteral(":C"), 1 + p % 2000);
                o.bindValue(QStringLiteral(":V"), 1 + p % 10);
                o.bindValue(QStringLiteral(":D"), yearOrderDate(p));
                // Values run from 1000 to 1096 with a fixed 50 of TOTIPI and 10 of TOTSUBTRI, so
                // order 97 is worth 1000, or 940 once both are taken off.
                o.bindValue(QStringLiteral(":Val"), 1000 + p % 97);
                o.bindValue(QStringLiteral(":Q"), 10.5 + p % 3);
                // A quarter of the orders get 3, which the statements asking for BORDERO <= 2
                // leave out. As 4 divides both 2000 and 20, the value is fixed per customer and
                // per company: order 3 and all other orders of customer 4 and company 4 hold 3, so
                // neither appears in figures with that condition.
                o.bindValue(QStringLiteral(":B"), p % 4);
                // This is the remainder that also sets BORDERO, so PRIMAVERA goes with 3 and the
                // grouped collections come out as the other three.
                o.bindValue(QStringLiteral(":Col"), kYearCollections.at(p % kYearCollections.size()));
                // A refused insert stops the set-up, so no case is timed over a partly filled
                // year.
                if (!o.exec())
                    throw std::runtime_error(QString::asprintf("bench: cannot insert orders: %s", qPrintable(o.lastError().text())).toStdString());
                for (int i = 1; i <= kYearItemsPerOrder; ++i) {
                    // Item 1 of order 1 is product 20 and item 2 is product 33. Items of one order
                    // step by 13 and span 117 at most, well under 3000, so an order never repeats
                    // a product.
                    const int product = (p * 7 + i * 13) % 3000;
                    it.bindValue(QStringLiteral(":P"), p);
                    // Must stay the same expression as the order's CODIGOFORNECEDOR, since the
                    // products baseline groups by the item's own FORNECEDOR.
                    it.bindValue(QStringLiteral(":R"), 1 + p % 20);
                    // The class follows from the product, so a product has one class throughout.
                    // Within an order the ten items land in ten different classes, because 13 and
                    // 30 share no factor, so at most one is of class 7: in order 4 it is item 3,
                    // product 67.
                    it.bindValue(QStringLiteral(":Cl"), product % 30);
                    it.bindValue(QStringLiteral(":S"), i);
                    // Pads the number to five digits, so product 20 becomes REF-00020.
                    it.bindValue(QStringLiteral(":Pr"), QStringLiteral("REF-%1").arg(product, 5, 10, QChar(u'0')));
                    it.bindValue(QStringLiteral(":De"), QStringLiteral("PRODUTO %1").arg(product));
                    if (!it.exec())
                        throw std::runtime_error(QString::asprintf("bench: cannot insert items: %s", qPrintable(it.lastError().text())).toStdString());
                }
            }
            tx.commit();
        }
        TxGuard tx(trans);
        QSqlQuery n(trans);
        n.prepare(QStringLiteral("insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, DATAFATURAMENTO, COMISSAODIGITADA, CODCLI)"
                                 " values (:R, :Nf, :P, 500, :D, :D, 0, 1)"));
        for (int i = 1; i <= kYearInvoices; ++i) {
            // Gives odd order numbers only: invoice 1 goes to order 3 and invoice 50000 to order
            // 1. The sequence repeats after 50 000 invoices, so each odd order has three, and
            // about half of the invoices belong to orders with BORDERO 3.
            const int pedido = 1 + (i * 2) % kYearOrders;
            n.bindValue(QStringLiteral(":R"), 1 + pedido % 20);
            n.bindValue(QStringLiteral(":Nf"), QStringLiteral("NF%1").arg(i));
            n.bindValue(QStringLiteral(":P"), pedido);
            // Invoices follow their order by 0 to 17 days, with remainders 18 and 19 counted as 0.
            // An order's three invoices are 50 000 apart and so share one date. Late orders can
            // spill over: invoice 49997 bills order 99995 of 31 December on 17 January 2026,
            // outside the period.
            n.bindValue(QStringLiteral(":D"), yearOrderDate(pedido).addDays(i % 20 > 17 ? 0 : i % 20));
            if (!n.exec())
                throw std::runtime_error(QString::asprintf("bench: cannot insert invoices: %s", qPrintable(n.lastError().text())).toStdString());
        }
        tx.commit();
    }
};

// The cases call this ahead of their timed loops, so filling the databases stays out of the
// measured time.
YearlyBench& yearlyBench() { return kqbench::soleSetUp<YearlyBench>(); }

// Builds the request for the whole year, giving the period both as dates and as the matching text.
// Options are passed as name and value pairs, and without them the request carries the period
// alone.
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

// The customers' year counting the pieces of class 7, groups considered.
reports::ReportRequest classSevenOfTheYear()
{
    reports::ReportRequest q = year({{"Agr", true}});
    // The 7 has to match the CLASSE = 7 written into the customers' baseline, or the two sides of
    // its closing check would count different classes.
    q.filters.insert(QStringLiteral("productClass"), {7, {}, QStringLiteral("CLASSE 7")});
    return q;
}

// Times one gathering without its window. `gather` takes the ReportRun and returns a result whose
// `rows` is the report table; the row count reported is that of the last iteration.
template <typename Gather>
void runYearly(benchmark::State& state, const reports::ReportRequest& q, Gather gather)
{
    YearlyBench& b = yearlyBench();
    size_t rows = 0;
    for (auto _ : state) {
        // A new run is made in each iteration, so nothing held by the run object carries over, and
        // the cost of making it is part of the time.
        reports::ReportRun run(b.dm, q);
        rows = gather(run).rows.rows.size();
    }
    state.counters["rows"] = double(rows);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}

// The grouped statement of the year, and `names` (two columns, on the transfer database) when given.
void runBare(benchmark::State& state, DbId db, const QString& sql, int columns, const QString& names = {})
{
    YearlyBench& b = yearlyBench();
    const kqbench::CasePeak peak;
    size_t rows = 0;
    for (auto _ : state) {
        // Declared inside the loop so each iteration starts with empty vectors; releasing the rows
        // is timed too.
        std::vector<QVariantList> out, named;
        QSqlQuery q = kqbench::read(b.dm.db(db), sql, kYear);
        // `columns` must equal the number of columns the statement selects, as it tells drain how
        // many to read.
        rows = kqbench::drain(q, columns, out);
        // Reading the names adds to the time but not to the row count, which stays that of the
        // figures.
        if (!names.isEmpty()) {
            QSqlQuery n = kqbench::read(b.dm.db(DbId::Trans), names);
            kqbench::drain(n, 2, named);
        }
    }
    state.counters["rows"] = double(rows);
    peak.report(state);
}


// Figures by code as "code=value/pieces", for the check against the window's.
template <class Map>
QString valuePiecesText(const Map& m)
{
    // The structured binding takes any two-member value, so this serves both std::pair and the
    // companies' Cell, provided the money comes first and the pieces second. std::map yields the
    // codes in ascending order, so equal figures give equal text, and the two decimals hide noise
    // in the doubles.
    QStringList out;
    for (const auto& [code, f] : m) {
        const auto& [value, pieces] = f;
        out << QStringLiteral("%1=%2/%3").arg(code).arg(value.toString(2, false)).arg(pieces, 0, 'f', 2);
    }
    return out.join(u' ');
}

// The window's value ("ValTot") and pieces ("QtdTot") by its rows' code.
std::map<int, std::pair<Money, double>> windowValuePieces(const reports::ReportTable& t)
{
    std::map<int, std::pair<Money, double>> out;
    const int val = int(t.columns().indexOf(QStringLiteral("ValTot")));
    // Rows are keyed by CODIGO, and if a code came twice the later row would replace the earlier
    // one instead of adding to it.
    for (int r = 0; r < int(t.rows.size()); ++r)
        out[t.value(r, QStringLiteral("CODIGO")).toInt()] = {t.money(r, val), t.value(r, QStringLiteral("QtdTot")).toDouble()};
    return out;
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
    // Takes TOTIPI and TOTSUBTRI off the value to stand beside the SemIpiSt option of the case
    // above. The region comes from the customer, hence the join, while the region names are in the
    // other database and are read separately.
    runBare(state, DbId::Main,
            QStringLiteral("select l.CODIGOREGIAO, extract(month from o.DATAPEDIDO), sum(o.VALORPEDIDO - o.TOTIPI - o.TOTSUBTRI),"
                           " sum(o.QTDTOTAL), count(*) from CAPPED o join CLIENTE l on l.CODIGO = o.CODIGOCLIENTE"
                           " where o.DATAPEDIDO between :Ini and :Fin and coalesce(o.BORDERO, 0) <= 2 group by 1, 2"),
            5, QStringLiteral("select CODIGO, DESCRICAO from REGIAO"));
}
KQ_BENCHMARK(BM_Yearly_Regions157_BareGrouped)->Unit(benchmark::kMillisecond);

static void BM_Yearly_CustomersClass130(benchmark::State& state)
{
    reports::ReportRequest q = year({{"Agr", true}});
    q.filters.insert(QStringLiteral("productClass"), {7, {}, QStringLiteral("CLASSE 7")});
    runYearly(state, q, [](reports::ReportRun& r) { return reports::yearly::gatherByCustomer(r); });
}
KQ_BENCHMARK(BM_Yearly_CustomersClass130)->Unit(benchmark::kMillisecond);

// The year's orders that count (not cancelled, with a customer and pieces) by customer and month
// with their value, the items of class 7 of those orders one by one (an order's pieces of the
// class rounded after every item, halves to even; an item without a quantity takes its order
// back out), and the customers with their groups' names.
static void BM_Yearly_CustomersClass130_BareGrouped(benchmark::State& state)
{
    YearlyBench& b = yearlyBench();
    const kqbench::CasePeak peak;
    // Shared by the two statements below so that the items belong to exactly the orders already
    // summed. It starts with a space and ends in an open condition because it is glued between a
    // from clause and either a group by or a further `and`.
    const QString counted = QStringLiteral(" where c.DATAPEDIDO between :Ini and :Fin and coalesce(c.BORDERO, 0) <= 2"
                                           " and c.CODIGOCLIENTE is not null and c.QTDTOTAL is not null");
    const auto exec = [&](const QString& sql) { return kqbench::read(b.dm.db(DbId::Main), sql, kYear); };
    // The order count lets an order be taken back out and shows afterwards whether a customer has
    // any left.
    struct Cell {
        Money value;
        qint64 orders = 0;
        double pieces = 0;
    };
    std::map<std::pair<int, int>, Cell> figures; // (customer, month)
    bool first = true;
    size_t rows = 0;
    for (auto _ : state) {
        std::map<std::pair<int, int>, Cell> cells;
        for (QSqlQuery q = exec(QStringLiteral("select c.CODIGOCLIENTE, extract(month from c.DATAPEDIDO),"
                                               " sum(cast(coalesce(c.VALORPEDIDO, 0) as numeric(18, 4))), count(*) from CAPPED c") +
                                counted + QStringLiteral(" group by 1, 2"));
             q.next();) {
            Cell& c = cells[{q.value(0).toInt(), q.value(1).toInt()}];
            c.value += Money::fromVariant(q.value(2));
            c.orders += q.value(3).toLongLong();
        }
        // The order by PEDIDO is essential: the loop below recognises an order by a run of equal
        // numbers, and a scattered order would be closed several times. ITEM fixes the sequence in
        // which the rounding is applied.
        QSqlQuery i = exec(QStringLiteral("select i.PEDIDO, c.CODIGOCLIENTE, extract(month from c.DATAPEDIDO),"
                                          " cast(coalesce(c.VALORPEDIDO, 0) as numeric(18, 4)), i.QTDTOTAL"
                                          " from IMPPED i join CAPPED c on c.PEDIDO = i.PEDIDO") +
                           counted + QStringLiteral(" and i.CLASSE = 7 order by i.PEDIDO, i.ITEM"));
        // Minus one means no order is open yet, so the first close does nothing, and neither does
        // the final one when no item came back.
        qint64 pedido = -1;
        std::pair<int, int> at;
        Money value;
        double pieces = 0;
        bool failed = false;
        // Settles the order just read. Its value is already in the cell from the grouped
        // statement, so a good order only adds its pieces, while a failed one has its value and
        // its count taken off again.
        const auto close = [&] {
            if (pedido < 0)
                return;
            Cell& c = cells[at];
            if (failed) {
                c.value -= value;
                --c.orders;
            } else {
                c.pieces += pieces;
            }
        };
        while (i.next()) {
            // A new order number closes the previous order before its key, value and running
            // pieces are overwritten.
            if (i.value(0).toLongLong() != pedido) {
                close();
                pedido = i.value(0).toLongLong();
                at = {i.value(1).toInt(), i.value(2).toInt()};
                value = Money::fromVariant(i.value(3));
                pieces = 0;
                failed = false;
            }
            // Once set, this stays set until the next order, so one null quantity is enough. The
            // null reads as 0 in the sum below, which close then discards. The items inserted
            // above all carry 2.5.
            failed = failed || i.value(4).isNull();
            pieces = reports::yearly::roundHalfEven(pieces + i.value(4).toDouble());
        }
        // The last order has no following row to close it, so it is closed here.
        close();
        std::vector<QVariantList> named;
        QSqlQuery l = exec(QStringLiteral("select CODIGO, NOME, CODGRU from CLIENTE"));
        kqbench::drain(l, 3, named);
        QSqlQuery g = exec(QStringLiteral("select CODIGO, DESCRICAO from GRUCLI"));
        kqbench::drain(g, 2, named);
        // Counted before the move below, which may leave `cells` empty.
        rows = cells.size();
        // The first iteration's figures are kept for the check, and moving them avoids a copy
        // inside the timed loop.
        if (first)
            figures = std::move(cells);
        first = false;
    }
    // the figures against the window's gathering, once: each customer's year
    const reports::ReportRequest request = classSevenOfTheYear();
    reports::ReportRun run(b.dm, request);
    const reports::ReportTable t = reports::yearly::gatherByCustomer(run).rows;
    std::map<int, std::pair<Money, double>> bare;
    // Adds the months up to one year per customer. Cells without a remaining order are skipped, so
    // a customer whose orders were all taken back out is absent instead of showing zeros.
    for (const auto& [key, c] : figures)
        if (c.orders > 0) {
            bare[key.first].first += c.value;
            bare[key.first].second += c.pieces;
        }
    kqbench::sameFigure(QStringLiteral("value/pieces by customer"), valuePiecesText(bare), valuePiecesText(windowValuePieces(t)));
    state.counters["rows"] = double(rows);
    peak.report(state);
}
KQ_BENCHMARK(BM_Yearly_CustomersClass130_BareGrouped)->Unit(benchmark::kMillisecond);

static void BM_Yearly_Products097(benchmark::State& state)
{
    runYearly(state, year(), [](reports::ReportRun& r) { return reports::yearly::gatherByProduct(r); });
}
KQ_BENCHMARK(BM_Yearly_Products097)->Unit(benchmark::kMillisecond);

static void BM_Yearly_Products097_BareGrouped(benchmark::State& state)
{
    // Has no BORDERO condition, unlike the other baselines, so items of orders with 3 count here.
    // A product is identified by company and reference together, and min(DESCRICAO) picks one
    // description per group because the description is not grouped on.
    runBare(state, DbId::Main,
            QStringLiteral("select i.FORNECEDOR, i.PRODUTO, min(i.DESCRICAO), extract(month from o.DATAPEDIDO), sum(i.PRECOTOTAL),"
                           " sum(i.QTDTOTAL) from IMPPED i join CAPPED o on o.PEDIDO = i.PEDIDO"
                           " where o.DATAPEDIDO between :Ini and :Fin group by 1, 2, 4"),
            6, QStringLiteral("select CODIGO, NOME from REPRES"));
}
KQ_BENCHMARK(BM_Yearly_Products097_BareGrouped)->Unit(benchmark::kMillisecond);

static void BM_Yearly_CompanyInvoices124(benchmark::State& state)
{
    runYearly(state, year({{"PorVaFat", true}}), [](reports::ReportRun& r) { return reports::yearly::gatherByInvoice(r); });
}
KQ_BENCHMARK(BM_Yearly_CompanyInvoices124)->Unit(benchmark::kMillisecond);

// The year's invoiced value by the invoiced order's company and month: the invoices grouped by
// order and month, folded over the orders that count (not cancelled) with their companies and
// pieces, each invoice counting its order's pieces once; and the companies' names.
static void BM_Yearly_CompanyInvoices124_BareGrouped(benchmark::State& state)
{
    YearlyBench& b = yearlyBench();
    const kqbench::CasePeak peak;
    struct Cell {
        Money value;
        double pieces = 0;
    };
    std::map<std::pair<int, int>, Cell> figures; // (company, month)
    bool first = true;
    size_t rows = 0;
    for (auto _ : state) {
        struct Order {
            int company;
            double pieces;
        };
        // Orders and invoices live in different databases, so they are joined in memory through
        // this hash. It has no date condition, since the invoice's date decides what belongs to
        // the year.
        QHash<qint64, Order> orders;
        {
            QSqlQuery o = kqbench::read(b.dm.db(DbId::Main),
                                        QStringLiteral("select PEDIDO, CODIGOFORNECEDOR, QTDTOTAL from CAPPED"
                                                       " where coalesce(BORDERO, 0) <= 2 and CODIGOFORNECEDOR is not null"));
            while (o.next())
                orders.insert(o.value(0).toLongLong(), {o.value(1).toInt(), o.value(2).toDouble()});
        }
        std::map<std::pair<int, int>, Cell> cells;
        // count(VALOR) skips nulls, so it gives the number of invoices with a value for that order
        // and month.
        QSqlQuery n = kqbench::read(b.dm.db(DbId::Trans),
                                    QStringLiteral("select PEDIDO, extract(month from DATAFATURAMENTO), sum(VALOR), count(VALOR)"
                                                   " from NFPED where DATAFATURAMENTO between :Ini and :Fin group by 1, 2"),
                                    kYear);
        while (n.next()) {
            const auto o = orders.constFind(n.value(0).toLongLong());
            // Drops invoices whose order was left out of the hash, and groups in which no invoice
            // has a value.
            if (o == orders.cend() || n.value(3).toInt() == 0)
                continue;
            Cell& c = cells[{o->company, n.value(1).toInt()}];
            c.value += Money::fromVariant(n.value(2));
            // Order 1 has 11.5 pieces and three invoices of 500 in January, so its company 2 gains
            // 1500 in value and 34.5 pieces.
            c.pieces += n.value(3).toInt() * o->pieces;
        }
        std::vector<QVariantList> named;
        QSqlQuery r(b.dm.db(DbId::Trans));
        r.setForwardOnly(true);
        r.exec(QStringLiteral("select CODIGO, NOME from REPRES"));
        kqbench::drain(r, 2, named);
        rows = cells.size();
        if (first)
            figures = std::move(cells);
        first = false;
    }
    // the figures against the window's gathering, once
    const reports::ReportRequest request = year({{"PorVaFat", true}});
    reports::ReportRun run(b.dm, request);
    const reports::ReportTable t = reports::yearly::gatherByInvoice(run).rows;
    std::map<int, Cell> bare;
    // No count is tested here, because a cell is created only once an invoice has passed the
    // conditions above.
    for (const auto& [key, c] : figures) {
        bare[key.first].value += c.value;
        bare[key.first].pieces += c.pieces;
    }
    kqbench::sameFigure(QStringLiteral("value/pieces by company"), valuePiecesText(bare), valuePiecesText(windowValuePieces(t)));
    state.counters["rows"] = double(rows);
    peak.report(state);
}
KQ_BENCHMARK(BM_Yearly_CompanyInvoices124_BareGrouped)->Unit(benchmark::kMillisecond);

static void BM_Yearly_Collections158_BareGrouped(benchmark::State& state)
{
    // Passes no names statement, as COLECAO already holds the text to show.
    runBare(state, DbId::Main,
            QStringLiteral("select o.COLECAO, extract(month from o.DATAPEDIDO), sum(o.VALORPEDIDO - o.TOTIPI - o.TOTSUBTRI),"
                           " sum(o.QTDTOTAL), count(*) from CAPPED o where o.DATAPEDIDO between :Ini and :Fin"
                           " and coalesce(o.BORDERO, 0) <= 2 group by 1, 2"),
            5);
}
KQ_BENCHMARK(BM_Yearly_Collections158_BareGrouped)->Unit(benchmark::kMillisecond);

static void BM_Yearly_Sellers160_BareGrouped(benchmark::State& state)
{
    runBare(state, DbId::Main,
            QStringLiteral("select o.CODIGOVENDEDOR, extract(month from o.DATAPEDIDO), sum(o.VALORPEDIDO - o.TOTIPI - o.TOTSUBTRI),"
                           " sum(o.QTDTOTAL), count(*) from CAPPED o where o.DATAPEDIDO between :Ini and :Fin"
                           " and coalesce(o.BORDERO, 0) <= 2 group by 1, 2"),
            5, QStringLiteral("select CODIGO, NOME from VENDEDOR"));
}
KQ_BENCHMARK(BM_Yearly_Sellers160_BareGrouped)->Unit(benchmark::kMillisecond);

namespace {
// Each follow-up window: the year typed, its options as the gathering cases set them, the print
// button pressed.
template <class Window>
std::function<void(benchmark::State&)> yearlyWindow(std::function<reports::ReportRequest()> request)
{
    // The request function is copied into the returned closure, which outlives this call. The
    // inner lambda can capture by reference because it is used while runWindow is running.
    return [request](benchmark::State& s) {
        yearlyBench();
        kqbench::runWindow<Window>(s, [&](Window& w) {
            const reports::ReportRequest q = request();
            kqbench::fillPanel(w, q);
            // Set after fillPanel so that nothing it writes can replace the year.
            w.Edit1->setText(QStringLiteral("2025"));
        });
    };
}

// Has to ask for the same class and option as the gathering case, since both are set beside one
// baseline.
reports::ReportRequest classSeven()
{
    reports::ReportRequest q = year({{"Agr", true}});
    q.filters.insert(QStringLiteral("productClass"), {7, {}, QStringLiteral("CLASSE 7")});
    return q;
}

// The bool exists so that the table is registered during static initialisation, before main. Each
// row gives a suffix, the case and its baseline; the baseline is named by a string the compiler
// cannot check, so renaming a BM_ function means changing it here and below.
[[maybe_unused]] const bool yearlyWindows = kqbench::windowTable(
    "BM_Yearly_Window",
    {{"157", yearlyWindow<TRepForDet157>([] { return year({{"SemIpiSt", true}}); }), "BM_Yearly_Regions157_BareGrouped"},
     {"158", yearlyWindow<TRepForDet158>([] { return year({{"SemIpiSt", true}}); }), "BM_Yearly_Collections158_BareGrouped"},
     {"160", yearlyWindow<TRepForDet160>([] { return year({{"SemIpiSt", true}}); }), "BM_Yearly_Sellers160_BareGrouped"},
     {"130", yearlyWindow<TRepForDet130>(classSeven), "BM_Yearly_CustomersClass130_BareGrouped"},
     {"097", yearlyWindow<TRepForDet097>([] { return year(); }), "BM_Yearly_Products097_BareGrouped"},
     {"124", yearlyWindow<TRepForDet124>([] { return year({{"PorVaFat", true}}); }),
      "BM_Yearly_CompanyInvoices124_BareGrouped"}});

// The && stops at the first compare that returns false, and the pairs after it are then not
// registered.
[[maybe_unused]] const bool yearlyCompared =
    kqbench::compare("BM_Yearly_Regions157", {"BM_Yearly_Regions157_BareGrouped"})
    && kqbench::compare("BM_Yearly_CustomersClass130", {"BM_Yearly_CustomersClass130_BareGrouped"})
    && kqbench::compare("BM_Yearly_Products097", {"BM_Yearly_Products097_BareGrouped"})
    && kqbench::compare("BM_Yearly_CompanyInvoices124", {"BM_Yearly_CompanyInvoices124_BareGrouped"});
} // namespace
