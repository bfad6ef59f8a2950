// The items page's imports and lists: a 500-row workbook imported into an order over 20 000
// products, beside reading it and bare inserts of its items; the best-seller list over six
// months of 2 000 ten-item orders, beside one grouped query.
#include "bench/bench_item_sheet.h"
#include "bench/bench_support.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/service/order_items_excel_import.h"
#include "orders/store/purchase_ranking.h"
#include "platform/sheet/workbook_reader.h"
#include "platform/sheet/xlsx_writer.h"
#include "ui/message_recorder.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {
constexpr int kImpCompany = 2;
constexpr int kImpProducts = 20000;
constexpr int kImpRows = 500;
constexpr int kImpOrders = 2000;
constexpr int kImpOrderLines = 10;
constexpr int kImpOrder = 1;

struct ImportsDb {
    QTemporaryDir root;
    std::unique_ptr<TDMTab> dm;
    QString sheetPath;
    ImportsDb()
    {
        dm = kqbench::installAndConnect(root.path());
        {
            TxGuard tx(dm->db(DbId::Trans));
            QSqlQuery p(tx.db());
            p.prepare(QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, "
                                     "PRECO_VENDA, PERCIPI, ATIVADO, UNIDADE) values (:L, 1, :S, :C, :D, 10, 5, 0, 'PC')"));
            for (int s = 1; s <= kImpProducts; ++s) {
                p.bindValue(QStringLiteral(":L"), kImpCompany);
                p.bindValue(QStringLiteral(":S"), s);
                p.bindValue(QStringLiteral(":C"), kqbench::itemCode(s));
                p.bindValue(QStringLiteral(":D"), QStringLiteral("PRODUTO %1").arg(s));
                p.exec();
            }
            tx.commit();
        }
        Sql::exec(dm->db(DbId::Trans), QStringLiteral("insert into REPRES (CODIGO, NOME) values (2, 'FABRICA')"));
        Sql::exec(dm->db(DbId::Main), QStringLiteral("insert into CLIENTE (CODIGO, NOME) values (5, 'LOJA')"));
        Sql::exec(dm->db(DbId::Main), QStringLiteral("insert into CLIENTE (CODIGO, NOME) values (6, 'OUTRA')"));
        Sql::exec(dm->db(DbId::Main), QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, PERNFPF, "
                                                     "DATAPEDIDO) values (1, 5, 2, 0, current_date)"));
        // Six months of orders, ten lines each, spread over the products.
        {
            TxGuard tx(dm->db(DbId::Main));
            QSqlQuery h(tx.db()), i(tx.db());
            h.prepare(QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, PERNFPF, DATAPEDIDO) "
                                     "values (:P, :C, 2, 0, :D)"));
            i.prepare(QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, "
                                     "QTDTOTAL, DESCRICAO) values (:P, 2, 1, :S, '.', :L, :L, :C, :Q, :D)"));
            const QDate today = QDate::currentDate();
            for (int o = 0; o < kImpOrders; ++o) {
                const int pedido = 1000 + o;
                h.bindValue(QStringLiteral(":P"), pedido);
                h.bindValue(QStringLiteral(":C"), o % 3 == 0 ? 5 : 6);
                h.bindValue(QStringLiteral(":D"), today.addDays(-(o % 180)));
                h.exec();
                for (int l = 1; l <= kImpOrderLines; ++l) {
                    const int s = 1 + (o * 7 + l * 131) % 3000;
                    i.bindValue(QStringLiteral(":P"), pedido);
                    i.bindValue(QStringLiteral(":S"), s);
                    i.bindValue(QStringLiteral(":L"), l);
                    i.bindValue(QStringLiteral(":C"), kqbench::itemCode(s));
                    i.bindValue(QStringLiteral(":Q"), 1 + l);
                    i.bindValue(QStringLiteral(":D"), QStringLiteral("PRODUTO %1").arg(s));
                    i.exec();
                }
            }
            tx.commit();
        }
        sheetPath = root.filePath(QStringLiteral("itens.xlsx"));
        kqbench::writeItemSheet(sheetPath, kImpRows, kImpProducts);
    }
    void clearOrder()
    {
        Sql::exec(dm->db(DbId::Main), QStringLiteral("delete from PERMUL where PEDIDO = 1"));
        Sql::exec(dm->db(DbId::Main), QStringLiteral("delete from IMPPED where PEDIDO = 1"));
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
    ItemPanelContext ctx;
    ctx.dm = db.dm.get();
    ctx.order = kImpOrder;
    ctx.company = kImpCompany;
    ctx.customer = 5;
    return ctx;
}

