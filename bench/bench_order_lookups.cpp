// The order look-up family: the general look-up's list of 100 000 orders built and sorted by
// customer, beside the bare joined SELECT drained into a vector; a folder of 1 000 backup
// copies restored, beside bare inserts of the same rows (one transaction per order, as the
// restore runs; a few columns of them, or every column the restore writes); and 1 000 orders of 10 items deleted with their rows, beside bare deletes of
// the same tables (one transaction per order and database).
#include "bench/bench_support.h"
#include "data/dm_tab.h"
#include "data/order_packets.h"
#include "data/schema_upgrade.h"
#include "data/shared_query.h"
#include "orders/lookups/order_list.h"
#include "orders/lookups/order_restore.h"
#include "orders/lookups/selected_orders_deletion.h"
#include "platform/datapacket/data_packet.h"
#include "ui/message_recorder.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <vector>

namespace {

constexpr int kListedOrders = 100000;
constexpr int kRestoredCopies = 1000;
constexpr int kDeletedOrders = 1000;
constexpr int kItemsPerOrder = 10;
const QDate kLookupFirstDay(2024, 1, 1);

// The database the look-up benchmarks share. Factories and sellers go into Trans, customers and
// orders into Main. The benchmarks add and remove their own orders above the listed numbers.
struct LookupsBench : kqbench::ProgramSetUp {
    MessageRecorder messages;
    LookupsBench()
    {
        // Runs before the first insert, so the rows go into tables already brought up to the
        // program's schema.
        SchemaUpgrade(dm).run();
        QSqlDatabase trans = dm.db(DbId::Trans);
        // Codes 1 to 20 are the ones the orders below refer to through 1 + p % 20; fewer rows here
        // would leave orders without a factory or seller.
        for (int c = 1; c <= 20; ++c) {
            Sql::exec(trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (:C, :N)"),
                      {{QStringLiteral("C"), c}, {QStringLiteral("N"), QStringLiteral("FABRICA %1").arg(c)}});
            Sql::exec(trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (:C, :N)"),
                      {{QStringLiteral("C"), c}, {QStringLiteral("N"), QStringLiteral("VENDEDOR %1").arg(c)}});
        }
        QSqlDatabase main = dm.db(DbId::Main);
        // One transaction covers the 2 000 customers and the 100 000 orders, which spares a commit
        // per row.
        TxGuard tx(main);
        QSqlQuery c(main);
        c.prepare(QStringLiteral("insert into CLIENTE (Codigo, Nome) values (:C, :N)"));
        for (int i = 1; i <= 2000; ++i) {
            c.bindValue(QStringLiteral(":C"), i);
            // 7919 shares no factor with 2000, so the numbers 0000 to 1999 each turn up once, in
            // scattered order: customer 1 is CLIENTE 1919, customer 2 is CLIENTE 1838. Sorting by
            // name therefore has real work to do, as names do not follow the codes.
            c.bindValue(QStringLiteral(":N"), QStringLiteral("CLIENTE %1").arg((i * 7919) % 2000, 4, 10, QLatin1Char('0')));
            c.exec();
        }
        QSqlQuery o(main);
        o.prepare(QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, CODIGOVENDEDOR, DATAPEDIDO, "
                                 "VALORPEDIDO, CANCELADO, BORDERO, CONDICAOPAGAMENTO, DATAENTREGA, DESMUL) "
                                 "values (:P, :R, :C, :V, :D, 1000, :X, 0, '30/60', 'IMEDIATA', '10')"));
        for (int p = 1; p <= kListedOrders; ++p) {
            o.bindValue(QStringLiteral(":P"), p);
            o.bindValue(QStringLiteral(":R"), 1 + p % 20);
            // Keeps the code within 1 to 2000 (order 2000 goes to customer 1), which gives each
            // customer 50 orders.
            o.bindValue(QStringLiteral(":C"), 1 + p % 2000);
            o.bindValue(QStringLiteral(":V"), 1 + p % 20);
            // Integer division spreads the orders evenly over the year, about 274 a day: order 1
            // falls on 1 January, and order 100000, 365 days on, on 31 December, 2024 being a leap
            // year.
            o.bindValue(QStringLiteral(":D"), kLookupFirstDay.addDays(qint64(p) * 365 / kListedOrders));
            // One order in fifty, 2 000 in all, carries a non-zero CANCELADO, so the list is not
            // made of one kind of order.
            o.bindValue(QStringLiteral(":X"), p % 50 == 0 ? 4 : 0);
            if (!o.exec())
                qFatal("bench: cannot insert orders: %s", qPrintable(o.lastError().text()));
        }
        tx.commit();
    }
};

