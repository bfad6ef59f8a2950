// The items page over 50 000 products: the search as the code is typed, one keystroke at a
// time, beside the bare contains query; and one line saved with a three-row chain, beside the
// bare inserts of the same rows.
#include "bench/bench_support.h"
#include "bench/bench_timing.h"
#include "app/install_init.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/service/order_items_entry.h"
#include "platform/core/app_paths.h"

#include <benchmark/benchmark.h>


namespace {
// The products' COD_LINHA, the search filter and the saved draft's company share this number. The
// set-up's order and REPRES rows spell the same 2 out in their SQL text, so a change here must be
// made there too.
constexpr int kItemsCompany = 2;
constexpr int kItemsProducts = 50000;

// Fills both databases once: the products and the factory in Trans, the customer and order 1 in
// Main. Order 1 is the one the timed line saves go into.
struct ItemsDb : kqbench::InstalledSetUp {
    ItemsDb()
    {
        {
            // One transaction holds the 50 000 inserts, since a commit per row would dominate the
            // set-up. The inner block ends the query and the guard before the REPRES insert uses
            // the same database.
            TxGuard tx(dm->db(DbId::Trans));
            QSqlQuery p(tx.db());
            p.prepare(QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, "
                                     "PRECO_VENDA) values (:L, 1, :S, :C, :D, 10)"));
            for (int s = 1; s <= kItemsProducts; ++s) {
                p.bindValue(QStringLiteral(":L"), kItemsCompany);
                p.bindValue(QStringLiteral(":S"), s);
                // Six digits padded with zeros: 1 gives P000001 and 50000 gives P050000. The codes
                // therefore have equal length and sort in number order.
                p.bindValue(QStringLiteral(":C"), QStringLiteral("P%1").arg(s, 6, 10, QLatin1Char('0')));
                p.bindValue(QStringLiteral(":D"), QStringLiteral("PRODUTO %1").arg(s));
                p.exec();
            }
            tx.commit();
        }
        Sql::exec(dm->db(DbId::Main), QStringLiteral("insert into CLIENTE (CODIGO, NOME) values (5, 'LOJA')"));
        Sql::exec(dm->db(DbId::Main), QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR) values (1, 5, 2)"));
        Sql::exec(dm->db(DbId::Trans), QStringLiteral("insert into REPRES (CODIGO, NOME) values (2, 'FABRICA')"));
    }
};
// Built on the first call and then shared, so rows one benchmark leaves behind are there for the
// next. Callers take it before their timed loop, which keeps the set-up out of the times.
ItemsDb& itemsDb()
{
    static ItemsDb db;
    return db;
}

// "P01234" typed one character at a time.
const QString kTyped = QStringLiteral("P01234");
}

static void BM_ProductSearchPerKeystroke(benchmark::State& state)
{
    ItemsDb& db = itemsDb();
    ProductPick pick(*db.dm);
    // With these codes "P" and "P0" match all 50 000 products, "P01" 10 000, "P012" 1 000, and the
    // full "P01234" just ten, P012340 to P012349. The early keystrokes carry most of the rows.
    kqbench::timeSearchAsTyped(state, kTyped, [&](const QString& t) { return pick.searchAsTyped(t, {kItemsCompany, 0, {}}).size(); });
}
KQ_BENCHMARK(BM_ProductSearchPerKeystroke)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_BareContainsQueryPerKeystroke(benchmark::State& state)
{
    ItemsDb& db = itemsDb();
    kqbench::timeSearchAsTyped(state, kTyped, [&](const QString& t) {
        // The pattern has a wildcard on both sides, so the typed text may stand anywhere in the
        // code; a leading wildcard also keeps an index on the code from narrowing the search.
        QSqlQuery q = Sql::exec(db.dm->db(DbId::Trans),
                                QStringLiteral("select COD_DA_FABRICA, DESCRICAO from PRODUTO where COD_DA_FABRICA "
                                               "like :P and COD_LINHA = :L order by COD_DA_FABRICA"),
                                {{QStringLiteral("P"), u'%' + t + u'%'}, {QStringLiteral("L"), kItemsCompany}});
        // Walking to the last row puts the fetching into the measured time, not just the
        // statement's execution.
        qsizetype n = 0;
        while (q.next())
            ++n;
        return n;
    });
}
KQ_BENCHMARK(BM_BareContainsQueryPerKeystroke)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_LineSaveWithChain(benchmark::State& state)
{
    ItemsDb& db = itemsDb();
    OrderItemEntry entry(*db.dm);
    ItemDiscounts disc(*db.dm);
    ProductPick pick(*db.dm);
    // The list must not be empty for first(); P000001 is the set-up's first product.
    const ProductRow p = pick.byCode(QStringLiteral("P000001"), {kItemsCompany, 0, {}}).first();
    // the company's rules as the items page holds them
    const LineContext::Company rules = LineContext::Company::read(*db.dm, kItemsCompany);
    int n = 0;
    for (auto _ : state) {
        // Each pass gets its own colour, C1, C2 and so on, so it saves a new line of the product
        // instead of meeting the line of the pass before.
        const QString cor = QStringLiteral("C%1").arg(++n);
        // The pending chain is laid down untimed, under the same order, product code and colour as
        // the draft below. The percentages use the decimal comma, so "2,5" is two and a half.
        state.PauseTiming();
        for (const char* pct : {"10", "5", "2,5"})
            disc.addPending(1, p.code, cor, Money::parse(QString::fromLatin1(pct)));
        state.ResumeTiming();
        OrderItemDraft d;
        d.pedido = 1;
        d.company = kItemsCompany;
        d.product = p;
        d.code = p.code;
        d.descricao = p.descricao;
        d.cor = cor;
        d.valDig = QStringLiteral("10,00");
        d.edits = QStringList{QStringLiteral("3")};
        d.companyRules = rules;
        // A refused save would look like a very fast one, so it is reported as an error and not as
        // a time.
        if (!entry.save(d).saved)
            state.SkipWithError("not saved");
    }
}
KQ_BENCHMARK(BM_LineSaveWithChain)->Unit(benchmark::kMillisecond)->Iterations(50);

static void BM_BareLineInserts(benchmark::State& state)
{
    ItemsDb& db = itemsDb();
    // The keys start at 100001 and go under order 2, which keeps these rows apart from the lines
    // saved into order 1.
    int n = 100000;
    for (auto _ : state) {
        ++n;
        // The line and its three discounts, four inserts, share one transaction per pass, and its
        // commit is part of the time.
        TxGuard tx(db.dm->db(DbId::Main));
        Sql::exec(tx.db(), QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, "
                                          "PRODUTO, QTDTOTAL, VALORDIGITADO) values (2, 2, 1, 1, '.', :S, :S, 'P', 3, 10)"),
                  {{QStringLiteral("S"), n}});
        for (int s = 1; s <= 3; ++s)
            Sql::exec(tx.db(), QStringLiteral("insert into PERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) values "
                                              "(2, :I, 'P', '*', :S, 10)"),
                      {{QStringLiteral("I"), n}, {QStringLiteral("S"), s}});
        tx.commit();
    }
}
KQ_BENCHMARK(BM_BareLineInserts)->Unit(benchmark::kMillisecond)->Iterations(50);

// The variable exists so that its initialiser runs at program start. The names must match the
// benchmark functions letter for letter, and a false from the first call would leave out the
// second.
[[maybe_unused]] static const bool comparedWithBaselines =
    kqbench::compare("BM_ProductSearchPerKeystroke", {"BM_BareContainsQueryPerKeystroke"})
    && kqbench::compare("BM_LineSaveWithChain", {"BM_BareLineInserts"});
