// A quote's items page: the 501st line saved into a 500-line quote with its chain and the
// running total that follows, beside a bare insert of the row and its chain and one select of
// the lines; and the search as typed over 50 000 products, beside the bare query.
#include "bench/bench_support.h"
#include "bench/bench_timing.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/service/order_calculation_run.h"
#include "orders/service/save_order_line.h"

#include <benchmark/benchmark.h>

namespace {
constexpr int kQuoteBench = 70;
constexpr int kQuoteLines = 500;
constexpr int kQuoteProducts = 50000;
const SalesDocumentKind& quoteKind() { return SalesDocumentKind::quote(); }

// 50 000 products of 20 companies (codes "REF-000001"..., "REF-000020" at company 1), customer
// 5, and quote 70 of company 1 with 500 lines of two-row chains.
struct QuoteItemsDb {
    // A plain pointer to the module that newDataModule hands out; this struct does not delete it.
    TDMTab* dm = nullptr;
    ProductRow product;
    QuoteItemsDb()
    {
        dm = &kqbench::newDataModule();
        kqbench::insertLookupProducts(dm->db(DbId::Trans), kQuoteProducts);
        Sql::exec(dm->db(DbId::Main), QStringLiteral("insert into CLIENTE (CODIGO, NOME) values (5, 'LOJA')"));
        Sql::exec(dm->db(DbId::Trans), QStringLiteral("insert into REPRES (CODIGO, NOME) values (1, 'FABRICA')"));
        Sql::exec(dm->db(DbId::Main), QStringLiteral("insert into ORCCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, PERNFPF) "
                                                     "values (70, 5, 1, 0)"));
        // One commit covers the 500 lines and their 1 000 chain rows, so the set-up does not pay
        // for a commit per row.
        TxGuard tx(dm->db(DbId::Main));
        QSqlQuery line(tx.db()), disc(tx.db());
        line.prepare(QStringLiteral("insert into ORCCOR (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, "
                                    "QTDTOTAL, VALORDIGITADO, PERCDES, IPIPER, SUBTRI, T1) values (70, 1, 1, :S, '.', :S, :S, "
                                    ":P, 3, 10, 5, 10, 0, 0)"));
        disc.prepare(QStringLiteral("insert into ORCPERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) values "
                                    "(70, :I, :P, '*', :S, 5)"));
        for (int i = 1; i <= kQuoteLines; ++i) {
            const QString code = QStringLiteral("X%1").arg(i);
            line.bindValue(QStringLiteral(":S"), i);
            line.bindValue(QStringLiteral(":P"), code);
            line.exec();
            // The chain rows repeat the line's ITEM and PRODUTO and are told apart by SEQ, 1 and
            // 2, each at 5 percent.
            for (int s = 1; s <= 2; ++s) {
                disc.bindValue(QStringLiteral(":I"), i);
                disc.bindValue(QStringLiteral(":P"), code);
                disc.bindValue(QStringLiteral(":S"), s);
                disc.exec();
            }
        }
        tx.commit();
        // Looked up once here, so the timed save starts from a product already picked and the
        // look-up does not count.
        product = ProductPick(*dm).byCode(QStringLiteral("REF-000020"), {1, 1, {}}).value(0);
    }
};
QuoteItemsDb& quoteItemsDb()
{
    // Built at the first call and kept to the end of the process. The benchmarks call this before
    // their loop, so the set-up stays out of the measured time.
    static QuoteItemsDb db;
    return db;
}

// The line past the 500th goes, so every iteration saves the 501st.
void dropQuoteLinesPast(TDMTab& dm, int last)
{
    // Lines and chains go in one transaction, so no chain row is left without its line. With last
    // = 500, items 1 to 500 stay; chain rows at item 999999 are spared too.
    TxGuard tx(dm.db(DbId::Main));
    Sql::exec(tx.db(), QStringLiteral("delete from ORCPERMUL where PEDIDO = 70 and ITEM > :I and ITEM <> 999999"),
              {{QStringLiteral("I"), last}});
    Sql::exec(tx.db(), QStringLiteral("delete from ORCCOR where PEDIDO = 70 and ITEM > :I"), {{QStringLiteral("I"), last}});
    tx.commit();
}

// With six-digit codes up to 50 000, the whole text fits ten of them, REF-012340 to REF-012349,
// while the opening "REF-" fits all of them. The early keystrokes therefore have the most rows to
// deal with.
const QString kQuoteTyped = QStringLiteral("REF-01234");
} // namespace

