// The order finders over 100 000 orders with 100 000 invoice rows: the period list of twenty
// days (about 5 500 orders) and the search of an order number typed key by key ("5", "54" ...
// "54321", a search per key), each beside the bare SELECTs of the same rows; and the balance
// rebuild of 10 000 listed orders beside the bare updates of the same rows, each in a
// transaction of its own as the rebuild runs each order.
#include "bench/bench_support.h"
#include "data/dm_tab.h"
#include "data/schema_upgrade.h"
#include "data/shared_query.h"
#include "orders/lookups/order_finder.h"

#include <benchmark/benchmark.h>

#include <QSqlError>
#include <QSqlQuery>
#include <vector>

namespace {

// Fills one setup with companies, customers, orders and invoices, then times three uses of
// OrderFinder, each followed by a baseline that issues plain SQL for the same orders. The seeding
// is pure arithmetic on the order number, so the rows each benchmark should meet can be worked out
// in advance. Orders and customers live in the Main database, companies and invoices in Trans,
// which is why the baselines query them separately. The rebuild pair writes to the shared orders
// but leaves their number and seeded dates to the seeding, at least in the baseline's update.
constexpr int kFinderOrders = 100000;
// Must not exceed kFinderOrders, or rebuiltOrders() would begin below order 1.
constexpr int kRebuiltOrders = 10000;
// Order p falls p * 365 / 100000 whole days after this date: order 273 is still on day 0, order
// 274 on day 1. 2024 is a leap year, so order 100000, at day 365, falls on 31 December.
const QDate kFinderFirstDay(2024, 1, 1);

// Orders are numbered in the order they were taken: the date grows with the number, a year
// over the 100 000. Every tenth order has no invoice, every tenth (ending in 5) two.
QDate finderOrderDate(int pedido) { return kFinderFirstDay.addDays(qint64(pedido) * 365 / kFinderOrders); }

// The constructor writes everything the benchmarks read. Main and Trans are separate connections,
// so each gets its own transaction, and a failed order or invoice insert stops the program instead
// of leaving a short data set to be timed.
struct FindersBench : kqbench::ProgramSetUp {
    FindersBench() : ProgramSetUp(true)
    {
        QSqlDatabase trans = dm.db(DbId::Trans);
        for (int c = 1; c <= 20; ++c)
            Sql::exec(trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (:C, :N)"),
                      {{QStringLiteral("C"), c}, {QStringLiteral("N"), QStringLiteral("FABRICA %1").arg(c)}});
        QSqlDatabase main = dm.db(DbId::Main);
        {
            TxGuard tx(main);
            QSqlQuery c(main);
            c.prepare(QStringLiteral("insert into CLIENTE (Codigo, Nome) values (:C, :N)"));
            // Customers 1 to 500 cover every value of 1 + p % 500 used for the orders, so the left
            // joins in the baselines find a name for each order.
            for (int i = 1; i <= 500; ++i) {
                c.bindValue(QStringLiteral(":C"), i);
                c.bindValue(QStringLiteral(":N"), QStringLiteral("CLIENTE %1").arg(i));
                c.exec();
            }
            QSqlQuery o(main);
            o.prepare(QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, CODIGOVENDEDOR, DATAPEDIDO, "
                                     "VALORPEDIDO, PERCOMREP, CANCELADO, CONDICAOPAGAMENTO, DATAENTREGA, DESMUL, ORDCOM, PEDSEQREP) "
                                     "values (:P, :R, :C, 1, :D, 1000, 5, :X, '30/60', 'IMEDIATA', '10', :O, :B)"));
            for (int p = 1; p <= kFinderOrders; ++p) {
                o.bindValue(QStringLiteral(":P"), p);
                // Gives companies 1 to 20, the same formula as the invoices' REP below, so an
                // order and its invoices agree. Order 54321 gets company 2.
                o.bindValue(QStringLiteral(":R"), 1 + p % 20);
                o.bindValue(QStringLiteral(":C"), 1 + p % 500);
                o.bindValue(QStringLiteral(":D"), finderOrderDate(p));
                // Marks 2000 of the 100000 orders. Multiples of 50 are also multiples of 10, so
                // none of the marked orders has an invoice.
                o.bindValue(QStringLiteral(":X"), p % 50 == 0 ? 4 : 0);
                o.bindValue(QStringLiteral(":O"), QStringLiteral("OC%1").arg(p));
                o.bindValue(QStringLiteral(":B"), p);
                if (!o.exec())
                    qFatal("bench: cannot insert orders: %s", qPrintable(o.lastError().text()));
            }
            tx.commit();
        }
        {
            TxGuard tx(trans);
            QSqlQuery n(trans);
            n.prepare(QStringLiteral("insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, COMISSAODIGITADA, DATAFATURAMENTO, CODCLI) "
                                     "values (:R, :N, :P, 300, :DP, 15, :D, 1)"));
            int rows = 0;
            for (int p = 1; p <= kFinderOrders; ++p) {
                // Ten consecutive orders give 0 + 2 + 8 × 1 = 10 invoices, an average of one per
                // order.
                const int invoices = p % 10 == 0 ? 0 : p % 10 == 5 ? 2 : 1;
                for (int i = 0; i < invoices; ++i) {
                    n.bindValue(QStringLiteral(":R"), 1 + p % 20);
                    // The suffix keeps the two invoices of one order apart: order 15 gets 15-0 and
                    // 15-1.
                    n.bindValue(QStringLiteral(":N"), QStringLiteral("%1-%2").arg(p).arg(i));
                    n.bindValue(QStringLiteral(":P"), p);
                    n.bindValue(QStringLiteral(":DP"), finderOrderDate(p));
                    n.bindValue(QStringLiteral(":D"), finderOrderDate(p).addDays(3));
                    if (!n.exec())
                        qFatal("bench: cannot insert invoices: %s", qPrintable(n.lastError().text()));
                    ++rows;
                }
            }
            tx.commit();
            // Holds only while kFinderOrders is a multiple of ten; with 15 orders the pattern
            // would give 16 rows. Changing the constant to another kind of number stops the
            // program here.
            if (rows != kFinderOrders)
                qFatal("bench: %d invoice rows", rows);
        }
    }
};

