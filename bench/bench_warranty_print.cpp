// A 20-page warranty claim (layout 2) through the document printer to PDF (mode 9: rows loaded,
// template filled, prepared with the report steps, written, hand-off file), beside the bare
// engine writing the same template over the same rows; and the warranty look-up's list of
// 20 000 claims (one query joined with companies and situations, the customers' names read
// once, sorted by number) beside the bare joined SELECT.
#include "bench/bench_print.h"
#include "bench/bench_support.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "data/shared_query_dataset.h"
#include "orders/lookups/order_list.h"
#include "orders/model/sales_document_kind.h"
#include "printing/document_printer.h"
#include "printing/print_request.h"
#include "printing/warranty/warranty_print_kind.h"
#include "warranty/warranty_lookup_069.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QSqlQuery>
#include <deque>

namespace {

// Report 5 holds about 28 item rows a page: 550 items make 20 pages.
constexpr int kClaimItems = 550;
constexpr int kClaimNumber = 1;
constexpr int kListedClaims = 20000;
// The listed claims are dated from this day on, and both list cases start their period at it.
const QDate kClaimYear(2026, 1, 1);

// Seeds one claim with its user, company and customer. The header's 15 and 7 must match the
// CLIENTE and REPRES rows, and the items repeat the 7 as their FORNECEDOR.
struct WarrantyPrintBench : kqbench::ProgramSetUp {
    WarrantyPrintBench()
    {
        QSqlDatabase trans = dm.db(DbId::Trans);
        Sql::exec(trans, QStringLiteral("insert into USUARIO (CODIGO, NOME, PRIORIDADE) values (1, 'AGENCIA', 0)"));
        Sql::exec(trans, QStringLiteral("insert into REPRES (CODIGO, NOME, PRIORIDADE, TIPEND, ITEM, CASADECIMAL, PEDREP, TABPREVIG) "
                                        "values (7, 'FABRICA', 0, 0, 'N', 0, 0, 'TAB')"));
        Sql::exec(dm.db(DbId::Main), QStringLiteral("insert into CLIENTE (Codigo, Nome, Rua, RuaCob, RuaEnt) values (15, 'LOJA', 'A', 'B', 'C')"));
        Sql::exec(trans, QStringLiteral("insert into GARCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, VALORPEDIDO, TOTIPI, DESMUL) "
                                        "values (:G, 15, 7, 99999.5, 0, '5+3')"),
                  {{QStringLiteral("G"), kClaimNumber}});
        TxGuard tx(trans);
        QSqlQuery q(trans);
        // The name :S stands twice, so one bind fills both SEQ and ITEM. The fixed prices fit
        // together: 10 typed, less the 5 per cent in PERCDES, is the unit price of 9.5.
        q.prepare(QStringLiteral("insert into GARCOR (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, DESCRICAO, "
                                 "COMPLEMENTO, UNIDADE, QTDTOTAL, VALORDIGITADO, PRECOUNITARIO, PRECOTOTAL, PERCDES, IPIPER) "
                                 "values (:G, 7, 0, 0, '', :S, :S, :P, :D, '..', 'PC', :N, 10, 9.5, :T, 5, 0)"));
        for (int i = 1; i <= kClaimItems; ++i) {
            q.bindValue(QStringLiteral(":G"), kClaimNumber);
            q.bindValue(QStringLiteral(":S"), i);
            q.bindValue(QStringLiteral(":P"), QStringLiteral("GAR%1").arg(i, 5, 10, QChar(u'0')));
            q.bindValue(QStringLiteral(":D"), QStringLiteral("PRODUTO EM GARANTIA NUMERO %1").arg(i));
            // Quantities go round from 1 to 20: item 19 has 20 pieces and item 20 has 1. The total
            // below repeats the expression, giving 190 and 9.5, so a change to one must be made in
            // the other.
            q.bindValue(QStringLiteral(":N"), i % 20 + 1);
            q.bindValue(QStringLiteral(":T"), (i % 20 + 1) * 9.5);
            // A lost item would shorten the document and make the page count and the times
            // meaningless, so the program stops here.
            if (!q.exec())
                qFatal("bench: cannot insert claim items");
        }
        tx.commit();
    }
};

WarrantyPrintBench& warrantyPrintBench() { return kqbench::soleSetUp<WarrantyPrintBench>(); }

// Fills the registers and 20 000 claims for the list. Companies and claims go to one database and
// customers to the other, which is why the customers' names cannot simply be joined in the
// baseline's query.
struct WarrantyListBench : kqbench::ProgramSetUp {
    // the schema upgrade makes the situation table
    WarrantyListBench() : kqbench::ProgramSetUp(true)
    {
        QSqlDatabase trans = dm.db(DbId::Trans);
        for (int c = 1; c <= 20; ++c)
            Sql::exec(trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (:C, :N)"),
                      {{QStringLiteral("C"), c}, {QStringLiteral("N"), QStringLiteral("FABRICA %1").arg(c)}});
        QSqlDatabase main = dm.db(DbId::Main);
        {
            // This guard lives in its own block, so the customers' transaction is finished before
            // the one for the claims opens.
            TxGuard tx(main);
            QSqlQuery c(main);
            c.prepare(QStringLiteral("insert into CLIENTE (Codigo, Nome) values (:C, :N)"));
            for (int i = 1; i <= 2000; ++i) {
                c.bindValue(QStringLiteral(":C"), i);
                c.bindValue(QStringLiteral(":N"), QStringLiteral("CLIENTE %1").arg(i));
                c.exec();
            }
            tx.commit();
        }
        TxGuard tx(trans);
        QSqlQuery g(trans);
        g.prepare(QStringLiteral("insert into GARCAP (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, DATAPEDIDO, VALORPEDIDO, DESMUL, "
                                 "CONDICAOPAGAMENTO) values (:P, :R, :C, :D, 1000, '5+3', '30/60')"));
        QSqlQuery s(trans);
        s.prepare(QStringLiteral("insert into SITGAR (PEDIDO, SITUACAO, DESCRICAO, DATAEFETIVACAO) values (:P, :S, ' ', :D)"));
        for (int n = 1; n <= kListedClaims; ++n) {
            g.bindValue(QStringLiteral(":P"), n);
            // Gives companies 1 to 20 in turn, all of which were inserted above, so the join finds
            // a name for each claim.
            g.bindValue(QStringLiteral(":R"), n % 20 + 1);
            // As 31 and 2000 share no factor, the claims spread evenly, ten to a customer, and
            // neighbours fall far apart: claim 1 goes to customer 32 and claim 2 to customer 63.
            g.bindValue(QStringLiteral(":C"), (n * 31) % 2000 + 1);
            // Offsets of 0 to 364 days stay within 2026, which has 365.
            g.bindValue(QStringLiteral(":D"), kClaimYear.addDays(n % 365));
            if (!g.exec())
                qFatal("bench: cannot insert claims");
            // Of the 6666 claims that get a row, the odd numbers take situation 1 and the even
            // ones 0: claim 3 has 1, claim 6 has 0. The other claims have no SITGAR row at all, so
            // the list also meets missing situations.
            if (n % 3 == 0) { // a third with a situation, half of them not attended to
                s.bindValue(QStringLiteral(":P"), n);
                s.bindValue(QStringLiteral(":S"), n % 2);
                s.bindValue(QStringLiteral(":D"), kClaimYear);
                s.exec();
            }
        }
        tx.commit();
    }
};

WarrantyListBench& warrantyListBench() { return kqbench::soleSetUp<WarrantyListBench>(); }

} // namespace