LookupsBench& lookupsBench() { return kqbench::soleSetUp<LookupsBench>(); }

// The period ends on 1 January 2025, a day past the last listed order, so no listed order falls
// outside it. The restored copies are dated on its first day and fall inside it as well, so a
// restore run beforehand adds to the orders in the period.
OrderListQuery wholeYear()
{
    OrderListQuery q;
    q.from = kLookupFirstDay;
    q.to = kLookupFirstDay.addDays(366);
    return q;
}

// Orders above the listed ones for the restore and the deletion.
constexpr int kRestoreBase = 200000;
// The three groups of numbers do not overlap: 1 to 100000 are listed, 200001 to 201000 restored,
// 300001 to 301000 deleted. Raising one of the counts must keep them apart, or one benchmark would
// change another's orders.
constexpr int kDeleteBase = 300000;

// Returns the folder of backup copies, four files per order and so 4 000 files, written on the
// first call and reused afterwards. That first call is slow and belongs before a timed loop. The
// folder lies in the set-up's own directory.
QString restoreFolder()
{
    static const QString folder = [] {
        const QString f = lookupsBench().dir.path() + QStringLiteral("/copias");
        QDir().mkpath(f);
        for (int n = kRestoreBase + 1; n <= kRestoreBase + kRestoredCopies; ++n) {
            // The shared ending ties the four files of a copy together: order 200001 becomes
            // P200001_1000,00.xml, ITEM200001_1000,00.xml, IPM200001_1000,00.xml and
            // CPMF200001_1000,00.xml.
            const QString suffix = QStringLiteral("%1_1000,00.xml").arg(n);
            datapacket::Table h(OrderPackets::CDSPedido());
            h.append({{QStringLiteral("PEDIDO"), n}, {QStringLiteral("CODIGOCLIENTE"), 1}, {QStringLiteral("CODIGOFORNECEDOR"), 1},
                      {QStringLiteral("DATAPEDIDO"), kLookupFirstDay}, {QStringLiteral("VALORPEDIDO"), 1000.0}});
            datapacket::writeFile(h, f + QStringLiteral("/P") + suffix);
            datapacket::Table it(OrderPackets::CDSItem());
            datapacket::Table pm(OrderPackets::CDSPerMul());
            for (int i = 1; i <= kItemsPerOrder; ++i) {
                // The two sizes add up to the total, 6 + 6 = 12. The bare inserts repeat these
                // values, so a change here belongs there too.
                it.append({{QStringLiteral("PEDIDO"), n}, {QStringLiteral("FORNECEDOR"), 1}, {QStringLiteral("CLASSE"), 1},
                           {QStringLiteral("SEQUSUARIO"), i}, {QStringLiteral("COR"), QStringLiteral("AZUL")},
                           {QStringLiteral("SEQ"), i}, {QStringLiteral("ITEM"), i}, {QStringLiteral("PRODUTO"), QStringLiteral("REF")},
                           {QStringLiteral("QTDTOTAL"), 12.0}, {QStringLiteral("T1"), 6.0}, {QStringLiteral("T2"), 6.0},
                           {QStringLiteral("PRECOUNITARIO"), 10.5}});
                // One discount for each item, tied to it by the same order, item number, product
                // and colour.
                pm.append({{QStringLiteral("PEDIDO"), n}, {QStringLiteral("ITEM"), i}, {QStringLiteral("PRODUTO"), QStringLiteral("REF")},
                           {QStringLiteral("COR"), QStringLiteral("AZUL")}, {QStringLiteral("SEQ"), 1},
                           {QStringLiteral("PERCENTUAL"), 5.0}});
            }
            datapacket::writeFile(it, f + QStringLiteral("/ITEM") + suffix);
            datapacket::writeFile(pm, f + QStringLiteral("/IPM") + suffix);
            datapacket::Table pf(OrderPackets::CDSPerMulFin());
            pf.append({{QStringLiteral("PEDIDO"), n}, {QStringLiteral("SEQ"), 1}, {QStringLiteral("PERCENTUAL"), 2.0}});
            datapacket::writeFile(pf, f + QStringLiteral("/CPMF") + suffix);
        }
        return f;
    }();
    return folder;
}