FindersBench& findersBench() { return kqbench::soleSetUp<FindersBench>(); }

// The last twenty days of the year as the window opens on them.
OrderFinder::Period finderPeriod()
{
    OrderFinder::Period p;
    p.to = finderOrderDate(kFinderOrders);
    // Runs from 11 to 31 December, and "between" takes in both ends. That selects days 345 to 365,
    // orders 94521 to 100000, which is 5480 rows.
    p.from = p.to.addDays(-20);
    return p;
}

// Each prefix is itself an existing order number, so every key finds at least its own order in the
// baseline.
const QStringList kTypedKeys{QStringLiteral("5"), QStringLiteral("54"), QStringLiteral("543"), QStringLiteral("5432"),
                             QStringLiteral("54321")};

QList<int> rebuiltOrders()
{
    QList<int> out;
    out.reserve(kRebuiltOrders);
    // The + 1 makes the count exact: 90001 to 100000 is 10000 orders.
    for (int p = kFinderOrders - kRebuiltOrders + 1; p <= kFinderOrders; ++p)
        out << p;
    return out;
}

} // namespace

static void BM_OrderFinder_PeriodList_100000(benchmark::State& state)
{
    FindersBench& b = findersBench();
    qsizetype rows = 0;
    // A new OrderFinder is made in each iteration, so its construction is timed and nothing kept
    // inside the object carries over to the next.
    for (auto _ : state)
        rows = OrderFinder(b.dm).listOfPeriod(finderPeriod()).size();
    state.counters["rows"] = double(rows);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_OrderFinder_PeriodList_100000)->Unit(benchmark::kMillisecond);

