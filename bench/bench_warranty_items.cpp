// The warranty claim's items: "Cálculo" of a 500-item claim with item and document chains, its
// backup copy included, beside the bare updates of the same rows and header in one
// transaction; the 501st item stored with its chain and the running value, beside a bare insert
// of the row and its chain (and the same with a select of the claim's items); a 500-row
// workbook imported into a claim, beside reading it and bare inserts of its items.
#include "bench/bench_calculation_rows.h"
#include "bench/bench_item_sheet.h"
#include "bench/bench_support.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/service/save_order_line.h"
#include "orders/store/order_items_discounts.h"
#include "registries/option_string.h"
#include "ui/message_recorder.h"
#include "orders/service/order_calculation_run.h"

#include <benchmark/benchmark.h>

#include <QSqlError>

namespace {
constexpr int kClaimItems = 500;
constexpr int kCalcClaim = 500;   // the claim "Cálculo" works on
constexpr int kEntryClaim = 501;  // the claim that takes its 501st item
constexpr int kImportClaim = 502; // the claim the workbook goes into
constexpr int kClaimProducts = 20000;
const SalesDocumentKind& claimKind() { return SalesDocumentKind::warranty(); }

constexpr int kEntries = 30; // the items the entry cases store, one an iteration

struct ClaimDb : kqbench::InstalledSetUp {
    QString sheetPath;
    QList<ProductRow> products; // a product of its own for each stored item
    ClaimDb()
    {
        kqbench::insertItemProducts(dm->db(DbId::Trans), kClaimProducts);
        Sql::exec(dm->db(DbId::Main), QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITIPI) values (5, 'LOJA', 0)"));
        Sql::exec(dm->db(DbId::Trans), QStringLiteral("insert into REPRES (CODIGO, NOME, IPIINCIDE) values (2, 'FABRICA', 'N')"));
        CompanyOptions::update(*dm, 2, [](CompanyOptions&) {});
        for (int claim : {kCalcClaim, kEntryClaim})
            seedClaim(claim);
        Sql::exec(dm->db(DbId::Trans), QStringLiteral("insert into GARCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, PERNFPF, "
                                                      "DATAPEDIDO) values (:P, 5, 2, 0, current_date)"),
                  {{QStringLiteral(":P"), kImportClaim}});
        sheetPath = root.filePath(QStringLiteral("garantia.xlsx"));
        kqbench::writeItemSheet(sheetPath, kClaimItems, kClaimProducts);
        ProductPick pick(*dm);
        for (int i = 0; i < kEntries; ++i)
            products << pick.byCode(kqbench::itemCode(20 + i), {2, 1, {}}).value(0);
    }
    void seedClaim(int claim) { kqbench::seedCalculationDocument(*dm, claimKind(), claim, kClaimItems, true); }
    void bareUpdates() { kqbench::bareCalculationUpdates(*dm, claimKind(), kCalcClaim, kClaimItems, false); }
    // The items past the 500th go before a case, which then stores the 501st, the 502nd and on
    // as a user adds them. Dropped before each save instead, the item's data page was left empty
    // for the engine to free, and every save paid a new extent of eight pages written through.
    void dropItemsPast(int last)
    {
        TxGuard tx(dm->db(DbId::Trans));
        Sql::exec(tx.db(), QStringLiteral("delete from GARPERMUL where PEDIDO = :P and ITEM > :I"),
                  {{QStringLiteral("P"), kEntryClaim}, {QStringLiteral("I"), last}});
        Sql::exec(tx.db(), QStringLiteral("delete from GARCOR where PEDIDO = :P and ITEM > :I"),
                  {{QStringLiteral("P"), kEntryClaim}, {QStringLiteral("I"), last}});
        tx.commit();
    }
};
ClaimDb& claimDb() { return kqbench::soleSetUp<ClaimDb>(); }

ItemPanelContext claimImportContext(ClaimDb& db)
{
    return kqbench::importContext(*db.dm, claimKind(), kImportClaim, 2, 5);
}
} // namespace

// The whole "Cálculo": load, calculation, rows and header in one transaction, the backup copy.
static void BM_WarrantyCalculo500(benchmark::State& state)
{
    ClaimDb& db = claimDb();
    MessageRecorder rec;
    bool stored = false;
    for (auto _ : state) {
        const KindCalculation::Full out = KindCalculation::calculate(*db.dm, SalesDocumentKind::warranty(), kCalcClaim, QStringLiteral("obs"));
        stored = out.run.stored && out.copyFailure.isEmpty();
    }
    if (!stored)
        state.SkipWithError("not stored");
}
KQ_BENCHMARK(BM_WarrantyCalculo500)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_WarrantyCalculoBareUpdates500(benchmark::State& state)
{
    ClaimDb& db = claimDb();
    for (auto _ : state)
        db.bareUpdates();
}
KQ_BENCHMARK(BM_WarrantyCalculoBareUpdates500)->Unit(benchmark::kMillisecond)->Iterations(5);