// Writes the orders a deletion pass will remove: 1 000 headers, 10 000 items and 10 000 item
// discounts. It has to run again before each pass, since the pass before emptied them and deleting
// nothing would be timed instead. It also counts on those rows being gone, as it inserts the same
// numbers again.
void seedDeletedOrders(TDMTab& dm)
{
    QSqlDatabase main = dm.db(DbId::Main);
    TxGuard tx(main);
    // The three statements are prepared once and run for the whole batch within the one
    // transaction.
    Sql::Prepared h(tx.db(), QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR) values (:P, 1, 1)"));
    Sql::Prepared i(tx.db(), QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO) "
                                            "values (:P, 1, 1, :S, 'AZUL', :S, :S, 'REF')"));
    Sql::Prepared d(tx.db(), QStringLiteral("insert into PERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) "
                                            "values (:P, :S, 'REF', 'AZUL', 1, 5)"));
    for (int n = kDeleteBase + 1; n <= kDeleteBase + kDeletedOrders; ++n) {
        h.run({n});
        for (int s = 1; s <= kItemsPerOrder; ++s) {
            // Two values suffice for four placeholders: n goes to :P and s to the three places of
            // :S, so SEQUSUARIO, SEQ and ITEM are equal.
            i.run({n, s});
            d.run({n, s});
        }
    }
    tx.commit();
}

} // namespace

static void BM_OrderList_Lookup_100000_SortedByCustomer(benchmark::State& state)
{
    LookupsBench& b = lookupsBench();
    const OrderListDescriptor& d = OrderListDescriptor::lookup003();
    int rows = 0;
    for (auto _ : state) {
        // A new model for each pass, so that no pass starts from rows the last one has already
        // sorted.
        OrderListModel m(d);
        m.setRows(OrderListSource::search(b.dm, d, wholeYear()));
        // The customer column is found by its field, because its position belongs to the
        // descriptor and may move. If the descriptor had no such column, the list would be timed
        // unsorted.
        for (int c = 0; c < d.columns.size(); ++c)
            if (d.columns[c].field == OrderListField::Cliente)
                m.sortByColumn(c);
        // The count and the first row are read after the sort, so the pass ends with a list ready
        // to show.
        rows = m.shownCount();
        benchmark::DoNotOptimize(m.shownRow(0));
    }
    state.counters["rows"] = rows;
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_OrderList_Lookup_100000_SortedByCustomer)->Unit(benchmark::kMillisecond);

// The baseline: the same joined columns fetched forward only into vectors of their values.
static void BM_OrderList_Lookup_BareSelect(benchmark::State& state)
{
    LookupsBench& b = lookupsBench();
    const OrderListQuery q = wholeYear();
    size_t rows = 0;
    // Takes the same dates as the list's search, so both sides cover the same period; the count
    // kept is that of the last pass.
    for (auto _ : state)
        rows = kqbench::bareListSelect(b.dm.db(DbId::Main), QStringLiteral("CAPPED"), q.from, q.to);
    state.counters["rows"] = double(rows);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_OrderList_Lookup_BareSelect)->Unit(benchmark::kMillisecond);

static void BM_OrderRestore_Folder_1000(benchmark::State& state)
{
    LookupsBench& b = lookupsBench();
    // Fetched before the loop, so that writing the files is not timed; reading them is part of the
    // restore.
    const QString folder = restoreFolder();
    int restored = 0;
    for (auto _ : state) {
        // Each pass restores the same 1 000 copies, so from the second one on it meets orders that
        // an earlier pass has put there.
        OrderRestore r(b.dm);
        restored = r.restoreFolder(folder).restored;
    }
    state.counters["restored"] = restored;
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_OrderRestore_Folder_1000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The baseline: per order one transaction deleting its four tables' rows and inserting the
// same rows bare (header, 10 items, 10 item discounts, one order discount).
static void BM_OrderRestore_BareInserts(benchmark::State& state)
{
    LookupsBench& b = lookupsBench();
    for (auto _ : state) {
        for (int n = kRestoreBase + 1; n <= kRestoreBase + kRestoredCopies; ++n) {
            // The guard lives for one turn of the loop, so each order pays for its own commit.
            TxGuard tx(b.dm.db(DbId::Main));
            const QVariantList key{n};
            // The deletes make the pass repeatable: the same numbers may be in the tables from the
            // pass before or from the restore benchmark. On a first run they find nothing but
            // still cost their statements.
            for (const char* t : {"IMPPED", "PERMUL", "PERMULFIN", "CAPPED"})
                Sql::Prepared(tx.db(), QStringLiteral("delete from %1 where PEDIDO = :P").arg(QLatin1String(t))).run(key);
            Sql::Prepared(tx.db(), QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, DATAPEDIDO, "
                                                  "VALORPEDIDO) values (:P, 1, 1, :D, 1000)"))
                .run({n, kLookupFirstDay});
            // Prepared anew for each order and then run ten times, so an order bears the cost of
            // preparing its own statements.
            Sql::Prepared it(tx.db(), QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, "
                                                     "PRODUTO, QTDTOTAL, T1, T2, PRECOUNITARIO) values (:P, 1, 1, :S, 'AZUL', :S, :S, "
                                                     "'REF', 12, 6, 6, 10.5)"));
            Sql::Prepared pm(tx.db(), QStringLiteral("insert into PERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) "
                                                     "values (:P, :S, 'REF', 'AZUL', 1, 5)"));
            for (int s = 1; s <= kItemsPerOrder; ++s) {
                it.run({n, s});
                pm.run({n, s});
            }
            Sql::Prepared(tx.db(), QStringLiteral("insert into PERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (:P, 1, 2)")).run(key);
            tx.commit();
        }
    }
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_OrderRestore_BareInserts)->Unit(benchmark::kMillisecond)->Iterations(3);