// The baseline: the joined orders of the period, the invoice rows of their numbers and the
// company names, forward only, into vectors of their values.
static void BM_OrderFinder_PeriodList_BareSelects(benchmark::State& state)
{
    FindersBench& b = findersBench();
    const OrderFinder::Period p = finderPeriod();
    size_t rows = 0;
    for (auto _ : state) {
        // Declared inside the loop, so each iteration starts with empty vectors and pays for
        // filling them.
        std::vector<QVariantList> orders, invoices, companies;
        QSqlQuery o(b.dm.db(DbId::Main));
        // Set before the query runs, so that Qt need not keep rows already passed; drain()
        // therefore has to read them in one pass.
        o.setForwardOnly(true);
        // The ordering by PEDIDO is needed further down, where the first and last rows serve as
        // the lowest and highest order number.
        o.prepare(QStringLiteral("select c.PEDIDO, c.CANCELADO, c.DATAPEDIDO, c.VALORPEDIDO, c.CODIGOFORNECEDOR, c.CONDICAOPAGAMENTO, "
                                 "c.DATAENTREGA, c.DESMUL, c.ORDCOM, c.PEDSEQREP, l.NOME from CAPPED c left join CLIENTE l "
                                 "on l.CODIGO = c.CODIGOCLIENTE where c.DATAPEDIDO between :Ini and :Fin order by c.PEDIDO"));
        o.bindValue(QStringLiteral(":Ini"), p.from);
        o.bindValue(QStringLiteral(":Fin"), p.to);
        o.exec();
        // The 11 is the number of selected columns and must follow any change to the select list.
        rows = kqbench::drain(o, 11, orders);
        // front() and back() below are undefined on an empty vector.
        if (orders.empty())
            continue;
        QSqlQuery n(b.dm.db(DbId::Trans));
        n.setForwardOnly(true);
        n.prepare(QStringLiteral("select PEDIDO, NF from NFPED where PEDIDO between :Min and :Max order by PEDIDO, NF, REP"));
        // One number range replaces a list of thousands of keys. Dates never fall as numbers rise,
        // so 94521 to 100000 holds no order from outside the period, and its 548 full tens bring
        // 5480 invoices.
        n.bindValue(QStringLiteral(":Min"), orders.front().at(0));
        n.bindValue(QStringLiteral(":Max"), orders.back().at(0));
        n.exec();
        kqbench::drain(n, 2, invoices);
        QSqlQuery r(b.dm.db(DbId::Trans));
        r.setForwardOnly(true);
        r.exec(QStringLiteral("select CODIGO, NOME from REPRES"));
        kqbench::drain(r, 2, companies);
    }
    state.counters["rows"] = double(rows);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_OrderFinder_PeriodList_BareSelects)->Unit(benchmark::kMillisecond);

static void BM_OrderFinder_TypedNumber_100000(benchmark::State& state)
{
    FindersBench& b = findersBench();
    qsizetype rows = 0;
    // One iteration is all five searches, so the reported time is for typing the whole number, and
    // rows keeps the count of the last key alone.
    for (auto _ : state)
        for (const QString& key : kTypedKeys)
            rows = OrderFinder(b.dm).findByKey(OrderFinder::Key::Order, key).rows.size();
    state.counters["rows"] = double(rows);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_OrderFinder_TypedNumber_100000)->Unit(benchmark::kMillisecond);

