// A seller's remote-update file of 2 000 customers and 1 000 orders of 20 items: written from
// the central database and imported (every record replacing its row, all in one transaction),
// each beside the same rows inserted bare in one transaction, with the ratio.
#include "bench/bench_support.h"
#include "bench/bench_timing.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "exchange/remote_update_writer.h"
#include "exchange/seller_update_import.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

// Times writing a seller's update file and importing it, each against plain inserts of the same
// rows. RemoteUpdateBench keeps the database and the file in one temporary directory. After each
// timed step the benchmark pauses and calls bareMs, which empties the five tables and fills them
// again. That gives the bare figure and also puts the data back for the next iteration. Both
// results are summed with a separate timer, because the ratio needs the two sums side by side.
constexpr int kCustomers = 2000;
constexpr int kOrders = 1000;
constexpr int kItems = 20;

struct RemoteUpdateBench {
    // Holds both the database and the update file, and removes them when the set-up is destroyed.
    QTemporaryDir dir;
    TDMTab* dm = nullptr;
    QString file;
    RemoteUpdateBench()
    {
        dm = &kqbench::newDataModule(true, dir.filePath(QStringLiteral("db")));
        file = dir.filePath(QStringLiteral("VEN007.Txt"));
        // The first fill, so that the write benchmark finds rows to export before bareMs has ever
        // run.
        insertBare();
    }
    // The rows of the file, inserted with prepared statements in one transaction.
    void insertBare()
    {
        // Five prepared statements run 45 000 times under one commit: 2 000 customers, 1 000
        // orders, 2 000 order discounts, 20 000 items and 20 000 item discounts. The tables must
        // not hold these rows already, which is why bareMs clears them first.
        TxGuard tx(dm->KalmetQuib());
        QSqlQuery c(tx.db()), o(tx.db()), f(tx.db()), i(tx.db()), d(tx.db());
        c.prepare(QStringLiteral("insert into CLIENTE (CODIGO, NOME, NOMEFAN, CGC, RUA, CIDADE, UF, CODVEN, DATACADASTRO, "
                                 "OBSERVACAO, REFERENCIACOMERCIAL) values (:C, :N, 'LOJA', '11.222.333/0001-81', "
                                 "'RUA DAS FLORES 10', 'JOINVILLE', 'SC', 7, '2024-01-15', :O, :R)"));
        o.prepare(QStringLiteral("insert into CAPPED (PEDIDO, PEDIDOREP, CODIGOVENDEDOR, CODIGOCLIENTE, CODIGOFORNECEDOR, "
                                 "DATAPEDIDO, VALORPEDIDO, QTDTOTAL, OBSERVACAO) values (:P, '12', 7, :C, 1, '2024-03-10', "
                                 "1234.5, 40, :O)"));
        f.prepare(QStringLiteral("insert into PERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (:P, :S, 2.5)"));
        // :S fills SEQUSUARIO, SEQ and ITEM, so item 3 of an order has 3 in each.
        i.prepare(QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, "
                                 "QTDTOTAL, PRECOUNITARIO, PRECOTOTAL, DESCRICAO, T1, T2, T3) values (:P, 1, 2, :S, 'AZUL', "
                                 ":S, :S, :Pr, 2, 19.9, 39.8, 'CAMISA MANGA CURTA', 1, 1, 0)"));
        // One discount of 5 percent per item; :S is the item here, and the discount's own SEQ is
        // fixed at 1.
        d.prepare(QStringLiteral("insert into PERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) values "
                                 "(:P, :S, :Pr, 'AZUL', 1, 5)"));
        for (int n = 1; n <= kCustomers; ++n) {
            c.bindValue(QStringLiteral(":C"), n);
            c.bindValue(QStringLiteral(":N"), QStringLiteral("CLIENTE %1 COMERCIO LTDA").arg(n));
            // Bound as bytes, with a line break inside the text, so the exported customers include
            // notes of more than one line.
            c.bindValue(QStringLiteral(":O"), QByteArray("cliente antigo\r\nentregar pela manha"));
            c.bindValue(QStringLiteral(":R"), QByteArray("banco do brasil"));
            c.exec();
        }
        for (int p = 1; p <= kOrders; ++p) {
            o.bindValue(QStringLiteral(":P"), p);
            // Order 1 goes to customer 2 and order 1 000 to customer 1 001, so each order has a
            // customer of its own and the other customers have none.
            o.bindValue(QStringLiteral(":C"), 1 + p % kCustomers);
            o.bindValue(QStringLiteral(":O"), QByteArray("pedido da feira"));
            o.exec();
            for (int s = 1; s <= 2; ++s) {
                f.bindValue(QStringLiteral(":P"), p);
                f.bindValue(QStringLiteral(":S"), s);
                f.exec();
            }
            for (int s = 1; s <= kItems; ++s) {
                const QString product = QStringLiteral("CAM-%1").arg(s);
                i.bindValue(QStringLiteral(":P"), p);
                i.bindValue(QStringLiteral(":S"), s);
                i.bindValue(QStringLiteral(":Pr"), product);
                i.exec();
                d.bindValue(QStringLiteral(":P"), p);
                d.bindValue(QStringLiteral(":S"), s);
                d.bindValue(QStringLiteral(":Pr"), product);
                d.exec();
            }
        }
        tx.commit();
    }
    void clear()
    {
        TxGuard tx(dm->KalmetQuib());
        // Discounts and items go before their orders, and customers last, so no row is deleted
        // while others still refer to it. A table name cannot be a bound value, so it is put into
        // the text.
        for (const char* t : {"PERMUL", "IMPPED", "PERMULFIN", "CAPPED", "CLIENTE"})
            Sql::exec(tx.db(), QStringLiteral("delete from %1").arg(QLatin1String(t)));
        tx.commit();
    }
    // The bare figure: the five tables emptied (not timed), then the rows inserted.
    double bareMs()
    {
        // Emptying comes before the timer starts, so only the inserts count.
        clear();
        QElapsedTimer t;
        t.start();
        insertBare();
        // Nanoseconds to milliseconds: 2 500 000 becomes 2.5.
        return double(t.nsecsElapsed()) / 1e6;
    }
    RemoteUpdateWriter::SellerFile sellerFile() const
    {
        // Must agree with the inserted orders, which all have seller 7 and the date 10 March 2024,
        // inside this period.
        return {7, QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024")};
    }
};