namespace {
// The rows a restored copy writes, every column of its packets' layouts (those the restore
// writes), read back once from a restore run untimed; the bare inserts below write the same.
struct RestoredRows {
    QString table;
    QStringList columns;
    // Each row holds its values in the order of columns, which lets it be bound to the insert
    // built from those columns.
    QList<QVariantList> rows;
    // The position of PEDIDO in columns and in each row; the bare inserts put their own order
    // number there.
    int numberAt = 0;
};

// Collects the stored rows of one restored order as a pattern for the others: one header, ten
// items, ten item discounts and one order discount, 22 rows. The first call runs a whole restore,
// so callers take the result before their timed loop.
const QList<RestoredRows>& restoredRows()
{
    static const QList<RestoredRows> tables = [] {
        LookupsBench& b = lookupsBench();
        // Must come before the reads below, which take the rows of the first restored order from
        // the database; without it they could find none.
        OrderRestore(b.dm).restoreFolder(restoreFolder());
        QList<RestoredRows> out;
        // Pairs each table with the packet layout that feeds it. The layouts are pointed to, not
        // copied.
        const QList<std::pair<QString, const datapacket::FieldList*>> layouts{
            {QStringLiteral("CAPPED"), &OrderPackets::CDSPedido()},
            {QStringLiteral("IMPPED"), &OrderPackets::CDSItem()},
            {QStringLiteral("PERMUL"), &OrderPackets::CDSPerMul()},
            {QStringLiteral("PERMULFIN"), &OrderPackets::CDSPerMulFin()}};
        for (const auto& [table, fields] : layouts) {
            RestoredRows t;
            t.table = table;
            // the layout's fields the table has (the package's two CNPJ fields are not columns)
            QSqlQuery has = Sql::exec(b.dm.db(DbId::Main), QStringLiteral("select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS "
                                                                           "where RDB$RELATION_NAME = :T"),
                                      {{QStringLiteral("T"), table}});
            // Firebird's catalogue keeps names in fixed-width columns padded with blanks, so the
            // query trims them; untrimmed names would match no field. The table names must be
            // given in capitals, as the catalogue stores them.
            QStringList tableColumns;
            while (has.next())
                tableColumns << has.value(0).toString();
            // Letter case is ignored because the packets and the catalogue may spell a name
            // differently. A field without a column is left out, since naming it in the select
            // would make the statement fail.
            for (const datapacket::FieldDef& f : *fields)
                if (tableColumns.contains(f.name, Qt::CaseInsensitive))
                    t.columns << f.name;
            // Each layout must hold PEDIDO in exactly this spelling: indexOf is case-sensitive and
            // answers -1 when it finds nothing, which is no valid position in a row.
            t.numberAt = int(t.columns.indexOf(QStringLiteral("PEDIDO")));
            // The select names the columns in the order of the list, so value c of the result
            // belongs to column c.
            QSqlQuery q = Sql::exec(b.dm.db(DbId::Main), QStringLiteral("select %1 from %2 where PEDIDO = :P")
                                                             .arg(t.columns.join(QStringLiteral(", ")), table),
                                    {{QStringLiteral("P"), kRestoreBase + 1}});
            while (q.next()) {
                QVariantList row;
                for (int c = 0; c < t.columns.size(); ++c)
                    row << q.value(c);
                t.rows << row;
            }
            out << t;
        }
        return out;
    }();
    return tables;
}
} // namespace