static void BM_ExcelItemImport500(benchmark::State& state)
{
    ImportsDb& db = importsDb();
    MessageRecorder quiet;
    const ItemPanelContext ctx = importContext(db);
    ExcelErrorBook errors;
    // As the panel holds it: the map is made when the panel opens and set by the user before
    // "Processa"; each run reads the workbook and imports it.
    ExcelItemImport imp(ctx, errors);
    imp.ensureMap();
    imp.map().setColumn(ExcelItemImport::Codigo, 1);
    imp.map().setColumn(ExcelItemImport::Quantidade, 2);
    int stored = 0;
    for (auto _ : state) {
        state.PauseTiming();
        db.clearOrder();
        state.ResumeTiming();
        stored = imp.run(sheet::readWorkbook(db.sheetPath), {QStringLiteral("2"), false}).stored;
    }
    state.counters["items"] = stored;
    state.counters["peak KiB"] = double(kqbench::peakRssKb());
}
BENCHMARK(BM_ExcelItemImport500)->Unit(benchmark::kMillisecond)->Iterations(2);

static const kqbench::ImportedLines& excelImportedLines(ImportsDb& db)
{
    static const kqbench::ImportedLines lines = kqbench::importedLines(*db.dm, importContext(db), db.sheetPath);
    return lines;
}

static void BM_ExcelReadAndInsert500(benchmark::State& state, kqbench::Binding binding)
{
    ImportsDb& db = importsDb();
    const kqbench::ImportedLines& lines = excelImportedLines(db);
    for (auto _ : state) {
        state.PauseTiming();
        db.clearOrder();
        state.ResumeTiming();
        kqbench::readSheetAndInsertBare(*db.dm, db.sheetPath, SalesDocumentKind::order(), kImpOrder, lines, binding);
    }
    state.counters["items"] = double(lines.rows.size());
    state.counters["peak KiB"] = double(kqbench::peakRssKb());
}
static void BM_ExcelReadAndBareInserts500(benchmark::State& state)
{
    BM_ExcelReadAndInsert500(state, kqbench::Binding::ByPosition);
}
BENCHMARK(BM_ExcelReadAndBareInserts500)->Unit(benchmark::kMillisecond)->Iterations(2);
// The same with the values bound in place, as the import binds them.
static void BM_ExcelReadAndBareInsertsInPlace500(benchmark::State& state)
{
    BM_ExcelReadAndInsert500(state, kqbench::Binding::InPlace);
}
BENCHMARK(BM_ExcelReadAndBareInsertsInPlace500)->Unit(benchmark::kMillisecond)->Iterations(2);
[[maybe_unused]] static const bool excelImportComparedInPlace =
    kqbench::compare("BM_ExcelItemImport500", {"BM_ExcelReadAndBareInsertsInPlace500"});

static void BM_PurchaseRankingSixMonths(benchmark::State& state)
{
    ImportsDb& db = importsDb();
    PurchaseRanking pr(*db.dm);
    kqbench::timeRows(state, [&] { return pr.ranking({kImpOrder, kImpCompany, 5, QDate::currentDate()}).size(); });
}
BENCHMARK(BM_PurchaseRankingSixMonths)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_BareGroupedQuerySixMonths(benchmark::State& state)
{
    ImportsDb& db = importsDb();
    kqbench::timeRows(state, [&] { return kqbench::bareGroupedQuery(*db.dm, SalesDocumentKind::order()); });
}
BENCHMARK(BM_BareGroupedQuerySixMonths)->Unit(benchmark::kMillisecond)->Iterations(5);

// The grouped query with the columns the list shows from the period (sum, description, the
// customer's latest purchase): the bare form of what the list reads there.
static void BM_BareGroupedListQuerySixMonths(benchmark::State& state)
{
    ImportsDb& db = importsDb();
    kqbench::timeRows(state, [&] { return kqbench::bareGroupedListQuery(*db.dm, SalesDocumentKind::order()); });
}
BENCHMARK(BM_BareGroupedListQuerySixMonths)->Unit(benchmark::kMillisecond)->Iterations(5);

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
BENCHMARK(BM_PurchaseRankingMixedDescriptions)->Unit(benchmark::kMillisecond)->Iterations(5);

[[maybe_unused]] static const bool itemImportsCompared =
    kqbench::compare("BM_ExcelItemImport500", {"BM_ExcelReadAndBareInserts500"})
    && kqbench::compare("BM_PurchaseRankingSixMonths", {"BM_BareGroupedQuerySixMonths"})
    && kqbench::compare("BM_PurchaseRankingSixMonths", {"BM_BareGroupedListQuerySixMonths"})
    && kqbench::compare("BM_PurchaseRankingMixedDescriptions", {"BM_BareGroupedListQuerySixMonths"});