// The 501st item (and the next, an iteration each) with a three-row chain typed before it, and
// the running value that follows.
static void BM_WarrantyItem501WithRunningValue(benchmark::State& state)
{
    ClaimDb& db = claimDb();
    SaveOrderLine save(*db.dm, claimKind());
    ItemDiscounts disc(*db.dm, claimKind());
    MessageRecorder quiet;
    // the company's rules as the items page holds them
    const LineContext::Company rules = LineContext::Company::read(*db.dm, 2);
    db.dropItemsPast(kClaimItems);
    Money total;
    int n = 0;
    for (auto _ : state) {
        const ProductRow& product = db.products.at(n++);
        state.PauseTiming();
        for (const char* pct : {"10", "5", "2,5"})
            disc.addPending(kEntryClaim, product.code, QString(), Money::parse(QString::fromLatin1(pct)));
        state.ResumeTiming();
        OrderItemDraft d;
        d.pedido = kEntryClaim;
        d.company = 2;
        d.product = product;
        d.code = product.code;
        d.descricao = product.descricao;
        d.valDig = QStringLiteral("10,00");
        d.percIpi = QStringLiteral("10");
        d.edits = QStringList{QStringLiteral("3")};
        d.companyRules = rules;
        const OrderItemOutcome o = save.save(d);
        if (!o.saved || o.where.item != kClaimItems + n)
            state.SkipWithError("not stored as the next item");
        total = KindCalculation::runningTotal(*db.dm, SalesDocumentKind::warranty(), kEntryClaim);
    }
    state.counters["total"] = total.toDouble();
}
KQ_BENCHMARK(BM_WarrantyItem501WithRunningValue)->Unit(benchmark::kMillisecond)->Iterations(kEntries);

namespace {
// The next item of the entry claim and its three chain rows, bare, in one transaction.
void bareItemInsert(ClaimDb& db, int item)
{
    TxGuard tx(db.dm->db(DbId::Trans));
    Sql::exec(tx.db(), QStringLiteral("insert into GARCOR (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, "
                                      "PRODUTO, QTDTOTAL, VALORDIGITADO) values (501, 9, 1, 1, '.', :I, :I, 'P', 3, 10)"),
              {{QStringLiteral("I"), item}});
    for (int s = 1; s <= 3; ++s)
        Sql::exec(tx.db(), QStringLiteral("insert into GARPERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) "
                                          "values (501, :I, 'P', '*', :S, 10)"),
                  {{QStringLiteral("I"), item}, {QStringLiteral("S"), s}});
    tx.commit();
}
} // namespace

static void BM_BareWarrantyItemInsert(benchmark::State& state)
{
    ClaimDb& db = claimDb();
    db.dropItemsPast(kClaimItems);
    int item = kClaimItems;
    for (auto _ : state)
        bareItemInsert(db, ++item);
}
KQ_BENCHMARK(BM_BareWarrantyItemInsert)->Unit(benchmark::kMillisecond)->Iterations(kEntries);

// The same insert, then one select of the claim's items: the quote's and the bonus's form of
// baseline, beside which the running value's read of the whole claim is bare work too.
static void BM_BareWarrantyItemInsertAndSelect(benchmark::State& state)
{
    ClaimDb& db = claimDb();
    db.dropItemsPast(kClaimItems);
    int item = kClaimItems;
    int rows = 0;
    for (auto _ : state) {
        bareItemInsert(db, ++item);
        QSqlQuery q = Sql::exec(db.dm->db(DbId::Trans), QStringLiteral("select * from GARCOR where PEDIDO = 501 order by ITEM"));
        rows = 0;
        while (q.next())
            ++rows;
    }
    state.counters["items"] = rows;
}
KQ_BENCHMARK(BM_BareWarrantyItemInsertAndSelect)->Unit(benchmark::kMillisecond)->Iterations(kEntries);

static void BM_WarrantyExcelImport500(benchmark::State& state)
{
    ClaimDb& db = claimDb();
    state.counters["items"] = kqbench::timeItemImport(state, claimImportContext(db), db.sheetPath);
}
KQ_BENCHMARK(BM_WarrantyExcelImport500)->Unit(benchmark::kMillisecond)->Iterations(2);

static void BM_WarrantyExcelReadAndBareInserts500(benchmark::State& state)
{
    ClaimDb& db = claimDb();
    static const kqbench::ImportedLines lines = kqbench::importedLines(*db.dm, claimImportContext(db), db.sheetPath);
    kqbench::timeReadAndInsertBare(state, claimImportContext(db), db.sheetPath, lines, kqbench::Binding::InPlace);
}
KQ_BENCHMARK(BM_WarrantyExcelReadAndBareInserts500)->Unit(benchmark::kMillisecond)->Iterations(2);

[[maybe_unused]] static const bool warrantyItemsCompared =
    kqbench::compare("BM_WarrantyCalculo500", {"BM_WarrantyCalculoBareUpdates500"})
    // the quote's form first (what bench/compare keeps), then the insert alone
    && kqbench::compare("BM_WarrantyItem501WithRunningValue", {"BM_BareWarrantyItemInsertAndSelect"})
    && kqbench::compare("BM_WarrantyItem501WithRunningValue", {"BM_BareWarrantyItemInsert"})
    && kqbench::compare("BM_WarrantyExcelImport500", {"BM_WarrantyExcelReadAndBareInserts500"});