// The same as the bare inserts with every column a restore writes (the header's 59, the items'
// 39), the values a restore stored: per order one transaction, the four deletes and one
// prepared insert per table.
static void BM_OrderRestore_BareInsertsEveryColumn(benchmark::State& state)
{
    LookupsBench& b = lookupsBench();
    // Taken before the loop, which keeps the restore that fills it out of the time.
    const QList<RestoredRows>& tables = restoredRows();
    for (auto _ : state) {
        for (int n = kRestoreBase + 1; n <= kRestoreBase + kRestoredCopies; ++n) {
            TxGuard tx(b.dm.db(DbId::Main));
            const QVariantList key{n};
            for (const char* t : {"IMPPED", "PERMUL", "PERMULFIN", "CAPPED"})
                Sql::Prepared(tx.db(), QStringLiteral("delete from %1 where PEDIDO = :P").arg(QLatin1String(t))).run(key);
            // The header's table comes first, then items, item discounts and the order discount,
            // as the pattern was collected.
            for (const RestoredRows& t : tables) {
                Sql::Prepared ins(tx.db(), Sql::insertSql(t.table, t.columns));
                // The row is copied on purpose: the pattern is shared by the 1 000 orders and must
                // keep its values. In the copy the stored 200001 gives way to the order's own
                // number, 200005 for instance, and the other columns stay as restored.
                for (QVariantList row : t.rows) {
                    row[t.numberAt] = n;
                    ins.run(row);
                }
            }
            tx.commit();
        }
    }
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_OrderRestore_BareInsertsEveryColumn)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_SelectedOrders_Delete_1000x10(benchmark::State& state)
{
    LookupsBench& b = lookupsBench();
    // The numbers match those seedDeletedOrders writes, from 300001 to 301000.
    QList<int> orders;
    for (int n = kDeleteBase + 1; n <= kDeleteBase + kDeletedOrders; ++n)
        orders << n;
    for (auto _ : state) {
        // Seeding inserts 21 000 rows and would outweigh the deletion, so the clock stands still
        // meanwhile.
        state.PauseTiming();
        seedDeletedOrders(b.dm);
        state.ResumeTiming();
        SelectedOrdersDeletion d(b.dm);
        // One call per order, so the work is done order by order, as in the baseline, and not as
        // one delete over the whole range.
        for (int n : orders)
            d.DeleteOrderWithDependants(n);
    }
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_SelectedOrders_Delete_1000x10)->Unit(benchmark::kMillisecond)->Iterations(3);

// The baseline: per order one transaction per database, one bare delete per table the run
// empties (NFPED; IMPPED, PERMUL, PERMULFIN, COMVEN, PERMULNF, RATCOM, PEDCOM, HISCLI, CAPPED;
// SITPED).
static void BM_SelectedOrders_BareDeletes(benchmark::State& state)
{
    LookupsBench& b = lookupsBench();
    for (auto _ : state) {
        state.PauseTiming();
        // The same seed as for the program's deletion, so both sides start each pass with equal
        // rows.
        seedDeletedOrders(b.dm);
        state.ResumeTiming();
        for (int n = kDeleteBase + 1; n <= kDeleteBase + kDeletedOrders; ++n) {
            // Each order opens a transaction on both databases and ends with two commits, both
            // within the time.
            TxGuard trans(b.dm.db(DbId::Trans));
            TxGuard main(b.dm.db(DbId::Main));
            // The number is bound by name and serves the eleven deletes of an order.
            const QVariantMap p{{QStringLiteral("P"), n}};
            for (const char* t : {"NFPED", "SITPED"})
                Sql::exec(trans.db(), QStringLiteral("delete from %1 where PEDIDO = :P").arg(QLatin1String(t)), p);
            // The seed fills IMPPED, PERMUL and CAPPED. The deletes on the other tables find no
            // seeded rows, but their statements still count towards the time.
            for (const char* t : {"IMPPED", "PERMUL", "PERMULFIN", "COMVEN", "PERMULNF", "RATCOM", "PEDCOM", "HISCLI", "CAPPED"})
                Sql::exec(main.db(), QStringLiteral("delete from %1 where PEDIDO = :P").arg(QLatin1String(t)), p);
            trans.commit();
            main.commit();
        }
    }
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_SelectedOrders_BareDeletes)->Unit(benchmark::kMillisecond)->Iterations(3);

// The restore is set against two baselines: the inserts of a few columns, and those of the columns
// a restore writes. The calls are joined by &&, so one that returned false would keep the later
// ones from being made.
[[maybe_unused]] static const bool lookupsComparedWithBaselines =
    kqbench::compare("BM_OrderList_Lookup_100000_SortedByCustomer", {"BM_OrderList_Lookup_BareSelect"})
    && kqbench::compare("BM_OrderRestore_Folder_1000", {"BM_OrderRestore_BareInserts"})
    && kqbench::compare("BM_OrderRestore_Folder_1000", {"BM_OrderRestore_BareInsertsEveryColumn"})
    && kqbench::compare("BM_SelectedOrders_Delete_1000x10", {"BM_SelectedOrders_BareDeletes"});
