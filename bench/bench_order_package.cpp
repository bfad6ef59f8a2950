// An order package of 200 orders of 50 items (each item with a discount row, each order with a
// final discount) written from a seller's database and imported into the head office's, beside
// the same rows inserted bare into the head office's database in one transaction.
#include "bench/bench_support.h"
#include "bench/bench_timing.h"
#include "bench/bench_table_rows.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "exchange/order_package_writer.h"
#include "exchange/package_import.h"
#include "exchange/received_register.h"
#include "platform/archive/package_reader.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace {

// With the 50 items below, the seller holds 200 headers, 10 000 item rows, 10 000 item discounts,
// 200 final discounts and one customer: 20 401 rows in the listed tables.
constexpr int kPackageOrders = 200;
constexpr int kPackageItems = 50;
// The list serves twice: its tables are read from the seller for the bare inserts and emptied at
// the office by clearOffice. A table the seed starts to fill has to be added here too, or its rows
// would be missing from the baseline and stay behind between iterations.
const QStringList kPackageTables{QStringLiteral("CLIENTE"), QStringLiteral("CAPPED"), QStringLiteral("IMPPED"),
                                 QStringLiteral("PERMUL"), QStringLiteral("PERMULFIN")};

struct PackageBench {
    // Declared first, so the folder exists before the constructor asks for paths inside it.
    // QTemporaryDir removes the folder when it is destroyed.
    QTemporaryDir dir;
    // Plain pointers to modules obtained from newDataModule; this struct does not delete them.
    TDMTab* seller = nullptr;
    TDMTab* office = nullptr;
    QList<int> orders;
    kqbench::TableRows rows; // the seller's rows per table, for the bare inserts

    PackageBench()
    {
        seller = &kqbench::newDataModule(true, dir.filePath(QStringLiteral("vendedor")));
        office = &kqbench::newDataModule(true, dir.filePath(QStringLiteral("central")));
        // Both sides need company 3, which the headers name in CODIGOFORNECEDOR and the items in
        // FORNECEDOR. clearOffice leaves REPRES alone, so one insert lasts for the whole run.
        for (TDMTab* dm : {seller, office})
            Sql::exec(dm->KalmetQuibTransFB(), QStringLiteral("insert into REPRES (CODIGO, NOME, CNPJ, PEDSEQ) "
                                                              "values (3, 'FABRICA TRES', '22.333.444/0001-55', 40)"));
        ReceivedRegister::ensureTable(office->KalmetQuib());
        seed();
        // Has to follow seed(): read any earlier, the seeded rows would be missing from the bare
        // inserts.
        rows.read(seller->KalmetQuib(), kPackageTables);
    }