RemoteUpdateBench& bench()
{
    return kqbench::keptSetUp<RemoteUpdateBench>();
}

void BM_RemoteUpdateWrite(benchmark::State& state)
{
    RemoteUpdateBench& b = bench();
    // Made outside the loop and used for all the files, each of which is written to the same path.
    RemoteUpdateWriter w(*b.dm);
    double total = 0, bare = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const auto r = w.writeSellerFile(b.file, b.sellerFile());
        total += double(t.nsecsElapsed()) / 1e6;
        // Keeps the result in use, so the compiler cannot drop it.
        benchmark::DoNotOptimize(r.items);
        // The size check and the bare run are kept out of the reported time; the bare run has its
        // own timer.
        state.PauseTiming();
        bytes = QFile(b.file).size();
        bare += b.bareMs();
        state.ResumeTiming();
    }
    // Both sums cover the same iterations, so they can be compared without dividing by a count.
    kqbench::insertRatioCounters(state, total, bare);
    state.counters["file_kb"] = double(bytes) / 1024;
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_RemoteUpdateWrite)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RemoteUpdateImport(benchmark::State& state)
{
    RemoteUpdateBench& b = bench();
    // Writes its own input, so this benchmark also works when it is the only one run.
    RemoteUpdateWriter(*b.dm).writeSellerFile(b.file, b.sellerFile());
    QFile f(b.file);
    f.open(QIODevice::ReadOnly);
    // Read only for the line counter at the end; the import opens the file by its path.
    const QByteArray content = f.readAll();
    f.close();
    double total = 0, bare = 0;
    for (auto _ : state) {
        SellerUpdateImport imp(*b.dm);
        QElapsedTimer t;
        t.start();
        // The seller number has to match the 7 that sellerFile wrote the file for.
        const auto out = imp.run(b.file, 7, false);
        total += double(t.nsecsElapsed()) / 1e6;
        // A failed import stops the loop before its time can be weighed against a bare run.
        if (!out.ok()) {
            state.SkipWithError(out.failureText().toStdString().c_str());
            break;
        }
        state.PauseTiming();
        // Also puts back the original rows, so the next import again replaces a full set.
        bare += b.bareMs();
        state.ResumeTiming();
    }
    kqbench::insertRatioCounters(state, total, bare);
    state.counters["lines"] = double(content.count('\n'));
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_RemoteUpdateImport)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
