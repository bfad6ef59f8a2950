// A bonus's items: "Cálculo do pedido" of a 500-item bonus beside bare updates of its rows and
// header in one transaction; the 501st line saved with its chain and the running total beside a
// bare insert of the row and its chain and one select of the lines; a 500-row workbook imported
// beside reading it and bare inserts of the lines the import writes.
#include "bench/bench_item_sheet.h"
#include "bench/bench_support.h"
#include "orders/service/order_calculation_run.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/service/save_order_line.h"
#include "ui/message_recorder.h"

#include <benchmark/benchmark.h>

namespace {
// The SQL below writes this company as a plain 2 in REPRES, PAREMP, BONIFCAP and BONIFCOR, so a
// change here has to be made there too.
constexpr int kBonCompany = 2;
constexpr int kBonProducts = 20000;
// dropLinesPast500 and the bare insert spell out 500 and 501, so they must change with this count.
constexpr int kBonItems = 500;
constexpr int kBonCalc = 500;  // the bonus calculated, of 500 items
constexpr int kBonLines = 501; // the bonus the 501st line goes into
constexpr int kBonShown = 1;   // the bonus the workbook goes into
const SalesDocumentKind& bonusKind() { return SalesDocumentKind::bonus(); }

using kqbench::itemCode;

// Holds the data the cases share. Each of the three bonuses has its own job, so one case does not
// disturb another: kBonCalc has 500 items and a discount chain on its header, kBonLines has 500
// items and no header chain, and kBonShown gets a header only, ready for the import.
struct BonusItemsDb : kqbench::InstalledSetUp {
    QString sheetPath;
    ProductRow product;
    BonusItemsDb()
    {
        kqbench::insertItemProducts(dm->db(DbId::Trans), kBonProducts, QStringLiteral(", SUBTRI"), QStringLiteral(", 2"));
        Sql::exec(dm->db(DbId::Trans), QStringLiteral("insert into REPRES (CODIGO, NOME, IPIINCIDE) values (2, 'FABRICA', 'N')"));
        Sql::exec(dm->db(DbId::Trans), QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (2, :P)"),
                  {{QStringLiteral("P"), QString(70, u'0')}});
        Sql::exec(dm->db(DbId::Main), QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITIPI) values (5, 'LOJA', 0)"));
        for (int b : {kBonShown, kBonCalc, kBonLines})
            Sql::exec(dm->db(DbId::Main), QStringLiteral("insert into BONIFCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, PERNFPF, "
                                                         "DATAPEDIDO) values (:P, 5, 2, 0, current_date)"),
                      {{QStringLiteral("P"), b}});
        // One transaction covers both filled bonuses: 1,000 item lines, 2,000 line discounts and
        // the two header discounts.
        TxGuard tx(dm->db(DbId::Main));
        QSqlQuery i(tx.db()), d(tx.db());
        // :L fills both SEQ and ITEM, and :Q fills both QTDTOTAL and T1. With T2 to T15 at zero,
        // the T columns add up to the line's total quantity.
        i.prepare(QStringLiteral(
            "insert into BONIFCOR (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, DESCRICAO, "
            "VALORDIGITADO, PERCDES, IPIPER, SUBTRI, T1, T2, T3, T4, T5, T6, T7, T8, T9, T10, T11, T12, T13, T14, T15) "
            "values (:P, 2, 1, :S, '.', :L, :L, :C, :Q, :D, 12.34, 5, 10, 4, :Q, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"));
        d.prepare(QStringLiteral("insert into BONIFPERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) values "
                                 "(:P, :I, :C, '*', :S, 3)"));
        for (int b : {kBonCalc, kBonLines})
            for (int l = 1; l <= kBonItems; ++l) {
                kqbench::insertItemLine(i, b, l, l, 3);
                for (int s = 1; s <= 2; ++s) {
                    d.bindValue(QStringLiteral(":P"), b);
                    d.bindValue(QStringLiteral(":I"), l);
                    d.bindValue(QStringLiteral(":C"), itemCode(l));
                    d.bindValue(QStringLiteral(":S"), s);
                    d.exec();
                }
            }
        // Only the calculated bonus gets a header chain, two steps of 2.5, the same chain
        // bareUpdates writes as text in DESMUL.
        for (int s = 1; s <= 2; ++s)
            Sql::exec(tx.db(), QStringLiteral("insert into BONIFPERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (:P, :S, 2.5)"),
                      {{QStringLiteral("P"), kBonCalc}, {QStringLiteral("S"), s}});
        tx.commit();
        // The seeded lines use products 1 to 500, so the last of the 20,000 is one that no line of
        // the bonus holds yet.
        product = ProductPick(*dm).byCode(itemCode(kBonProducts), {kBonCompany, 1, {}}).value(0);
        sheetPath = root.filePath(QStringLiteral("itens_bon.xlsx"));
        kqbench::writeItemSheet(sheetPath, kBonItems, kBonProducts);
    }
    // Every item row rewritten by its key as the calculation stores it, and the header, in one
    // transaction: no reads, no arithmetic.
    void bareUpdates()
    {
        TxGuard tx(dm->db(DbId::Main));
        QSqlQuery q(tx.db());
        // Prepared once and run 500 times. :Seq fills both SEQUSUARIO and SEQ, so the update
        // reaches a row only where the two numbers are equal; seed lines numbered otherwise would
        // be missed without an error.
        q.prepare(QStringLiteral("update BONIFCOR set QTDTOTAL = :QtdTotal, PRECOUNITARIO = :PrecoUnitario, PRECOTOTAL = :PrecoTotal, "
                                 "DES = :Des, PERCDES = :PercDes where PEDIDO = :Pedido and FORNECEDOR = 2 and CLASSE = 1 "
                                 "and SEQUSUARIO = :Seq and COR = '.' and SEQ = :Seq"));
        for (int i = 1; i <= kBonItems; ++i) {
            q.bindValue(QStringLiteral(":QtdTotal"), 3.0);
            q.bindValue(QStringLiteral(":PrecoUnitario"), 12.34);
            // The values are ready-made: 3 pieces at 12.34 make 37.02, and the text below spells
            // out the two 3% discounts seeded for each line.
            q.bindValue(QStringLiteral(":PrecoTotal"), 37.02);
            q.bindValue(QStringLiteral(":Des"), QStringLiteral("3% 3% "));
            q.bindValue(QStringLiteral(":PercDes"), 5.0);
            q.bindValue(QStringLiteral(":Pedido"), kBonCalc);
            q.bindValue(QStringLiteral(":Seq"), i);
            q.exec();
        }
        Sql::exec(tx.db(),
                  QStringLiteral("update BONIFCAP set VALORPEDIDO = 1, TOTIPI = 1, TOTSUBTRI = 1, TOTDES = 1, DESMUL = '2,5% 2,5% ', "
                                 "QTDTOTAL = 1 where PEDIDO = :P"),
                  {{QStringLiteral("P"), kBonCalc}});
        tx.commit();
    }
    // The lines past the 500th go, so every iteration saves the 501st.
    void dropLinesPast500()
    {
        TxGuard tx(dm->db(DbId::Main));
        // ITEM 999999 is above 500 yet is spared here, while the delete on BONIFCOR has no such
        // exception. Keep the exclusion if the range changes.
        Sql::exec(tx.db(), QStringLiteral("delete from BONIFPERMUL where PEDIDO = :P and ITEM > 500 and ITEM <> 999999"),
                  {{QStringLiteral("P"), kBonLines}});
        Sql::exec(tx.db(), QStringLiteral("delete from BONIFCOR where PEDIDO = :P and ITEM > 500"), {{QStringLiteral("P"), kBonLines}});
        tx.commit();
    }
};
BonusItemsDb& bonusItemsDb() { return kqbench::soleSetUp<BonusItemsDb>(); }

ItemPanelContext bonusImportContext(BonusItemsDb& db)
{
    ItemPanelContext ctx = kqbench::importContext(*db.dm, bonusKind(), kBonShown, kBonCompany, 5);
    // Replaced after importContext has filled the context, so this stub is the one the import
    // finds.
    ctx.calculate = [] { return true; }; // "Cálculo do pedido" is a case of its own
    return ctx;
}
} // namespace

