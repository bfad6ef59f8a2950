// The side grids of the product maintenance: moving from product to product over 5 000
// products, the three detail lists taken from the tables read once, beside the three keyed
// selects a row change would run against the database.
#include "bench/bench_support.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "registries/products/product_detail_rows.h"

#include <benchmark/benchmark.h>

#include <QSqlQuery>

namespace {
constexpr int kDetailProducts = 5000;

TDMTab& detailProducts()
{
    static TDMTab* dm = nullptr;
    if (dm)
        return *dm;
    dm = &kqbench::newDataModule(true); // the upgraded tables, as the window reads them
    QSqlDatabase db = dm->db(DbId::Trans);
    TxGuard tx(db);
    QSqlQuery size(tx.db()), price(tx.db()), colour(tx.db());
    size.prepare(QStringLiteral("insert into TAMPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIATAM, TAMANHO) "
                                "values (1, 1, :S, :N, :T)"));
    price.prepare(QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (1, 1, :S, :R, 10)"));
    colour.prepare(QStringLiteral("insert into CORPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIACOR, DESCRICAO) "
                                  "values (1, 1, :S, :N, :D)"));
    for (int s = 1; s <= kDetailProducts; ++s) {
        for (int n = 1; n <= 3; ++n) {
            size.bindValue(QStringLiteral(":S"), s);
            size.bindValue(QStringLiteral(":N"), n);
            size.bindValue(QStringLiteral(":T"), QStringLiteral("T%1").arg(n));
            if (!size.exec())
                qFatal("bench: cannot insert sizes");
        }
        for (int n = 1; n <= 2; ++n) {
            price.bindValue(QStringLiteral(":S"), s);
            price.bindValue(QStringLiteral(":R"), QStringLiteral("TAB%1").arg(n));
            colour.bindValue(QStringLiteral(":S"), s);
            colour.bindValue(QStringLiteral(":N"), n);
            colour.bindValue(QStringLiteral(":D"), QStringLiteral("COR %1").arg(n));
            if (!price.exec() || !colour.exec())
                qFatal("bench: cannot insert prices or colours");
        }
    }
    tx.commit();
    return *dm;
}
}

static void BM_ProductDetails_LoadAll(benchmark::State& state)
{
    TDMTab& dm = detailProducts();
    ProductDetailRows rows(dm.db(DbId::Trans));
    for (auto _ : state)
        rows.loadAll();
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
BENCHMARK(BM_ProductDetails_LoadAll)->Unit(benchmark::kMillisecond);

// One row change: the product's sizes, prices and colours from memory.
static void BM_ProductDetails_RowChangeInMemory(benchmark::State& state)
{
    TDMTab& dm = detailProducts();
    ProductDetailRows rows(dm.db(DbId::Trans));
    rows.loadAll();
    int seq = 0;
    std::size_t n = 0;
    for (auto _ : state) {
        const ProductKey key{1, 1, seq++ % kDetailProducts + 1};
        n += rows.rows(ProductDetailRows::Kind::Sizes, key).size() + rows.rows(ProductDetailRows::Kind::Prices, key).size()
            + rows.rows(ProductDetailRows::Kind::Colours, key).size();
    }
    benchmark::DoNotOptimize(n);
}
BENCHMARK(BM_ProductDetails_RowChangeInMemory)->Unit(benchmark::kMicrosecond);

// The same row change as three keyed selects read to the end.
static void BM_ProductDetails_RowChangeBareSelects(benchmark::State& state)
{
    TDMTab& dm = detailProducts();
    QSqlDatabase db = dm.db(DbId::Trans);
    const QString sql[] = {
        QStringLiteral("select * from TAMPRO where CODIGOFORNECEDOR = 1 and CODIGOCLASSE = 1 and SEQUENCIA = :S"),
        QStringLiteral("select * from PREPRO where LINHA = 1 and CLASSE = 1 and SEQ = :S"),
        QStringLiteral("select * from CORPRO where CODIGOFORNECEDOR = 1 and CODIGOCLASSE = 1 and SEQUENCIA = :S")};
    int seq = 0;
    std::size_t n = 0;
    for (auto _ : state) {
        const int s = seq++ % kDetailProducts + 1;
        for (const QString& q : sql) {
            QSqlQuery query(db);
            query.setForwardOnly(true);
            query.prepare(q);
            query.bindValue(QStringLiteral(":S"), s);
            query.exec();
            while (query.next())
                ++n;
        }
    }
    benchmark::DoNotOptimize(n);
}
BENCHMARK(BM_ProductDetails_RowChangeBareSelects)->Unit(benchmark::kMicrosecond);