// The baseline: for each key the joined order and its invoice rows.
static void BM_OrderFinder_TypedNumber_BareSelects(benchmark::State& state)
{
    FindersBench& b = findersBench();
    size_t rows = 0;
    for (auto _ : state)
        for (const QString& key : kTypedKeys) {
            std::vector<QVariantList> order, invoices;
            QSqlQuery o(b.dm.db(DbId::Main));
            o.setForwardOnly(true);
            o.prepare(QStringLiteral("select c.PEDIDO, c.CANCELADO, c.DATAPEDIDO, c.VALORPEDIDO, c.CODIGOFORNECEDOR, "
                                     "c.CONDICAOPAGAMENTO, c.DATAENTREGA, c.DESMUL, c.ORDCOM, c.PEDSEQREP, l.NOME from CAPPED c "
                                     "left join CLIENTE l on l.CODIGO = c.CODIGOCLIENTE where c.PEDIDO = :Key order by c.PEDIDO"));
            o.bindValue(QStringLiteral(":Key"), key.toInt());
            o.exec();
            kqbench::drain(o, 11, order);
            QSqlQuery n(b.dm.db(DbId::Trans));
            n.setForwardOnly(true);
            n.prepare(QStringLiteral("select NF, DATAFATURAMENTO from NFPED where PEDIDO = :Pedido order by NF, REP"));
            n.bindValue(QStringLiteral(":Pedido"), key.toInt());
            n.exec();
            // Overwrites the count for each key and counts invoices, not orders: 54321 ends in 1,
            // so the final figure is 1.
            rows = kqbench::drain(n, 2, invoices);
        }
    state.counters["rows"] = double(rows);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_OrderFinder_TypedNumber_BareSelects)->Unit(benchmark::kMillisecond);

static void BM_OrderFinder_Rebuild_10000(benchmark::State& state)
{
    FindersBench& b = findersBench();
    // Built before the loop, so making the list is not timed.
    const QList<int> orders = rebuiltOrders();
    int updated = 0;
    for (auto _ : state) {
        const OrderFinder::Rebuild r = OrderFinder(b.dm).rebuildBalances(orders);
        // SkipWithError does not leave the loop by itself, hence the break; the error text from
        // the rebuild becomes the benchmark's message.
        if (!r.error.isEmpty()) {
            state.SkipWithError(r.error.toUtf8().constData());
            break;
        }
        updated = r.updated;
    }
    state.counters["updated"] = double(updated);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_OrderFinder_Rebuild_10000)->Unit(benchmark::kMillisecond);

// The baseline: the same rows updated with fixed figures, each in a transaction of its own as
// the rebuild runs them.
static void BM_OrderFinder_Rebuild_BareUpdates(benchmark::State& state)
{
    FindersBench& b = findersBench();
    const QList<int> orders = rebuiltOrders();
    QSqlDatabase main = b.dm.db(DbId::Main);
    for (auto _ : state)
        for (int p : orders) {
            // The guard sits inside the inner loop, so one iteration pays for 10000 commits. A
            // single transaction around the loop would make the baseline incomparable with the
            // rebuild.
            TxGuard tx(main);
            // The figures fit a seeded order with one invoice: 1000 ordered less 300 invoiced
            // leaves 700, and 5 percent of 1000 is 50. Orders with no invoice or two get the same
            // values, since nothing is read here.
            Sql::exec(tx.db(), QStringLiteral("update CAPPED set VALORENTREGUE = 300, SALDOPEDIDO = 700, VALORCOMISSAO = 50 "
                                              "where PEDIDO = :P"),
                      {{QStringLiteral("P"), p}});
            tx.commit();
        }
    state.counters["updated"] = double(orders.size());
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_OrderFinder_Rebuild_BareUpdates)->Unit(benchmark::kMillisecond);

// Pairs each finder benchmark with its baseline by registered name, so renaming a function means
// changing its string here. The && chain stops at the first call that returns false.
[[maybe_unused]] static const bool comparedWithBaselines =
    kqbench::compare("BM_OrderFinder_PeriodList_100000", {"BM_OrderFinder_PeriodList_BareSelects"})
    && kqbench::compare("BM_OrderFinder_TypedNumber_100000", {"BM_OrderFinder_TypedNumber_BareSelects"})
    && kqbench::compare("BM_OrderFinder_Rebuild_10000", {"BM_OrderFinder_Rebuild_BareUpdates"});