// The whole "Cálculo do pedido": load, the one item step, rows and header in one transaction.
static void BM_BonusCalculo500(benchmark::State& state)
{
    // The data is fetched before the loop, so building it on first use is not part of the measured
    // time.
    BonusItemsDb& db = bonusItemsDb();
    MessageRecorder quiet;
    bool stored = false;
    // Each pass recalculates the same bonus. The outcome is kept and tested after the loop, which
    // keeps the test out of the timing.
    for (auto _ : state)
        stored = KindCalculation::calculate(*db.dm, SalesDocumentKind::bonus(), kBonCalc, QString()).run.stored;
    if (!stored)
        state.SkipWithError("not stored");
}
// The number of passes is fixed, and the bare updates use the same one, so the two averages rest
// on equal work.
KQ_BENCHMARK(BM_BonusCalculo500)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_BonusCalculoBareUpdates500(benchmark::State& state)
{
    BonusItemsDb& db = bonusItemsDb();
    for (auto _ : state)
        db.bareUpdates();
}
KQ_BENCHMARK(BM_BonusCalculoBareUpdates500)->Unit(benchmark::kMillisecond)->Iterations(5);

// "GRAVA ITEM" of the 501st line with three pending discounts, then the running total the page
// shows after it.
static void BM_BonusLine501WithRunningTotal(benchmark::State& state)
{
    BonusItemsDb& db = bonusItemsDb();
    SaveOrderLine save(*db.dm, bonusKind());
    ItemDiscounts disc(*db.dm, bonusKind());
    Money total;
    for (auto _ : state) {
        state.PauseTiming();
        db.dropLinesPast500();
        // Three discounts, to match the three BONIFPERMUL rows of the bare insert. They are added
        // on every pass, after the drop, and the last uses a decimal comma.
        for (const char* pct : {"10", "5", "2,5"})
            disc.addPending(kBonLines, db.product.code, QString(), Money::parse(QString::fromLatin1(pct)));
        state.ResumeTiming();
        OrderItemDraft d;
        d.pedido = kBonLines;
        d.company = kBonCompany;
        d.product = db.product;
        // The size grid is looked up with the clock running, so its cost counts as part of saving
        // the line.
        d.grid = ProductPick(*db.dm).sizeGrid(db.product);
        d.code = db.product.code;
        d.descricao = db.product.descricao;
        d.valDig = QStringLiteral("10,00");
        d.percIpi = QStringLiteral("10");
        d.edits = QStringList{QStringLiteral("3")};
        const OrderItemOutcome o = save.save(d);
        // Proves that the pass measured what its name says: the line must be stored and numbered
        // 500 + 1 = 501.
        if (!o.saved || o.where.item != kBonItems + 1)
            state.SkipWithError("not saved as the 501st line");
        total = KindCalculation::running(*db.dm, SalesDocumentKind::bonus(), kBonLines).value;
    }
    state.counters["total"] = total.toDouble();
}
KQ_BENCHMARK(BM_BonusLine501WithRunningTotal)->Unit(benchmark::kMillisecond)->Iterations(30);

