// The quote's items worked on as a set: the best-seller list over six months of 2 000
// ten-item quotes beside one grouped query; a 500-item quote repriced by reference and
// recalculated beside bare updates of its rows in one transaction; a 500-row workbook
// imported into a quote beside reading it and bare inserts of the lines the import writes.
#include "bench/bench_item_sheet.h"
#include "bench/bench_support.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/store/order_items_window_store.h"
#include "orders/store/purchase_ranking.h"
#include "ui/message_recorder.h"

#include <benchmark/benchmark.h>


namespace {
// Times whole-quote work against SQL that does the same reads or writes directly. QuoteWindowDb
// builds one database and one workbook on first use, and all the benchmarks share them. The
// ranking reads the history of small quotes, the repricing and its baseline both rewrite quote 2,
// and the imports work on quote 1. Changes to quote 2 are not undone between iterations, so a run
// begins with the values the one before it stored.
constexpr int kQtCompany = 2;
constexpr int kQtProducts = 20000;
constexpr int kQtQuotes = 2000;
constexpr int kQtLines = 10;
constexpr int kQtShown = 1;       // the quote on screen: the import's and the ranking's
// The bare updates spell this number out in their SQL, so changing it here alone would make them
// update another quote.
constexpr int kQtBig = 2;         // the 500-item quote repriced
constexpr int kQtBigItems = 500;
constexpr int kQtSheetRows = 500;

using kqbench::itemCode;

// The base supplies dm and root, the data module and the place for the workbook. The constructor
// fills them in order: products and prices, company and customers, headers, history, the large
// quote, then the sheet.
struct QuoteWindowDb : kqbench::InstalledSetUp {
    QString sheetPath;
    QuoteWindowDb()
    {
        // The last two arguments begin with a comma because they continue a column list and its
        // value list: each product also gets SUBTRI 2.
        kqbench::insertItemProducts(dm->db(DbId::Trans), kQtProducts, QStringLiteral(", SUBTRI"), QStringLiteral(", 2"));
        {
            TxGuard tx(dm->db(DbId::Trans));
            QSqlQuery pr(tx.db());
            pr.prepare(QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (2, 1, :S, 'TAB', 12)"));
            // SEQ runs 2, 4, 6 up to 20 000, which gives 10 000 prices under TAB. Odd numbers have
            // none, so repricing by that reference meets both cases.
            for (int s = 2; s <= kQtProducts; s += 2) { // half the products have a price under the reference
                pr.bindValue(QStringLiteral(":S"), s);
                pr.exec();
            }
            tx.commit();
        }
        Sql::exec(dm->db(DbId::Trans), QStringLiteral("insert into REPRES (CODIGO, NOME, IPIINCIDE) values (2, 'FABRICA', 'N')"));
        Sql::exec(dm->db(DbId::Trans), QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (2, :P)"),
                  {{QStringLiteral("P"), QString(70, u'0')}});
        Sql::exec(dm->db(DbId::Main), QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITIPI) values (5, 'LOJA', 0)"));
        Sql::exec(dm->db(DbId::Main), QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITIPI) values (6, 'OUTRA', 0)"));
        // Both headers carry customer 5 and company 2, the same pair that the ranking and the
        // import context are given below.
        for (int q : {kQtShown, kQtBig})
            Sql::exec(dm->db(DbId::Main), QStringLiteral("insert into ORCCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, PERNFPF, "
                                                         "DATAPEDIDO) values (:P, 5, 2, 0, current_date)"),
                      {{QStringLiteral("P"), q}});
        // The one statement serves the history and the large quote, so their lines have the same
        // columns. :L fills both SEQ and ITEM. The helpers that receive it bind its placeholders
        // by these names, so renaming one here breaks them.
        const QString line = QStringLiteral(
            "insert into ORCCOR (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, DESCRICAO, "
            "VALORDIGITADO, PERCDES, IPIPER, SUBTRI, T1, T2, T3, T4, T5, T6, T7, T8, T9, T10, T11, T12, T13, T14, T15) "
            "values (:P, 2, 1, :S, '.', :L, :L, :C, :Q, :D, 10, 0, 5, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
        // 2 000 quotes of ten lines make 20 000 history rows for the ranking to group.
        kqbench::insertHistory(dm->db(DbId::Main), SalesDocumentKind::quote(), line, kQtQuotes, kQtLines);
        {
            // A transaction of its own for the large quote: 500 lines and 1 000 chain rows with a
            // single commit.
            TxGuard tx(dm->db(DbId::Main));
            QSqlQuery i(tx.db()), d(tx.db());
            i.prepare(line);
            d.prepare(QStringLiteral("insert into ORCPERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) values "
                                     "(:P, :I, :C, '*', :S, :Pc)"));
            // the big quote: 500 items, each with a two-step chain
            for (int l = 1; l <= kQtBigItems; ++l) {
                kqbench::insertItemLine(i, kQtBig, l, l, 3);
                for (int s = 1; s <= 2; ++s) {
                    d.bindValue(QStringLiteral(":P"), kQtBig);
                    d.bindValue(QStringLiteral(":I"), l);
                    d.bindValue(QStringLiteral(":C"), itemCode(l));
                    d.bindValue(QStringLiteral(":S"), s);
                    // Step 1 takes 10 percent and step 2 takes 2.5, the chain that the bare update
                    // writes as the text "10% 2,5% ".
                    d.bindValue(QStringLiteral(":Pc"), s == 1 ? 10.0 : 2.5);
                    d.exec();
                }
            }
            tx.commit();
        }
        // Written once, after the products its rows refer to. The import and its baselines read
        // this same file, so they parse identical input.
        sheetPath = root.filePath(QStringLiteral("itens_orc.xlsx"));
        kqbench::writeItemSheet(sheetPath, kQtSheetRows, kQtProducts);
    }
};
QuoteWindowDb& quoteWindowDb()
{
    // The first benchmark to call this pays for the set-up, before its own loop; later ones get
    // the finished database.
    static QuoteWindowDb db;
    return db;
}
} // namespace

static void BM_QuoteRankingSixMonths(benchmark::State& state)
{
    QuoteWindowDb& db = quoteWindowDb();
    // Kept outside the timed lambda, so only the ranking call is measured, not the making of the
    // object.
    PurchaseRanking pr(*db.dm, SalesDocumentKind::quote());
    kqbench::timeRows(state, [&] { return pr.ranking({kQtShown, kQtCompany, 5, QDate::currentDate()}).size(); });
}
KQ_BENCHMARK(BM_QuoteRankingSixMonths)->Unit(benchmark::kMillisecond)->Iterations(5);

// One of two baselines for the ranking. It and the list query below take the document kind as an
// argument and hand their result to timeRows, just as the ranking hands over its number of rows.
static void BM_QuoteBareGroupedQuery(benchmark::State& state)
{
    QuoteWindowDb& db = quoteWindowDb();
    kqbench::timeRows(state, [&] { return kqbench::bareGroupedQuery(*db.dm, SalesDocumentKind::quote()); });
}
KQ_BENCHMARK(BM_QuoteBareGroupedQuery)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_QuoteBareGroupedListQuery(benchmark::State& state)
{
    QuoteWindowDb& db = quoteWindowDb();
    kqbench::timeRows(state, [&] { return kqbench::bareGroupedListQuery(*db.dm, SalesDocumentKind::quote()); });
}
KQ_BENCHMARK(BM_QuoteBareGroupedListQuery)->Unit(benchmark::kMillisecond)->Iterations(5);

// "Altera preço por referência" on the 500 items: each priced from the table or the
// registry, every item recalculated through the item step, the header's reference stored.
static void BM_QuoteRepriceAndRecalculate500(benchmark::State& state)
{
    QuoteWindowDb& db = quoteWindowDb();
    // Nothing reads it, but it is a named object and not a temporary, so it stays alive through
    // the whole loop. Declared before the store, it also outlives it.
    MessageRecorder quiet;
    // One store serves all iterations. From the second one on, the quote has already been repriced
    // to TAB, and the same work is done again on it.
    OrderItemsStore store(*db.dm, kQtBig, kQtCompany, SalesDocumentKind::quote());
    for (auto _ : state)
        store.reprice(QStringLiteral("TAB"));
}
KQ_BENCHMARK(BM_QuoteRepriceAndRecalculate500)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same rows written bare: the price columns, then the calculated ones, in one transaction.
static void BM_QuoteBareItemUpdates500(benchmark::State& state)
{
    QuoteWindowDb& db = quoteWindowDb();
    for (auto _ : state) {
        // The guard sits inside the loop, so each iteration pays for preparing two statements, 1
        // 000 line updates, one header update and one commit.
        TxGuard tx(db.dm->db(DbId::Main));
        QSqlQuery price(tx.db()), calc(tx.db());
        // :V fills the typed price and the unit price together. The second statement then
        // overwrites the unit price, so 12 becomes 10.9 on each line.
        price.prepare(QStringLiteral("update ORCCOR set IPIPER = 5, SUBTRI = 2, VALORDIGITADO = :V, PRECOUNITARIO = :V "
                                     "where PEDIDO = 2 and ITEM = :I"));
        calc.prepare(QStringLiteral("update ORCCOR set DES = :D, PRECOUNITARIO = :U, PRECOTOTAL = :T, QTDTOTAL = 3 "
                                    "where PEDIDO = 2 and ITEM = :I"));
        for (int i = 1; i <= kQtBigItems; ++i) {
            price.bindValue(QStringLiteral(":V"), 12.0);
            price.bindValue(QStringLiteral(":I"), i);
            price.exec();
            calc.bindValue(QStringLiteral(":D"), QStringLiteral("10% 2,5% "));
            calc.bindValue(QStringLiteral(":U"), 10.9);
            // Constants stand in for a calculation: 10.9 times the quantity 3 is the 32.7 bound as
            // the total. Only the cost of writing is wanted here.
            calc.bindValue(QStringLiteral(":T"), 32.7);
            calc.bindValue(QStringLiteral(":I"), i);
            calc.exec();
        }
        Sql::exec(tx.db(), QStringLiteral("update ORCCAP set REFERENCIA = 'TAB' where PEDIDO = 2"));
        tx.commit();
    }
}
KQ_BENCHMARK(BM_QuoteBareItemUpdates500)->Unit(benchmark::kMillisecond)->Iterations(3);

static ItemPanelContext quoteImportContext(QuoteWindowDb& db)
{
    ItemPanelContext ctx = kqbench::importContext(*db.dm, SalesDocumentKind::quote(), kQtShown, kQtCompany, 5);
    // The replacement captures nothing and only reports success, so no calculation of the quote
    // enters the import's time.
    ctx.calculate = [] { return true; }; // the quote's "Cálcula" is a case of its own
    return ctx;
}

static void BM_QuoteExcelImport500(benchmark::State& state)
{
    QuoteWindowDb& db = quoteWindowDb();
    // The context is built as an argument, before timeItemImport starts, and the value it returns
    // becomes the item counter.
    state.counters["items"] = kqbench::timeItemImport(state, quoteImportContext(db), db.sheetPath);
}
KQ_BENCHMARK(BM_QuoteExcelImport500)->Unit(benchmark::kMillisecond)->Iterations(2);

static const kqbench::ImportedLines& quoteExcelImportedLines(QuoteWindowDb& db)
{
    // Worked out at the first call and kept, so both baselines insert the same lines. Later calls
    // ignore their argument and return the stored result.
    static const kqbench::ImportedLines lines = kqbench::importedLines(*db.dm, quoteImportContext(db), db.sheetPath);
    return lines;
}

// The common body of the two baselines, which differ only in how values are bound. The imported
// lines are an argument, so they are ready before the timing function is entered.
static void BM_QuoteExcelReadAndInsert500(benchmark::State& state, kqbench::Binding binding)
{
    QuoteWindowDb& db = quoteWindowDb();
    kqbench::timeReadAndInsertBare(state, quoteImportContext(db), db.sheetPath, quoteExcelImportedLines(db), binding);
}
// A wrapper with the usual benchmark signature, since the shared body needs the binding as a
// second argument.
static void BM_QuoteExcelReadAndBareInserts500(benchmark::State& state)
{
    BM_QuoteExcelReadAndInsert500(state, kqbench::Binding::ByPosition);
}
KQ_BENCHMARK(BM_QuoteExcelReadAndBareInserts500)->Unit(benchmark::kMillisecond)->Iterations(2);
// The same with the values bound in place, as the import binds them.
static void BM_QuoteExcelReadAndBareInsertsInPlace500(benchmark::State& state)
{
    BM_QuoteExcelReadAndInsert500(state, kqbench::Binding::InPlace);
}
KQ_BENCHMARK(BM_QuoteExcelReadAndBareInsertsInPlace500)->Unit(benchmark::kMillisecond)->Iterations(2);
// The import is compared twice, once for each way of binding; this pair has a variable of its own.
[[maybe_unused]] static const bool quoteExcelImportComparedInPlace =
    kqbench::compare("BM_QuoteExcelImport500", {"BM_QuoteExcelReadAndBareInsertsInPlace500"});

// Being static, the name is private to this source and does not clash with the same name in
// another benchmark. A false result from one compare would stop the ones after it.
[[maybe_unused]] static const bool quoteItemsCompared =
    kqbench::compare("BM_QuoteRankingSixMonths", {"BM_QuoteBareGroupedQuery"})
    && kqbench::compare("BM_QuoteRankingSixMonths", {"BM_QuoteBareGroupedListQuery"})
    && kqbench::compare("BM_QuoteRepriceAndRecalculate500", {"BM_QuoteBareItemUpdates500"})
    && kqbench::compare("BM_QuoteExcelImport500", {"BM_QuoteExcelReadAndBareInserts500"});