static void BM_PrintWarranty_Mode9_20Pages(benchmark::State& state)
{
    kqbench::runDocumentPrint(state, warrantyPrintBench().dm, SalesDocumentKind::warranty(), 9, {kClaimNumber, 7, 2});
}
KQ_BENCHMARK(BM_PrintWarranty_Mode9_20Pages)->Unit(benchmark::kMillisecond);

// The baseline: the claim's rows bare in the shared queries and the claim's report 5 over them,
// prepared and written by the engine alone.
static void BM_PrintWarranty_BareEngine(benchmark::State& state)
{
    // Fetched ahead of the loop, so that building the set-up at first use is not timed.
    WarrantyPrintBench& b = warrantyPrintBench();
    const DocKind& kind = printkind::warranty();
    const QString path = b.dir.path() + QStringLiteral("/bare.pdf");
    int pages = 0;
    for (auto _ : state) {
        // The deque is declared before the report, so it is destroyed after it. Adding at the ends
        // of a deque does not move the elements already there, so references to earlier datasets
        // stay valid as more are added.
        std::deque<SharedQueryDataset> datasets;
        report::Report r = kqbench::bareDocumentReport(b.dm, kind, kClaimNumber, QStringLiteral("GARCAP"), QStringLiteral("frxReport5"),
                                                       datasets);
        const report::PreparedReport prepared = r.prepare();
        // All iterations write to the same path, so one PDF is left and not one for each
        // iteration.
        prepared.writePdf(path, kind.archivalPdf, prepared.name);
        // Reported as a counter so that a reader can check the baseline's document is as long as
        // the 20 pages in the other case's name.
        pages = prepared.pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_PrintWarranty_BareEngine)->Unit(benchmark::kMillisecond);

// Pairs the cases by name, so renaming a benchmark function means changing its string here.
[[maybe_unused]] static const bool warrantyPrintCompared =
    kqbench::compare("BM_PrintWarranty_Mode9_20Pages", {"BM_PrintWarranty_BareEngine"});

static void BM_WarrantyList_069_20000(benchmark::State& state)
{
    OrderListQuery q;
    q.from = kClaimYear;
    // 400 days reach into February 2027, past the last claim's date, so the period leaves none of
    // the 20 000 out. The baseline binds the same two dates and must follow a change here.
    q.to = kClaimYear.addDays(400);
    kqbench::runListSearch(state, warrantyListBench().dm, TRepForDet069::descriptor069(), q);
}
KQ_BENCHMARK(BM_WarrantyList_069_20000)->Unit(benchmark::kMillisecond);

// The baseline: the same joined columns fetched forward only into vectors of their values,
// and the customers' names beside them.
static void BM_WarrantyList_BareSelect(benchmark::State& state)
{
    WarrantyListBench& b = warrantyListBench();
    size_t rows = 0;
    for (auto _ : state) {
        // Made afresh in each iteration, so the cost of growing the vector is part of the measured
        // time.
        std::vector<QVariantList> out;
        QSqlQuery q(b.dm.db(DbId::Trans));
        q.setForwardOnly(true);
        // Left joins keep the claims that have no situation row, with a null SITUACAO. Inner joins
        // would cut the result to the third that has one.
        q.prepare(QStringLiteral("select c.PEDIDO, c.PEDIDOVENDEDOR, c.DATAPEDIDO, c.VALORPEDIDO, c.QTDTOTAL, c.CODIGOFORNECEDOR, "
                                 "c.CODIGOCLIENTE, c.CODIGOVENDEDOR, c.CONDICAOPAGAMENTO, c.DATAENTREGA, c.DATAPROGRAMACAO, c.DESMUL, "
                                 "c.BORDERO, c.CANCELADO, r.NOME, s.SITUACAO from GARCAP c left join REPRES r on r.CODIGO = "
                                 "c.CODIGOFORNECEDOR left join SITGAR s on s.PEDIDO = c.PEDIDO where c.DATAPEDIDO between :I and :F"));
        q.bindValue(QStringLiteral(":I"), kClaimYear);
        q.bindValue(QStringLiteral(":F"), kClaimYear.addDays(400));
        q.exec();
        // 16 is the number of columns selected above, 14 from the claim plus the company's name
        // and the situation. It has to change along with the select list.
        rows = kqbench::drain(q, 16, out);
        // The names come from the main database through a second query, read whole once and not
        // looked up claim by claim.
        QSqlQuery c(b.dm.db(DbId::Main));
        c.setForwardOnly(true);
        c.exec(QStringLiteral("select CODIGO, NOME from CLIENTE"));
        std::vector<QVariantList> names;
        kqbench::drain(c, 2, names);
        // Nothing reads the names afterwards, so this keeps the compiler from treating the fetched
        // values as unused.
        benchmark::DoNotOptimize(names.data());
    }
    state.counters["rows"] = double(rows);
}
KQ_BENCHMARK(BM_WarrantyList_BareSelect)->Unit(benchmark::kMillisecond);

[[maybe_unused]] static const bool warrantyListCompared =
    kqbench::compare("BM_WarrantyList_069_20000", {"BM_WarrantyList_BareSelect"});
