// The items page's imports and lists: a 500-row workbook imported into an order over 20 000
// products, beside reading it and bare inserts of its items; the best-seller list over six
// months of 2 000 ten-item orders, beside one grouped query.
#include "bench/bench_item_sheet.h"
#include "bench/bench_support.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/store/purchase_ranking.h"

#include <benchmark/benchmark.h>


namespace {
constexpr int kImpCompany = 2;
constexpr int kImpProducts = 20000;
constexpr int kImpRows = 500;
constexpr int kImpOrders = 2000;
constexpr int kImpOrderLines = 10;
constexpr int kImpOrder = 1;

struct ImportsDb : kqbench::InstalledSetUp {
    QString sheetPath;
    ImportsDb()
    {
        kqbench::insertItemProducts(dm->db(DbId::Trans), kImpProducts);
        Sql::exec(dm->db(DbId::Trans), QStringLiteral("insert into REPRES (CODIGO, NOME) values (2, 'FABRICA')"));
        Sql::exec(dm->db(DbId::Main), QStringLiteral("insert into CLIENTE (CODIGO, NOME) values (5, 'LOJA')"));
        Sql::exec(dm->db(DbId::Main), QStringLiteral("insert into CLIENTE (CODIGO, NOME) values (6, 'OUTRA')"));
        Sql::exec(dm->db(DbId::Main), QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, PERNFPF, "
                                                     "DATAPEDIDO) values (1, 5, 2, 0, current_date)"));
        // Six months of orders, ten lines each, spread over the products.
        kqbench::insertHistory(dm->db(DbId::Main), SalesDocumentKind::order(),
                               QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, "
                                              "PRODUTO, QTDTOTAL, DESCRICAO) values (:P, 2, 1, :S, '.', :L, :L, :C, :Q, :D)"),
                               kImpOrders, kImpOrderLines);
        sheetPath = root.filePath(QStringLiteral("itens.xlsx"));
        kqbench::writeItemSheet(sheetPath, kImpRows, kImpProducts);
    }
};
ImportsDb& importsDb()
{
    static ImportsDb db;
    return db;
}
}

static ItemPanelContext importContext(ImportsDb& db)
{
    return kqbench::importContext(*db.dm, SalesDocumentKind::order(), kImpOrder, kImpCompany, 5);
}

static void BM_ExcelItemImport500(benchmark::State& state)
{
    ImportsDb& db = importsDb();
    state.counters["items"] = kqbench::timeItemImport(state, importContext(db), db.sheetPath);
    state.counters["peak KiB"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_ExcelItemImport500)->Unit(benchmark::kMillisecond)->Iterations(2);

static const kqbench::ImportedLines& excelImportedLines(ImportsDb& db)
{
    static const kqbench::ImportedLines lines = kqbench::importedLines(*db.dm, importContext(db), db.sheetPath);
    return lines;
}

static void BM_ExcelReadAndInsert500(benchmark::State& state, kqbench::Binding binding)
{
    ImportsDb& db = importsDb();
    kqbench::timeReadAndInsertBare(state, importContext(db), db.sheetPath, excelImportedLines(db), binding);
    state.counters["peak KiB"] = double(kqbench::peakRssKb());
}
static void BM_ExcelReadAndBareInserts500(benchmark::State& state)
{
    BM_ExcelReadAndInsert500(state, kqbench::Binding::ByPosition);
}
KQ_BENCHMARK(BM_ExcelReadAndBareInserts500)->Unit(benchmark::kMillisecond)->Iterations(2);
// The same with the values bound in place, as the import binds them.
static void BM_ExcelReadAndBareInsertsInPlace500(benchmark::State& state)
{
    BM_ExcelReadAndInsert500(state, kqbench::Binding::InPlace);
}
KQ_BENCHMARK(BM_ExcelReadAndBareInsertsInPlace500)->Unit(benchmark::kMillisecond)->Iterations(2);
[[maybe_unused]] static const bool excelImportComparedInPlace =
    kqbench::compare("BM_ExcelItemImport500", {"BM_ExcelReadAndBareInsertsInPlace500"});

static void BM_PurchaseRankingSixMonths(benchmark::State& state)
{
    ImportsDb& db = importsDb();
    PurchaseRanking pr(*db.dm);
    kqbench::timeRows(state, [&] { return pr.ranking({kImpOrder, kImpCompany, 5, QDate::currentDate()}).size(); });
}
KQ_BENCHMARK(BM_PurchaseRankingSixMonths)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_BareGroupedQuerySixMonths(benchmark::State& state)
{
    ImportsDb& db = importsDb();
    kqbench::timeRows(state, [&] { return kqbench::bareGroupedQuery(*db.dm, SalesDocumentKind::order()); });
}
KQ_BENCHMARK(BM_BareGroupedQuerySixMonths)->Unit(benchmark::kMillisecond)->Iterations(5);

// The grouped query with the columns the list shows from the period (sum, description, the
// customer's latest purchase): the bare form of what the list reads there.
static void BM_BareGroupedListQuerySixMonths(benchmark::State& state)
{
    ImportsDb& db = importsDb();
    kqbench::timeRows(state, [&] { return kqbench::bareGroupedListQuery(*db.dm, SalesDocumentKind::order()); });
}
KQ_BENCHMARK(BM_BareGroupedListQuerySixMonths)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same list when one order in twenty describes its products otherwise (a third of
// the products with two descriptions): their first description is looked up, the rest as above.
static void BM_PurchaseRankingMixedDescriptions(benchmark::State& state)
{
    ImportsDb& db = importsDb();
    const QString some = QStringLiteral(" where mod(PEDIDO, 20) = 3");
    Sql::exec(db.dm->db(DbId::Main), QStringLiteral("update IMPPED set DESCRICAO = DESCRICAO || ' NOVA'") + some);
    PurchaseRanking pr(*db.dm);
    kqbench::timeRows(state, [&] { return pr.ranking({kImpOrder, kImpCompany, 5, QDate::currentDate()}).size(); });
    Sql::exec(db.dm->db(DbId::Main), QStringLiteral("update IMPPED set DESCRICAO = 'PRODUTO ' || SEQUSUARIO") + some);
}
KQ_BENCHMARK(BM_PurchaseRankingMixedDescriptions)->Unit(benchmark::kMillisecond)->Iterations(5);

[[maybe_unused]] static const bool itemImportsCompared =
    kqbench::compare("BM_ExcelItemImport500", {"BM_ExcelReadAndBareInserts500"})
    && kqbench::compare("BM_PurchaseRankingSixMonths", {"BM_BareGroupedQuerySixMonths"})
    && kqbench::compare("BM_PurchaseRankingSixMonths", {"BM_BareGroupedListQuerySixMonths"})
    && kqbench::compare("BM_PurchaseRankingMixedDescriptions", {"BM_BareGroupedListQuerySixMonths"});