    void seed()
    {
        QSqlDatabase db = seller->KalmetQuib();
        TxGuard tx(db);
        Sql::exec(tx.db(), QStringLiteral("insert into CLIENTE (CODIGO, NOME, CGC, CIDADE, UF, SITUACAO) values "
                                          "(7, 'LOJA AZUL', '11.222.333/0001-81', 'CAMPINAS', 'SP', 0)"));
        // The two placeholders are filled by position: PEDIDO, then OBSERVACAO. QTDTOTAL 600
        // stands for 50 items of 12 pieces, so it goes with kPackageItems.
        Sql::Prepared cap(tx.db(), QStringLiteral(
            "insert into CAPPED (PEDIDO, PEDIDOREP, PEDIDOVENDEDOR, CODIGOVENDEDOR, CODIGOCLIENTE, CODIGOFORNECEDOR, "
            "DATAPEDIDO, DATAENTREGA, CONDICAOPAGAMENTO, VALORPEDIDO, TOTIPI, DESMUL, QTDTOTAL, BORDERO, SEL, OBSERVACAO) "
            "values (?, '77', 0, 4, 7, 3, '2024-11-14', '30 DIAS', '30/60/90', 123456.78, 10.25, '10+5', 600, 0, ' ', ?)"));
        // Filled by position: PEDIDO, SEQUSUARIO, SEQ, ITEM, PRODUTO, COMDES. The fixed figures
        // agree with each other: T1 5 and T2 7 make QTDTOTAL 12, and 12 at 19.9 make PRECOTOTAL
        // 238.8.
        Sql::Prepared imp(tx.db(), QStringLiteral(
            "insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, PRECOUNITARIO, "
            "PRECOTOTAL, DESCRICAO, TIPO, T1, T2, PERCDES, IPI, IPIPER, VALORDIGITADO, DES, UNIDADE, CODESC, COMDES) "
            "values (?, 3, 5, ?, 'AZUL', ?, ?, ?, 12, 19.9, 238.8, 'CAMISA POLO MANGA CURTA', 'N', 5, 7, 5, 2.5, 10, 21, "
            "'5', 'PC', 1, ?)"));
        // The discount repeats the item's PEDIDO, ITEM, PRODUTO and COR, and its 5 percent is the
        // item's PERCDES. SEQ is 1 because an item has a single discount row.
        Sql::Prepared per(tx.db(), QStringLiteral("insert into PERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) "
                                                  "values (?, ?, ?, 'AZUL', 1, 5)"));
        Sql::Prepared fin(tx.db(), QStringLiteral("insert into PERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (?, 1, 10)"));
        for (int o = 1; o <= kPackageOrders; ++o) {
            // Numbers run from 1001 to 1200, and the same list is what the writer is later asked
            // to pack.
            const int number = 1000 + o;
            orders << number;
            cap.run({number, QByteArray("entregar pela manha\r\nportao 2")});
            for (int i = 1; i <= kPackageItems; ++i) {
                // Padded to five digits: item 7 becomes REF-00007.
                const QString product = QStringLiteral("REF-%1").arg(i, 5, 10, QLatin1Char('0'));
                imp.run({number, i, i, i, product, QByteArray(".")});
                per.run({number, i, product});
            }
            fin.run({number});
        }
        tx.commit();
    }

    // The head office emptied of what a run wrote (not timed).
    void clearOffice()
    {
        // One transaction for the six deletes on this connection. PACREC is not among the seller's
        // tables, so it is added to the list here.
        TxGuard tx(office->KalmetQuib());
        for (const QString& table : kPackageTables + QStringList{QStringLiteral("PACREC")})
            Sql::exec(tx.db(), QStringLiteral("delete from %1").arg(table));
        tx.commit();
        // CONTPED is reached through the other connection, so this delete stands outside the
        // transaction above.
        Sql::exec(office->KalmetQuibTransFB(), QStringLiteral("delete from CONTPED"));
    }

    // What a run wrote cleared, the bare figure taken, and cleared again (not timed).
    double bareAfterRun()
    {
        // Without this first clearing the bare inserts would meet the rows the import has just
        // written under the same order numbers.
        clearOffice();
        const double ms = rows.insertBareMs(office->KalmetQuib());
        // The second clearing gives the next import the same empty tables the first one had.
        clearOffice();
        return ms;
    }
};

// The package as a receive hands it to the import.
ReceivedPackage receivedOf(const OrderPackageSender::Package& p, const QString& origin)
{
    ReceivedPackage r;
    r.name = p.name;
    r.sha256 = ReceivedRegister::sha256OfFile(p.path);
    r.origin = origin;
    // The packets are read from the file here, so in the write-and-import benchmark this reading
    // and the hashing count towards the total but not towards write_ms.
    r.packets = Archive::PackageReader::readFile(p.path, Archive::PackageReader::packageSuffix(p.name));
    return r;
}

PackageBench& packageBench()
{
    // Both package benchmarks work on this one set-up, which is why they have to leave the
    // office's tables empty.
    return kqbench::keptSetUp<PackageBench>();
}

