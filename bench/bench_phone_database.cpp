// The phone master file's common build over 20 000 products in four companies, each product with
// 3 prices and 4 colours (read from the transfer database, written into SQLite in one
// transaction), beside the same rows inserted bare into another SQLite file in one transaction.
#include "bench/bench_support.h"
#include "bench/bench_timing.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "exchange/phone_data_builder.h"
#include "exchange/phone_database.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace {

// Times the phone build against plain inserts of the very rows it produced. A fixture seeds the
// transfer database and holds two SQLite connections, all ready before the timed loop starts. An
// iteration runs the build into the first file, reads its tables back into memory, then replays
// them into the second, so the read has to come between the two. The benchmark clock is paused for
// the read and the replay, while both durations are summed separately for the ratio counters.
constexpr int kPhoneCompanies = 4;
constexpr int kPhoneProducts = 20000;
constexpr int kPhonePrices = 3;
constexpr int kPhoneColours = 4;

// Qt keeps the connection under its name, so the two files need different names; a failed open
// ends the whole run.
QSqlDatabase phoneFile(const QString& connection, const QString& path)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(path);
    if (!db.open())
        qFatal("bench: cannot open the phone file");
    return db;
}

// The folder is declared first and so destroyed last, after the destructor body has closed the two
// SQLite files inside it.
struct PhoneBench {
    QTemporaryDir dir;
    TDMTab* dm = nullptr;
    QSqlDatabase built, bare;
    // the rows the build wrote, per table, for the bare inserts
    QList<QPair<const PhoneDatabase::Table*, QList<QVariantList>>> rows;

