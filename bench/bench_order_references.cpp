// The order window's reference list of a company with 20 000 price rows and a collection
// chosen over 20 000 products (CONREF refilled), beside the bare distinct read of the same
// references.
#include "bench/bench_support.h"
#include "app/install_init.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/store/order_choice_lists.h"
#include "platform/core/app_paths.h"

#include <benchmark/benchmark.h>


namespace {
// The same number goes into PRODUTO.COD_LINHA and PREPRO.LINHA, which is how the queries below
// find both sides of the join.
constexpr int kCompany = 2;
constexpr int kProducts = 20000;
constexpr int kRefsPerProduct = 1; // one price row per product: 20 000 rows
// Has to stay even. The reference is s % 400 and the collection depends on whether s is odd; with
// an even count an odd s always gives an odd reference, so VERAO holds exactly 200 of the 400.
// With an odd count references would fall into both collections and the expected half would no
// longer hold.
constexpr int kDistinctRefs = 400;

struct ReferencesDb : kqbench::InstalledSetUp {
    ReferencesDb()
    {
        // One transaction for the 40 000 inserts; a commit per row would make the set-up far
        // slower.
        TxGuard tx(dm->db(DbId::Trans));
        QSqlQuery p(tx.db());
        p.prepare(QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, LINHA) values (:L, 1, :S, :C)"));
        QSqlQuery r(tx.db());
        r.prepare(QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (:L, 1, :S, :R, 1)"));
        for (int s = 1; s <= kProducts; ++s) {
            p.bindValue(QStringLiteral(":L"), kCompany);
            p.bindValue(QStringLiteral(":S"), s);
            // half the products are in the chosen collection
            p.bindValue(QStringLiteral(":C"), s % 2 ? QStringLiteral("VERAO") : QStringLiteral("INVERNO"));
            p.exec();
            // The bound values do not depend on k, so a higher kRefsPerProduct repeats a product's
            // price row and adds no new reference.
            for (int k = 0; k < kRefsPerProduct; ++k) {
                r.bindValue(QStringLiteral(":L"), kCompany);
                r.bindValue(QStringLiteral(":S"), s);
                // Products 1, 401 and 801 all get T0001, and product 400 gets T0000; each
                // reference ends up on 20 000 / 400 = 50 price rows.
                r.bindValue(QStringLiteral(":R"), QStringLiteral("T%1").arg(s % kDistinctRefs, 4, 10, QLatin1Char('0')));
                r.exec();
            }
        }
        tx.commit();
    }
};
ReferencesDb& referencesDb()
{
    // Built on the first call and shared by the three benchmarks. They call it before their loops,
    // so the inserts are not timed.
    static ReferencesDb db;
    return db;
}
}

static void BM_ReferenceListWithCollection(benchmark::State& state)
{
    ReferencesDb& db = referencesDb();
    OrderChoiceLists lists(*db.dm);
    qsizetype n = 0;
    for (auto _ : state)
        n = lists.references(kCompany, QStringLiteral("VERAO")).size();
    state.counters["references"] = double(n);
    // 200 references are expected, the odd ones; any other count means that the list was not
    // narrowed to the collection.
    if (n != kDistinctRefs / 2)
        state.SkipWithError("wrong list");
}
KQ_BENCHMARK(BM_ReferenceListWithCollection)->Unit(benchmark::kMillisecond)->Iterations(10);

// This statement ignores the collection, so it returns the company's 400 references, twice as many
// as the list under test.
static void BM_BareDistinctReferences(benchmark::State& state)
{
    ReferencesDb& db = referencesDb();
    qsizetype n = 0;
    for (auto _ : state) {
        QSqlQuery q = Sql::exec(db.dm->db(DbId::Trans),
                                QStringLiteral("select distinct REFERENCIA from PREPRO where LINHA = :L"),
                                {{QStringLiteral(":L"), kCompany}});
        // The count starts again in each iteration; otherwise the counter would show the sum over
        // ten runs.
        n = 0;
        while (q.next())
            ++n;
    }
    state.counters["references"] = double(n);
}
KQ_BENCHMARK(BM_BareDistinctReferences)->Unit(benchmark::kMillisecond)->Iterations(10);

// The join the collection needs, alone: the company's prices matched to the collection's
// products, each reference once, as bare statement.
static void BM_BareCollectionReferences(benchmark::State& state)
{
    ReferencesDb& db = referencesDb();
    qsizetype n = 0;
    for (auto _ : state) {
        // The + 0 on both sides has the codes compared as numbers. :L stands in the statement
        // twice but is bound once by name.
        QSqlQuery q = Sql::exec(db.dm->db(DbId::Trans),
                                QStringLiteral("select distinct p.REFERENCIA from PREPRO p join PRODUTO d on d.COD_CLASSE + 0 = "
                                               "p.CLASSE + 0 and d.SEQ_USUARIO + 0 = p.SEQ + 0 where p.LINHA = :L and "
                                               "d.COD_LINHA = :L and d.LINHA = :C"),
                                {{QStringLiteral(":L"), kCompany}, {QStringLiteral(":C"), QStringLiteral("VERAO")}});
        n = 0;
        while (q.next())
            ++n;
    }
    state.counters["references"] = double(n);
    if (n != kDistinctRefs / 2)
        state.SkipWithError("wrong list");
}
KQ_BENCHMARK(BM_BareCollectionReferences)->Unit(benchmark::kMillisecond)->Iterations(10);

// Evaluated as the program starts, after the registrations above. The names have to match the
// registered ones, and because of the && the second pair is only added if the first call returns
// true.
[[maybe_unused]] static const bool comparedWithBaselines =
    kqbench::compare("BM_ReferenceListWithCollection", {"BM_BareDistinctReferences"})
    && kqbench::compare("BM_ReferenceListWithCollection", {"BM_BareCollectionReferences"});