void BM_OrderPackageWriteImport(benchmark::State& state)
{
    PackageBench& b = packageBench();
    double total = 0, written = 0, bare = 0;
    qint64 bytes = 0;
    int imported = 0;
    for (auto _ : state) {
        // A new folder per iteration, so a package is never written over the previous one. It is
        // created before the stopwatch starts and therefore is not part of the total.
        QTemporaryDir work;
        QElapsedTimer t;
        t.start();
        OrderPackageWriter writer(*b.seller, work.path());
        const OrderPackageSender::Package p = writer.WriteOrderPackage(b.orders);
        // Read without restarting the stopwatch: the total taken further down covers writing,
        // reading back and importing together.
        const double writeMs = double(t.nsecsElapsed()) / 1e6;
        const ReceivedPackage r = receivedOf(p, QStringLiteral("FTP"));
        PackageImport import(*b.office);
        const PackageImportOutcome out = import.importPackage(r);
        total += double(t.nsecsElapsed()) / 1e6;
        written += writeMs;
        if (out.status != PackageImportOutcome::Status::Imported)
            state.SkipWithError(out.reason.toStdString().c_str());
        // Only the benchmark's own clock needs pausing; the total was already taken from the
        // stopwatch above.
        state.PauseTiming();
        imported = int(import.imported().size());
        // Has to be read inside the iteration, because the work folder is removed with the package
        // at its end.
        bytes = QFileInfo(p.path).size();
        bare += b.bareAfterRun();
        state.ResumeTiming();
    }
    // Both figures are sums over the same iterations, so their ratio needs no division by the
    // count.
    kqbench::insertRatioCounters(state, total, bare);
    // The sum of the write times divided by the iterations gives the mean; the order count and
    // archive size are simply those of the last iteration.
    state.counters["write_ms"] = written / double(state.iterations());
    state.counters["orders"] = imported;
    state.counters["archive_kb"] = double(bytes) / 1024;
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_OrderPackageWriteImport)->Unit(benchmark::kMillisecond)->Iterations(3);

// The seller's commission rates the cloud import looks up for every order: a rate per company
// for 50 sellers and per customer for 500 pairs, the package's seller and customer among them.
void seedCommissionRates(TDMTab& dm)
{
    TxGuard tx(dm.KalmetQuib());
    // The benchmark calls this once per profile on the same office database, so the old rates go
    // first; otherwise the second call would add its rows on top of the first's.
    Sql::exec(tx.db(), QStringLiteral("delete from VENREPCOM"));
    Sql::exec(tx.db(), QStringLiteral("delete from VENREPCLI"));
    Sql::Prepared com(tx.db(), QStringLiteral("insert into VENREPCOM (CODREP, CODVEN, PERCOM, CONCOM) values (3, ?, 5, 0)"));
    Sql::Prepared cli(tx.db(), QStringLiteral("insert into VENREPCLI (CODVEN, CODREP, CODCLI, PERCOM, CONCOM) values (?, ?, ?, 4, 0)"));
    for (int seller = 1; seller <= 50; ++seller) {
        com.run({seller});
        // Two rows per customer, with CODREP 0 and 3, make 50 x 5 x 2 = 500 rows.
        for (int customer = 1; customer <= 5; ++customer) {
            cli.run({seller, 0, customer});
            cli.run({seller, 3, customer});
        }
    }
    tx.commit();
}

// The same package imported alone (written once, not timed) through the head office FTP's
// profile (0) and the cloud folder's (1: the seller's rates looked up per order, the receive
// log), beside the bare inserts.
void BM_OrderPackageImportProfile(benchmark::State& state)
{
    PackageBench& b = packageBench();
    // Argument 1 selects the cloud profile, and any other value the head office FTP's.
    const bool cloud = state.range(0) == 1;
    QTemporaryDir work;
    OrderPackageWriter writer(*b.seller, work.path());
    const OrderPackageSender::Package p = writer.WriteOrderPackage(b.orders);
    // One received package, with the same origin, name and hash, is used for both profiles and in
    // each iteration, so the profile is the only difference between the two runs. Importing it
    // again relies on bareAfterRun having emptied the tables, PACREC included.
    const ReceivedPackage r = receivedOf(p, QStringLiteral("NUVEM"));
    // Seeded for both profiles, so that they meet the same database contents.
    seedCommissionRates(*b.office);
    double total = 0, bare = 0;
    int imported = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        // Building the import object is inside the measured time, as it is in the write-and-import
        // benchmark.
        PackageImport import(*b.office, cloud ? PackageImportProfile::cloud() : PackageImportProfile::headOfficeFtp());
        const PackageImportOutcome out = import.importPackage(r);
        total += double(t.nsecsElapsed()) / 1e6;
        if (out.status != PackageImportOutcome::Status::Imported)
            state.SkipWithError(out.reason.toStdString().c_str());
        state.PauseTiming();
        imported = int(import.imported().size());
        bare += b.bareAfterRun();
        state.ResumeTiming();
    }
    kqbench::insertRatioCounters(state, total, bare);
    state.counters["orders"] = imported;
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_OrderPackageImportProfile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