static void BM_BareBonusLineInsertAndSelect(benchmark::State& state)
{
    BonusItemsDb& db = bonusItemsDb();
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Also clears a 501st line left by the last pass of another case on this bonus, since the
        // drop runs before each insert and not after it.
        db.dropLinesPast500();
        state.ResumeTiming();
        {
            // The inner block ends the guard's life before the select below, so the lines are read
            // outside the writing transaction.
            TxGuard tx(db.dm->db(DbId::Main));
            // ITEM 501 puts this row and its discounts in the range dropLinesPast500 deletes.
            // FORNECEDOR 9 sets it apart from the seeded lines, which all carry 2.
            Sql::exec(tx.db(), QStringLiteral("insert into BONIFCOR (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, "
                                              "PRODUTO, QTDTOTAL, VALORDIGITADO) values (:P, 9, 1, 1, '.', 501, 501, 'P', 3, 10)"),
                      {{QStringLiteral("P"), kBonLines}});
            for (int s = 1; s <= 3; ++s)
                Sql::exec(tx.db(), QStringLiteral("insert into BONIFPERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) "
                                                  "values (:P, 501, 'P', '*', :S, 10)"),
                          {{QStringLiteral("P"), kBonLines}, {QStringLiteral("S"), s}});
            tx.commit();
        }
        QSqlQuery q = Sql::exec(db.dm->db(DbId::Main), QStringLiteral("select * from BONIFCOR where PEDIDO = :P order by ITEM"),
                                {{QStringLiteral("P"), kBonLines}});
        // Reset on every pass, so the counter shows one reading, 500 seeded lines plus the new
        // one, and not a sum over 30 passes. Walking all the rows puts their fetching into the
        // measured time.
        rows = 0;
        while (q.next())
            ++rows;
    }
    state.counters["lines"] = rows;
}
KQ_BENCHMARK(BM_BareBonusLineInsertAndSelect)->Unit(benchmark::kMillisecond)->Iterations(30);

static void BM_BonusExcelImport500(benchmark::State& state)
{
    BonusItemsDb& db = bonusItemsDb();
    state.counters["items"] = kqbench::timeItemImport(state, bonusImportContext(db), db.sheetPath);
}
KQ_BENCHMARK(BM_BonusExcelImport500)->Unit(benchmark::kMillisecond)->Iterations(2);

static void BM_BonusExcelReadAndBareInserts500(benchmark::State& state)
{
    BonusItemsDb& db = bonusItemsDb();
    // A local static is filled on the first call only, so the lines are worked out once even if
    // the library calls this function again, as it does for repetitions.
    static const kqbench::ImportedLines lines = kqbench::importedLines(*db.dm, bonusImportContext(db), db.sheetPath);
    // The context is built the same way as for the import case, so both sides work on the same
    // bonus, company and workbook.
    kqbench::timeReadAndInsertBare(state, bonusImportContext(db), db.sheetPath, lines, kqbench::Binding::InPlace);
}
KQ_BENCHMARK(BM_BonusExcelReadAndBareInserts500)->Unit(benchmark::kMillisecond)->Iterations(2);

// The initialiser runs at program start to make the compare calls; the bool itself is not read,
// hence maybe_unused. The && chain stops at the first false, which would skip the pairs after it.
// The names are plain strings, so renaming a benchmark means changing them here too.
[[maybe_unused]] static const bool bonusItemsCompared =
    kqbench::compare("BM_BonusCalculo500", {"BM_BonusCalculoBareUpdates500"})
    && kqbench::compare("BM_BonusLine501WithRunningTotal", {"BM_BareBonusLineInsertAndSelect"})
    && kqbench::compare("BM_BonusExcelImport500", {"BM_BonusExcelReadAndBareInserts500"});