    PhoneBench()
    {
        dm = &kqbench::newDataModule(true, dir.filePath(QStringLiteral("db")));
        // Needs the data module from the line above, since the seed rows go through its transfer
        // connection.
        seed();
        built = phoneFile(QStringLiteral("BenchPhoneBuilt"), dir.filePath(QStringLiteral("BancoMobileQuib.db")));
        bare = phoneFile(QStringLiteral("BenchPhoneBare"), dir.filePath(QStringLiteral("bare.db")));
    }
    ~PhoneBench()
    {
        built.close();
        bare.close();
        // Dropping both handles comes before removeDatabase, because Qt warns that a connection is
        // still in use while a QSqlDatabase copy refers to it.
        built = bare = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("BenchPhoneBuilt"));
        QSqlDatabase::removeDatabase(QStringLiteral("BenchPhoneBare"));
    }

    void seed()
    {
        QSqlDatabase db = dm->KalmetQuibTransFB();
        TxGuard tx(db);
        QSqlQuery rep(db), cls(db), pro(db), pre(db), cor(db);
        rep.prepare(QStringLiteral("insert into REPRES (CODIGO, NOME, NOMEFANTASIA, ESTADO) values (:C, :N, :F, 0)"));
        cls.prepare(QStringLiteral("insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO) values (:C, :R, 'CLASSE')"));
        pro.prepare(QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, COD_BARRA, "
                                   "LINHA, DESCRICAO, PRECO_VENDA, SUBTRI, PERCIPI, UNIDADE) values (:R, :C, :S, :Cod, "
                                   "'7891234567890', 'VERAO 2024', 'CAMISA POLO MANGA CURTA ALGODAO', 49.9, 3.5, 5, 'PC')"));
        pre.prepare(QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (:R, :C, :S, :T, 52.5)"));
        cor.prepare(QStringLiteral("insert into CORPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIACOR, DESCRICAO) "
                                   "values (:R, :C, :S, :K, :D)"));
        // Integer division: 20000 / 4 = 5000 products a company. A product count that is not a
        // multiple of the companies would lose its remainder here.
        const int perCompany = kPhoneProducts / kPhoneCompanies;
        for (int r = 1; r <= kPhoneCompanies; ++r) {
            rep.bindValue(QStringLiteral(":C"), r);
            rep.bindValue(QStringLiteral(":N"), QStringLiteral("REPRESENTADA %1 LTDA").arg(r));
            rep.bindValue(QStringLiteral(":F"), QStringLiteral("REPRESENTADA %1").arg(r));
            rep.exec();
            // Class codes are 10, 20, 30 and 40, one class a company; the products, prices and
            // colours below repeat the same r * 10 to match it.
            cls.bindValue(QStringLiteral(":C"), r * 10);
            cls.bindValue(QStringLiteral(":R"), r);
            cls.exec();
            for (int s = 1; s <= perCompany; ++s) {
                // The three statements share the product key, bound once per product. Bound values
                // stay in place between exec calls, so the price and colour loops rebind just
                // their own fields.
                for (QSqlQuery* q : {&pro, &pre, &cor}) {
                    q->bindValue(QStringLiteral(":R"), r);
                    q->bindValue(QStringLiteral(":C"), r * 10);
                    q->bindValue(QStringLiteral(":S"), s);
                }
                pro.bindValue(QStringLiteral(":Cod"), QStringLiteral("REF-%1-%2").arg(r).arg(s));
                if (!pro.exec())
                    qFatal("bench: cannot insert a product");
                for (int t = 1; t <= kPhonePrices; ++t) {
                    pre.bindValue(QStringLiteral(":T"), QStringLiteral("TABELA %1").arg(t));
                    pre.exec();
                }
                for (int k = 1; k <= kPhoneColours; ++k) {
                    cor.bindValue(QStringLiteral(":K"), k);
                    cor.bindValue(QStringLiteral(":D"), QStringLiteral("COR %1").arg(k));
                    cor.exec();
                }
            }
        }
        tx.commit();
    }

    // What the build wrote, read back (not timed).
    void keepRows()
    {
        // The fixture outlives an iteration, so without this the second replay would insert the
        // first build's rows as well.
        rows.clear();
        for (const PhoneDatabase::Table& t : PhoneDatabase::commonTables()) {
            QList<QVariantList> list;
            QSqlQuery q(built);
            // Values are kept by position, and bareMs pairs position i with columnNames().at(i),
            // so the built table's column order must match that list.
            q.exec(QStringLiteral("select * from %1").arg(QLatin1String(t.name)));
            while (q.next()) {
                QVariantList row;
                for (int i = 0; i < q.record().count(); ++i)
                    row << q.value(i);
                list << row;
            }
            // Stores the address of the table description, not a copy, so the list behind
            // commonTables() must outlive rows.
            rows << qMakePair(&t, list);
        }
    }

    // The bare figure: the same tables made and the same rows inserted, one transaction.
    double bareMs()
    {
        // Started before the transaction and read after the commit, so the figure includes making
        // the tables and the commit itself.
        QElapsedTimer timer;
        timer.start();
        TxGuard tx(bare);
        for (const auto& [table, list] : std::as_const(rows)) {
            // Must precede the prepare, as SQLite compiles an insert against an existing table; it
            // also clears away the previous iteration's rows.
            PhoneDatabase::recreate(tx.db(), *table);
            const QStringList names = table->columnNames();
            QSqlQuery q(tx.db());
            q.prepare(Sql::insertSql(QLatin1String(table->name), names));
            for (const QVariantList& row : list) {
                for (int i = 0; i < names.size(); ++i)
                    q.bindValue(u':' + names.at(i), row.at(i));
                if (!q.exec())
                    qFatal("bench: bare insert failed");
            }
        }
        tx.commit();
        // Nanoseconds to milliseconds: 2500000 ns gives 2.5.
        return double(timer.nsecsElapsed()) / 1e6;
    }
};

PhoneBench& phoneBench()
{
    return kqbench::keptSetUp<PhoneBench>();
}

void BM_PhoneCommonBuild(benchmark::State& state)
{
    PhoneBench& b = phoneBench();
    double total = 0, bare = 0;
    PhoneDataBuilder::CommonResult r;
    for (auto _ : state) {
        // Built before the stopwatch starts, so its construction counts in the benchmark's time
        // but not in total.
        PhoneDataBuilder builder(*b.dm, b.built);
        QElapsedTimer t;
        t.start();
        r = builder.BuildCommonPhoneData(true);
        total += double(t.nsecsElapsed()) / 1e6;
        state.PauseTiming();
        b.keepRows();
        bare += b.bareMs();
        state.ResumeTiming();
    }
    kqbench::insertRatioCounters(state, total, bare);
    // These counts come from the last iteration; the seed holds 20000 products, 20000 * 3 = 60000
    // prices and 20000 * 4 = 80000 colours to compare them with.
    state.counters["products"] = r.products;
    state.counters["prices"] = r.prices;
    state.counters["colours"] = r.colours;
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_PhoneCommonBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