static void BM_QuoteLine501WithRunningTotal(benchmark::State& state)
{
    QuoteItemsDb& db = quoteItemsDb();
    SaveOrderLine save(*db.dm, quoteKind());
    ItemDiscounts disc(*db.dm, quoteKind());
    Money total;
    for (auto _ : state) {
        state.PauseTiming();
        dropQuoteLinesPast(*db.dm, kQuoteLines);
        // The third percentage is written with a decimal comma, and Money::parse takes it as text.
        // The discounts are filed under the product code the draft carries below.
        for (const char* pct : {"10", "5", "2,5"})
            disc.addPending(kQuoteBench, db.product.code, QString(), Money::parse(QString::fromLatin1(pct)));
        state.ResumeTiming();
        OrderItemDraft d;
        d.pedido = kQuoteBench;
        d.company = 1;
        d.product = db.product;
        d.code = db.product.code;
        d.descricao = db.product.descricao;
        d.valDig = QStringLiteral("10,00");
        d.percIpi = QStringLiteral("10");
        d.edits = QStringList{QStringLiteral("3")};
        const OrderItemOutcome o = save.save(d);
        // Another item number would mean that the quote did not hold exactly 500 lines, and the
        // time would belong to a different case.
        if (!o.saved || o.where.item != kQuoteLines + 1)
            state.SkipWithError("not saved as the 501st line");
        // the running total the page shows after the line
        total = KindCalculation::runningTotal(*db.dm, quoteKind(), kQuoteBench);
    }
    state.counters["total"] = total.toDouble();
}
KQ_BENCHMARK(BM_QuoteLine501WithRunningTotal)->Unit(benchmark::kMillisecond)->Iterations(30);

// Three chain rows are written because the program's line also gets three discounts. The values
// are fixed, so only the database work is timed.
static void BM_BareQuoteLineInsertAndSelect(benchmark::State& state)
{
    QuoteItemsDb& db = quoteItemsDb();
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        dropQuoteLinesPast(*db.dm, kQuoteLines);
        state.ResumeTiming();
        {
            // The inner block ends the guard before the select below, which therefore reads the
            // quote after the commit.
            TxGuard tx(db.dm->db(DbId::Main));
            Sql::exec(tx.db(), QStringLiteral("insert into ORCCOR (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, "
                                              "PRODUTO, QTDTOTAL, VALORDIGITADO) values (70, 9, 1, 1, '.', 501, 501, 'P', 3, 10)"));
            for (int s = 1; s <= 3; ++s)
                Sql::exec(tx.db(), QStringLiteral("insert into ORCPERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) "
                                                  "values (70, 501, 'P', '*', :S, 10)"),
                          {{QStringLiteral("S"), s}});
            tx.commit();
        }
        QSqlQuery q = Sql::exec(db.dm->db(DbId::Main), QStringLiteral("select * from ORCCOR where PEDIDO = 70 order by ITEM"));
        rows = 0;
        // Stepping through the result makes the driver fetch each row; the count should come to
        // 501, the 500 kept lines and the new one.
        while (q.next())
            ++rows;
    }
    state.counters["lines"] = rows;
}
KQ_BENCHMARK(BM_BareQuoteLineInsertAndSelect)->Unit(benchmark::kMillisecond)->Iterations(30);

// "REF-01234" typed one character at a time over every company's products (an agency user).
static void BM_QuoteSearchPerKeystroke(benchmark::State& state)
{
    QuoteItemsDb& db = quoteItemsDb();
    // Made once, so the same object answers every keystroke of every iteration.
    ProductPick pick(*db.dm);
    kqbench::timeSearchAsTyped(state, kQuoteTyped, [&](const QString& t) { return pick.searchAsTyped(t, {1, 1, {}}).size(); });
}
KQ_BENCHMARK(BM_QuoteSearchPerKeystroke)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_BareQuoteSearchPerKeystroke(benchmark::State& state)
{
    QuoteItemsDb& db = quoteItemsDb();
    kqbench::timeSearchAsTyped(state, kQuoteTyped, [&](const QString& t) {
        // The wildcards on both sides find the text anywhere in the code, and a new statement is
        // run for each keystroke.
        QSqlQuery q = Sql::exec(db.dm->db(DbId::Trans),
                                QStringLiteral("select COD_DA_FABRICA, DESCRICAO from PRODUTO where COD_DA_FABRICA "
                                               "like :P order by COD_DA_FABRICA"),
                                {{QStringLiteral("P"), u'%' + t + u'%'}});
        qsizetype n = 0;
        while (q.next())
            ++n;
        return n;
    });
}
KQ_BENCHMARK(BM_BareQuoteSearchPerKeystroke)->Unit(benchmark::kMillisecond)->Iterations(3);

// The variable exists only so that compare runs while the program starts. The && registers the
// second pair only if the first call returned true.
[[maybe_unused]] static const bool quoteItemsCompared =
    kqbench::compare("BM_QuoteLine501WithRunningTotal", {"BM_BareQuoteLineInsertAndSelect"})
    && kqbench::compare("BM_QuoteSearchPerKeystroke", {"BM_BareQuoteSearchPerKeystroke"});
